#pragma once
// Start places of the pieces in the tray: every piece inside the tray, none overlapping,
// at the largest tray scale (up to the game's 0.7) that allows it.
#include <vector>

#include "engine/core/Math.h"
#include "levelgen/LayoutParams.h"
#include "levelgen/Puzzle.h"

namespace levelgen {

struct TrayLayout {
    float levelScale = 1;             // the level's `scale` field
    float trayScale = 0.7f;           // what the game makes of it (frozenScale)
    std::vector<eng::Vec2> topicPos;  // fractions of the tray, y downward
};

// The game's tray scale for a level scale: 0.7 from 1 up, else scale × 7 × 0.125.
float frozenScaleFor(float levelScale);

// In the rotate mode each piece gets room for any of its turns (a disc around its centre),
// since taps turn it in place.
TrayLayout layoutTray(const Puzzle& puzzle, const LayoutParams& params);

// Where the game puts each piece's corners in the tray, in world units with the tray's
// centre at the origin, y upward (after its own centring of the group).
std::vector<std::vector<eng::Vec2>> trayCorners(const Puzzle& puzzle, const TrayLayout& layout,
                                                const LayoutParams& params);

// World units per lattice unit once the game has fitted the level into shapeSize.
double worldPerLatticeUnit(const Puzzle& puzzle, const LayoutParams& params);

// A piece's corners relative to its centre (the vertex average), in lattice units, y upward,
// turned by the piece's start turns.
std::vector<std::pair<double, double>> pieceShapeAtStart(const Puzzle& puzzle, size_t piece);

}  // namespace levelgen
