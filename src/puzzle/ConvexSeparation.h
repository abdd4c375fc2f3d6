#pragma once
// Convex integer polygons for the fit test: whether two share no inner point (they lie apart or
// only touch along an edge or at a corner), decided exactly in integer arithmetic, so their
// Clipper intersection comes out empty and the run is skipped; and the area two have in common,
// worked out directly in doubles instead of by a Clipper run.
#include <polyclipping/clipper.hpp>

namespace ConvexSeparation {

// Convex (collinear corners allowed) with at least three corners, and coordinates small enough
// for exact 64-bit products.
bool IsConvex(const ClipperLib::Path& polygon);
// Both must be convex; false whenever their insides overlap.
bool Apart(const ClipperLib::Path& a, const ClipperLib::Path& b);
// The area inside both, in the paths' units squared. Both must be convex. Clipper rounds the
// corners it makes to whole units; this keeps them exact, so the two differ by about half a
// unit times the perimeter (a few millionths of a world unit squared at the game's scale).
// Not a number for shapes of more than 32 corners between them, or when rounding makes a cut too
// ragged to trust; comparisons then decide nothing.
double CommonArea(const ClipperLib::Path& a, const ClipperLib::Path& b);

}  // namespace ConvexSeparation
