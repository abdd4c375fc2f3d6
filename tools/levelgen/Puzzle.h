#pragma once
// One generated puzzle: its figure in solved position and what the generator knows of it.
#include <string>
#include <vector>

#include "app/ModeType.h"
#include "levelgen/Difficulty.h"
#include "levelgen/Figure.h"
#include "levelgen/FigureMetrics.h"
#include "levelgen/SilhouetteKey.h"

namespace levelgen {

// Where a puzzle's figure comes from: a named figure of the catalogue, or none (an abstract
// figure the generator grew).
struct FigureLabel {
    std::string id;  // catalogue id; empty for an abstract figure
    std::string en;
    std::string zh;
    std::string category;
    std::string source;  // "composed" or "fitted"
    double iou = -1;     // fitted figures: overlap with their target
    std::string origin;  // "file:line" of the figure in the catalogue, for messages

    bool named() const { return !en.empty(); }
};

struct Puzzle {
    ModeType mode = ModeType::None;
    int pack = 0;    // 1..5
    int number = 0;  // 1..100 within the pack
    Figure figure;   // pieces in level order, each in its solved place
    // Per piece: 45° steps counter-clockwise by which it starts turned (0 in classic modes).
    std::vector<int> startTurns;
    FigureMetrics metrics;
    DifficultyLevers levers;
    double difficulty = 0;
    double appeal = 0;
    SilhouetteKey shapeClass;  // equal for the same figure turned or mirrored
    // For figures of five pieces or more: the shape classes of the figure with one piece taken
    // away, each tagged with that piece's kind. Figures sharing one differ by a single piece.
    std::vector<SilhouetteKey> nearKeys;
    FigureLabel label;
};

// The keys above; empty for small figures, where one piece is a large part of the puzzle.
std::vector<SilhouetteKey> nearKeys(const Figure& figure);

}  // namespace levelgen
