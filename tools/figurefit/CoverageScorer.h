#pragma once
// How much of a convex polygon the target covers, fast: the mask is summed along each row
// once, so a polygon costs one lookup pair per row it spans.
#include <vector>

#include "figurefit/Mask.h"

namespace figurefit {

// A convex polygon in doubles, counter-clockwise, at most four corners (every tangram piece).
struct Quad {
    int n = 0;
    double x[4] = {};
    double y[4] = {};
};

class CoverageScorer {
public:
    explicit CoverageScorer(Mask mask);

    // Area of the polygon, moved by (tx, ty), that the target covers (lattice units²).
    // Each cell's coverage is taken as spread evenly over the cell, so where the polygon's edge
    // and the target's edge cross the same cells (along a slant) up to a quarter of each such
    // cell is lost: about 0.011 per unit of edge on cells of 1/16, 0.0014 on cells of 1/128.
    double covered(const Quad& quad, double tx, double ty) const;
    const Mask& mask() const { return mask_; }
    double targetArea() const { return area_; }

private:
    Mask mask_;
    double area_ = 0;
    std::vector<double> prefix_;  // (width + 1) per row
};

// Intersection over union of two regions of the given areas overlapping by `covered`.
inline double iouOf(double covered, double areaA, double areaB) {
    const double uni = areaA + areaB - covered;
    return uni > 0 ? covered / uni : 0;
}

}  // namespace figurefit
