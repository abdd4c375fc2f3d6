/*
 * Clips ears off a polygon one at a time and returns the triangles as index triples. A ring of
 * still unused indices shrinks by one on each pass, and the orient and closed-triangle tests
 * decide which corner may go. The points themselves are only read, so the triples index the
 * caller's polygon.
 */
#include "levelgen/Triangulator.h"

namespace levelgen {

namespace {

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a vertex that merely
// touches the cutting diagonal also blocks the ear.
bool inClosedTriangle(LatticePoint p, LatticePoint a, LatticePoint b, LatticePoint c) {
    return orient(a, b, p) >= 0 && orient(b, c, p) >= 0 && orient(c, a, p) >= 0;
}

}  // namespace

std::vector<std::array<int, 3>> triangulate(const Polygon& poly) {
    std::vector<std::array<int, 3>> out;
    std::vector<int> ring;
    for (int i = 0; i < static_cast<int>(poly.size()); ++i) ring.push_back(i);
    // Each pass removes one index or breaks, so the loop ends. For a square 0, 1, 2, 3 the first
    // ear is {3, 0, 1}, and {1, 2, 3} is left for the end.
    while (ring.size() > 3) {
        const size_t n = ring.size();
        bool clipped = false;
        for (size_t k = 0; k < n && !clipped; ++k) {
            const int ia = ring[(k + n - 1) % n], ib = ring[k], ic = ring[(k + 1) % n];
            const LatticePoint a = poly[static_cast<size_t>(ia)];
            const LatticePoint b = poly[static_cast<size_t>(ib)];
            const LatticePoint c = poly[static_cast<size_t>(ic)];
            // Reflex and straight corners cannot be ears.
            if (orient(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t m = 0; m < n && empty; ++m) {
                const int im = ring[m];
                if (im == ia || im == ib || im == ic) continue;
                empty = !inClosedTriangle(poly[static_cast<size_t>(im)], a, b, c);
            }
            if (!empty) continue;
            out.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(k));
            clipped = true;
        }
        if (clipped) continue;
        // Only straight-through points remain as candidates: drop one (it adds no area).
        for (size_t k = 0; k < n && !clipped; ++k) {
            const LatticePoint a = poly[static_cast<size_t>(ring[(k + n - 1) % n])];
            const LatticePoint b = poly[static_cast<size_t>(ring[k])];
            const LatticePoint c = poly[static_cast<size_t>(ring[(k + 1) % n])];
            if (orient(a, b, c) == 0) {
                ring.erase(ring.begin() + static_cast<long>(k));
                clipped = true;
            }
        }
        if (!clipped) break;  // not a simple polygon
    }
    // Fewer than three points give no triangle, and a flat remainder is dropped to keep areas
    // positive.
    if (ring.size() == 3 &&
        orient(poly[static_cast<size_t>(ring[0])], poly[static_cast<size_t>(ring[1])],
               poly[static_cast<size_t>(ring[2])]) > 0)
        out.push_back({ring[0], ring[1], ring[2]});
    return out;
}

}  // namespace levelgen
