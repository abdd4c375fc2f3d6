#pragma once
// A coverage raster in lattice coordinates: what the target silhouette covers, cell by cell.
#include <cstddef>
#include <vector>

#include "levelgen/LatticePoint.h"

namespace figurefit {

// Cell (i, j) spans x ∈ [originX + i·pixel, originX + (i+1)·pixel] and y likewise from
// originY, y up; its value is the covered share of the cell, 0 to 1.
struct Mask {
    int width = 0;
    int height = 0;
    double pixel = 1;  // lattice units per cell
    double originX = 0;
    double originY = 0;
    std::vector<float> cover;

    float at(int i, int j) const {
        return cover[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)];
    }
    // Covered area in lattice units².
    double area() const;
};

// The exact coverage of interior-disjoint convex polygons (a tangram figure, say) on cells of
// `pixel` units, with a margin of two cells around them: a target that is itself a figure.
Mask polygonMask(const std::vector<levelgen::Polygon>& polygons, double pixel);

}  // namespace figurefit
