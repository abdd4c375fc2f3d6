#pragma once
// Object layers and sorting layers of the play area.

namespace PuzzleLayers {

// The layer named "Tangram": the pieces and the silhouette's outline lines.
constexpr int kTangram = 9;
// The snap preview ghost.
constexpr int kSnapGhost = 10;
// The tutorial's hint previews.
constexpr int kHintPreview = 5;
// The outline walkers and their trails.
constexpr int kWalkers = 12;

// The sorting layer named "Frame": line objects draw above the meshes of the default layer.
constexpr int kFrameSortingLayer = 1;

}  // namespace PuzzleLayers
