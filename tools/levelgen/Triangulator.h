#pragma once
// Exact ear-clipping triangulation of a simple lattice polygon.
#include <array>
#include <vector>

#include "levelgen/LatticePoint.h"

namespace levelgen {

// Index triples into `poly` (counter-clockwise, simple, no repeated points) covering it
// exactly; every triangle has positive area and the same winding as the polygon.
std::vector<std::array<int, 3>> triangulate(const Polygon& poly);

}  // namespace levelgen
