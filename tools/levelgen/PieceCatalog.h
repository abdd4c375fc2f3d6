#pragma once
// The classic pieces and their distinct lattice orientations ("poses").
#include <array>
#include <string_view>
#include <vector>

#include "levelgen/LatticePoint.h"

namespace levelgen {

enum class PieceKind : uint8_t {
    LargeTriangle,
    MediumTriangle,
    SmallTriangle,
    Square,
    Parallelogram
};
inline constexpr int kPieceKindCount = 5;

// One set: two large, one medium, two small triangles, a square and a parallelogram.
inline constexpr std::array<int, kPieceKindCount> kSetCounts = {2, 1, 2, 1, 1};
inline constexpr int kSetSize = 7;

std::string_view pieceName(PieceKind kind);
// In lattice units: the small triangle's legs are 1.
double pieceArea(PieceKind kind);

// A piece turned by `rotation` × 45° counter-clockwise (y up), optionally mirrored first.
// Vertices are counter-clockwise with the first at the origin.
struct Pose {
    int id = 0;
    PieceKind kind = PieceKind::SmallTriangle;
    int rotation = 0;
    bool mirrored = false;
    Polygon vertices;
};

class PieceCatalog {
public:
    static const PieceCatalog& instance();

    const std::vector<Pose>& poses() const { return poses_; }
    const Pose& pose(int id) const { return poses_[static_cast<size_t>(id)]; }
    // Ids of the distinct poses of a kind (shapes equal up to translation appear once).
    const std::vector<int>& posesOf(PieceKind kind) const {
        return byKind_[static_cast<size_t>(kind)];
    }
    // The pose of the same shape turned by further `steps` × 45° (mirroring kept), and the
    // translation t with turned(vertices of `id`) = vertices of the result + t.
    int turned(int id, int steps, LatticePoint* shift = nullptr) const;
    // The pose showing the same shape as `vertices` of a kind (up to translation), −1 if none.
    int findPose(PieceKind kind, const Polygon& vertices, LatticePoint* shift = nullptr) const;
    // Number of 45° turns after which the piece looks the same (8, 4 or 2).
    static int symmetryPeriod(PieceKind kind);

private:
    PieceCatalog();
    std::vector<Pose> poses_;
    std::array<std::vector<int>, kPieceKindCount> byKind_;
};

// The base polygon of a kind at rotation 0, unmirrored.
Polygon basePolygon(PieceKind kind);
// Vertices moved so the smallest (by x, then y) is at the origin, then sorted: equal for
// polygons that are translates of each other.
Polygon normalizedVertexSet(const Polygon& poly, LatticePoint* minCorner = nullptr);

}  // namespace levelgen
