#pragma once
// Render layers and the sorting layer the outline lines are drawn on.

namespace OutlineLayers {

// The sorting layer named "Frame": outline lines draw above the default layer (0).
constexpr int kFrameSortingLayer = 1;
// Object layers.
constexpr int kMeshLineLayer = 8;
constexpr int kWalkerTrailLayer = 12;

}  // namespace OutlineLayers
