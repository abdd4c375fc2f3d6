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

// Modes made as one ramp of one kind of figure, cut into consecutive modes: Medium, Hard and
// Expert are all seven-piece figures, the easiest third in Medium, the hardest in Expert. The
// other modes are groups of one. In content order.
const std::vector<std::vector<ModeType>>& modeGroups();
const std::vector<ModeType>& groupOf(ModeType mode);

// Whether a figure of these pieces belongs to the mode: its piece count is within the
// recipe's, and they come from one set (seven pieces or fewer) or from two (more).
bool piecesFitMode(const ModeRecipe& recipe, const std::vector<PieceKind>& pieces);

// `count` pieces from one classic set; beyond seven, a whole set plus part of a second.
std::vector<PieceKind> drawPieces(int count, Rng& rng);

}  // namespace levelgen
