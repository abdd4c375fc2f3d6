#pragma once
// How hard a puzzle is, from levers the generator controls, and the score built from them.
#include <vector>

#include "levelgen/Figure.h"
#include "levelgen/FigureMetrics.h"

namespace levelgen {

struct DifficultyLevers {
    int pieces = 0;
    // Share of distinct piece corners that the silhouette does not show as its own corners
    // (inside the figure or on a straight stretch of the outline).
    double hiddenCorners = 0;
    double solidity = 0;  // compact figures give fewer clues
    // Placements of a piece, in its solved orientation, with a corner snapped to an outline
    // point, that lie inside the silhouette but are not a solution place of that shape:
    // plausible wrong snaps, per piece.
    double decoysPerPiece = 0;
    // Rotate mode: taps needed in all (one tap turns a piece 45°) and pieces that start turned.
    int taps = 0;
    int turnedPieces = 0;
};

// The weights of the score; documented with the content.
double difficultyScore(const DifficultyLevers& levers);

struct FigureAnalysis {
    DifficultyLevers levers;
    bool snapSolvable = false;
    // Smallest distance from a piece corner that is not on the outline to the outline.
    double innerCornerClearance = 0;
};

// Pieces' solved places must be exactly those of `fig`.
FigureAnalysis analyzeFigure(const Figure& fig, const FigureMetrics& metrics);

// True when the pieces can be placed one by one, each with a corner on a point the game
// attracts to: an outline point of the silhouette or a corner of a piece already placed.
bool snapSolvable(const Figure& fig);

// Taps that turn a piece started `startTurns` × 45° counter-clockwise back to its shape.
int tapsFor(PieceKind kind, int startTurns);

}  // namespace levelgen
