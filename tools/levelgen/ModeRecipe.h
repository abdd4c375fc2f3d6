#pragma once
// What each mode's puzzles are made of: the difficulty levers the generator sets per mode.
#include <vector>

#include "app/ModeType.h"
#include "levelgen/FigureMetrics.h"
#include "levelgen/PieceCatalog.h"
#include "levelgen/Rng.h"

namespace levelgen {

struct ModeRecipe {
    ModeType mode = ModeType::Easy;
    int minPieces = 3;
    int maxPieces = 4;
    double symmetricShare = 0.2;  // candidates grown mirror-symmetric
    bool turnsPieces = false;     // pieces start turned (the rotate mode)
    // Attachments compared per growth step: low values give free-form figures, high values
    // rounder ones.
    int minChoices = 1;
    int maxChoices = 8;
    QualityLimits limits;
};

const ModeRecipe& recipeFor(ModeType mode);

// The six playable modes in content order.
const std::vector<ModeType>& contentModes();

// `count` pieces from one classic set; beyond seven, a whole set plus part of a second.
std::vector<PieceKind> drawPieces(int count, Rng& rng);

}  // namespace levelgen
