#pragma once
// Measures of a target silhouette that tell a solid shape, which seven pieces can follow, from
// line art, outlines, scattered parts and shapes full of holes, which they cannot.
#include "figurefit/Mask.h"

namespace figurefit {

struct ShapeStats {
    int parts = 0;          // separate regions larger than 2% of the area
    double mainShare = 0;   // share of the area in the largest region
    int holes = 0;          // enclosed background regions larger than 1% of the area
    double holeShare = 0;   // their area over the shape's area
    double fill = 0;        // area over bounding box area
    double thickShare = 0;  // share of the area at least `thickness` from the background
    double aspect = 0;      // bounding box height over width
};

// Cells count as covered from half coverage on; `thickness` is in lattice units.
ShapeStats measureShape(const Mask& mask, double thickness);

}  // namespace figurefit
