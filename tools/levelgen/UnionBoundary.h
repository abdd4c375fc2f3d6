#pragma once
// The outline of a union of non-overlapping pieces, computed exactly.
#include <vector>

#include "levelgen/LatticePoint.h"

namespace levelgen {

enum class BoundaryStatus {
    Ok,            // one simple counter-clockwise loop: a connected figure without holes
    Pinch,         // the outline touches itself at a point
    Disconnected,  // more than one outer loop
    Hole,          // an inner loop (clockwise) exists
    Broken,        // edges do not chain (overlapping input)
};

struct Boundary {
    BoundaryStatus status = BoundaryStatus::Broken;
    // Every boundary point in order, including points where pieces meet along a straight
    // stretch of the outline; counter-clockwise.
    Polygon loop;
    int loopCount = 0;
};

// Pieces must be convex, counter-clockwise and pairwise interior-disjoint.
Boundary unionBoundary(const std::vector<const Polygon*>& pieces);
Boundary unionBoundary(const std::vector<Polygon>& pieces);

// The loop without points where the outline goes straight on: the figure's corners.
Polygon cornersOf(const Polygon& loop);

}  // namespace levelgen
