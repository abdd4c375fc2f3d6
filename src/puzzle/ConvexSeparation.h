#pragma once
// Whether two convex integer polygons share no inner point (they lie apart or only touch along
// an edge or at a corner), decided exactly in integer arithmetic: their Clipper intersection
// then comes out empty, so the snap search skips the run.
#include <polyclipping/clipper.hpp>

namespace ConvexSeparation {

// Convex (collinear corners allowed) with at least three corners, and coordinates small enough
// for exact 64-bit products.
bool IsConvex(const ClipperLib::Path& polygon);
// Both must be convex; false whenever their insides overlap.
bool Apart(const ClipperLib::Path& a, const ClipperLib::Path& b);

}  // namespace ConvexSeparation
