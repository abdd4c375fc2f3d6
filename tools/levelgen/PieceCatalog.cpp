/*
 * Defines the five tangram pieces on the exact lattice, in units of the small triangle's leg, and
 * lists the distinct poses each can take. The constructor turns and mirrors the base polygons and
 * keeps one pose per shape, comparing corner sets with position and corner order taken out.
 * findPose uses the same comparison to recognise a placed piece, and turned rotates a pose and
 * looks the result up through findPose.
 */
#include "levelgen/PieceCatalog.h"

#include <algorithm>

namespace levelgen {

namespace {
constexpr LatticeNum I(int v) { return LatticeNum::integer(v); }
constexpr LatticeNum H(int v) { return LatticeNum{0, v}; }  // v·√2/2
}  // namespace

std::string_view pieceName(PieceKind kind) {
    switch (kind) {
        case PieceKind::LargeTriangle:
            return "LargeTriangle";
        case PieceKind::MediumTriangle:
            return "MediumTriangle";
        case PieceKind::SmallTriangle:
            return "SmallTriangle";
        case PieceKind::Square:
            return "Square";
        case PieceKind::Parallelogram:
            return "Parallelogram";
    }
    return "";
}

// These values must agree with basePolygon: the medium triangle's legs are H(2) = √2, so its area
// is √2 · √2 / 2 = 1.
double pieceArea(PieceKind kind) {
    switch (kind) {
        case PieceKind::LargeTriangle:
            return 2.0;
        case PieceKind::MediumTriangle:
            return 1.0;
        case PieceKind::SmallTriangle:
            return 0.5;
        case PieceKind::Square:
            return 1.0;
        case PieceKind::Parallelogram:
            return 1.0;
    }
    return 0.0;
}

// Corners run counter-clockwise from the origin, the point about which the poses are turned.
Polygon basePolygon(PieceKind kind) {
    switch (kind) {
        case PieceKind::LargeTriangle:
            return {{I(0), I(0)}, {I(2), I(0)}, {I(0), I(2)}};
        case PieceKind::MediumTriangle:
            return {{I(0), I(0)}, {H(2), I(0)}, {I(0), H(2)}};
        case PieceKind::SmallTriangle:
            return {{I(0), I(0)}, {I(1), I(0)}, {I(0), I(1)}};
        case PieceKind::Square:
            return {{I(0), I(0)}, {I(1), I(0)}, {I(1), I(1)}, {I(0), I(1)}};
        case PieceKind::Parallelogram:
            return {{I(0), I(0)}, {I(1), I(0)}, {I(2), I(1)}, {I(1), I(1)}};
    }
    return {};
}

Polygon normalizedVertexSet(const Polygon& poly, LatticePoint* minCorner) {
    Polygon out = poly;
    // An empty polygon leaves minCorner unwritten.
    if (out.empty()) return out;
    LatticePoint m = out.front();
    for (const auto& p : out)
        if (compareXY(p, m) < 0) m = p;
    for (auto& p : out) p = p - m;
    // This sorts by integer coefficients, not around the outline, so the result serves for
    // comparing shapes and is no longer a polygon to measure.
    std::sort(out.begin(), out.end());
    if (minCorner) *minCorner = m;
    return out;
}

// The number of 45° steps after which the shape repeats, apart from a shift: 90° for the square,
// 180° for the parallelogram, a full turn for the triangles.
int PieceCatalog::symmetryPeriod(PieceKind kind) {
    switch (kind) {
        case PieceKind::Square:
            return 2;
        case PieceKind::Parallelogram:
            return 4;
        default:
            return 8;
    }
}

const PieceCatalog& PieceCatalog::instance() {
    static const PieceCatalog catalog;
    return catalog;
}

PieceCatalog::PieceCatalog() {
    for (int k = 0; k < kPieceKindCount; ++k) {
        const auto kind = static_cast<PieceKind>(k);
        const Polygon base = basePolygon(kind);
        std::vector<Polygon> seen;
        for (int mirror = 0; mirror < 2; ++mirror) {
            // Only the parallelogram changes shape when mirrored.
            if (mirror == 1 && kind != PieceKind::Parallelogram) continue;
            Polygon start = base;
            if (mirror == 1) {
                for (auto& p : start) p = mirrorX(p);
                // The first corner is left out of the reversal, so index 0 stays at the origin.
                std::reverse(start.begin() + 1, start.end());  // keep counter-clockwise
            }
            for (int rot = 0; rot < 8; ++rot) {
                Polygon verts;
                for (const auto& p : start) verts.push_back(rotate45(p, rot));
                Polygon key = normalizedVertexSet(verts);
                // Repeated shapes drop out here: the square keeps 2 poses, the parallelogram 4
                // plus 4 mirrored, and each triangle 8, which makes 34.
                if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
                seen.push_back(key);
                Pose pose;
                // The id is the pose's index in poses_, so it is taken before the pose is
                // appended.
                pose.id = static_cast<int>(poses_.size());
                pose.kind = kind;
                pose.rotation = rot;
                pose.mirrored = mirror == 1;
                pose.vertices = std::move(verts);
                byKind_[static_cast<size_t>(k)].push_back(pose.id);
                poses_.push_back(std::move(pose));
            }
        }
    }
}

int PieceCatalog::findPose(PieceKind kind, const Polygon& vertices, LatticePoint* shift) const {
    LatticePoint m;
    const Polygon key = normalizedVertexSet(vertices, &m);
    for (int id : posesOf(kind)) {
        LatticePoint pm;
        if (normalizedVertexSet(pose(id).vertices, &pm) == key) {
            // Adding shift to the stored pose's corners gives the corners passed in, though
            // perhaps in another order.
            if (shift) *shift = m - pm;
            return id;
        }
    }
    return -1;
}

// Turns about the origin, not the piece's centre, so shift can be non-zero even when the id stays
// the same. The unturned square after 2 steps covers x from -1 to 0, which is the same pose with
// shift (-1, 0).
int PieceCatalog::turned(int id, int steps, LatticePoint* shift) const {
    const Pose& p = pose(id);
    Polygon verts;
    for (const auto& v : p.vertices) verts.push_back(rotate45(v, steps));
    return findPose(p.kind, verts, shift);
}

}  // namespace levelgen
