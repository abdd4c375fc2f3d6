/*
 * Exact geometric tests on lattice points, reduced to integer arithmetic. The turn and segment
 * tests need just the signs of cross2 and dot2, which build on doubledProduct, while rotation
 * adds, subtracts and halves coefficients. Floating point enters in area alone, after the exact
 * sum is complete.
 */
#include "levelgen/LatticePoint.h"

#include <cstdlib>

namespace levelgen {

int compareXY(LatticePoint p, LatticePoint q) {
    const int cx = compare(p.x, q.x);
    return cx != 0 ? cx : compare(p.y, q.y);
}

Surd cross2(LatticePoint u, LatticePoint v) {
    return doubledProduct(u.x, v.y) - doubledProduct(u.y, v.x);
}

Surd dot2(LatticePoint u, LatticePoint v) {
    return doubledProduct(u.x, v.x) + doubledProduct(u.y, v.y);
}

int orient(LatticePoint p, LatticePoint q, LatticePoint r) { return cross2(q - p, r - p).sign(); }

bool onSegment(LatticePoint s, LatticePoint p, LatticePoint q) {
    if (orient(p, q, s) != 0) return false;
    // With s on the line, a non-negative dot product at each end means s is not beyond that end.
    return dot2(s - p, q - p).sign() >= 0 && dot2(s - q, p - q).sign() >= 0;
}

bool strictlyInsideSegment(LatticePoint s, LatticePoint p, LatticePoint q) {
    if (orient(p, q, s) != 0) return false;
    return dot2(s - p, q - p).sign() > 0 && dot2(s - q, p - q).sign() > 0;
}

bool canRotate45(LatticePoint v) { return ((v.x.b - v.y.b) & 1) == 0; }

LatticePoint rotate45(LatticePoint v) {
    // (x, y) → h·(x − y, x + y); h·(a + b·h) = b/2 + a·h.
    const LatticeNum d = v.x - v.y;
    const LatticeNum s = v.x + v.y;
    // The halves are exact only for even coefficients of h, so canRotate45 must hold for v. (1, 0)
    // becomes (h, h), and a second step gives (0, 1).
    return {{d.b / 2, d.a}, {s.b / 2, s.a}};
}

LatticePoint rotate45(LatticePoint v, int steps) {
    // Negative steps wrap round: -1 becomes 7.
    steps = ((steps % 8) + 8) % 8;
    for (int i = 0; i < steps; ++i) v = rotate45(v);
    return v;
}

LatticePoint mirrorX(LatticePoint v) { return {-v.x, v.y}; }

int directionOf(LatticePoint v) {
    const int sx = v.x.sign();
    const int sy = v.y.sign();
    if (sx == 0 && sy == 0) return -1;
    if (sy == 0) return sx > 0 ? 0 : 4;
    if (sx == 0) return sy > 0 ? 2 : 6;
    const bool diagonal = sx * sy > 0 ? v.x == v.y : v.x == -v.y;
    if (!diagonal) return -1;
    if (sx > 0) return sy > 0 ? 1 : 7;
    return sy > 0 ? 3 : 5;
}

Surd doubledSignedArea2(const Polygon& poly) {
    Surd sum;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) sum = sum + cross2(poly[i], poly[(i + 1) % n]);
    return sum;
}

// The exact sum is four times the area: 4 for a unit square.
double area(const Polygon& poly) { return std::abs(doubledSignedArea2(poly).value()) / 4.0; }

}  // namespace levelgen
