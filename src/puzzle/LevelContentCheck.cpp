/*
 * Walks a puzzle's records in a fixed order and returns the first fault as text. Check() takes the
 * level before the outline, and both use checkShape() for their polygons, passing a label that
 * opens the message. Within a shape, later tests lean on earlier ones, so their order matters.
 */
#include "puzzle/LevelContentCheck.h"

#include <cmath>

namespace {

bool finite(double v) { return std::isfinite(v); }
bool finite(eng::Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

std::string checkShape(const ShapeDate& shape, const std::string& what) {
    if (!finite(shape.center)) return what + " has a center that is not a number";
    if (shape.points.size() < 3)
        return what + " has " + std::to_string(shape.points.size()) + " points (at least 3)";
    for (size_t i = 0; i < shape.points.size(); ++i)
        if (!finite(shape.points[i].x) || !finite(shape.points[i].y))
            return what + " point " + std::to_string(i) + " is not a number";
    if (shape.triangles.empty()) return what + " has no triangles";
    const int n = static_cast<int>(shape.points.size());
    // Indexes count from 0: with 4 points, 0 to 3 pass, while a 4 in the first triangle gives
    // "triangle 0 names point 4 of 4".
    for (size_t t = 0; t < shape.triangles.size(); ++t)
        for (int32_t index : shape.triangles[t].vertexes)
            if (index < 0 || index >= n)
                return what + " triangle " + std::to_string(t) + " names point " +
                       std::to_string(index) + " of " + std::to_string(n);
    // Comes last because the area is computed from the points and the center. A NaN area would
    // make this comparison false and let the shape pass, so the coordinates are tested first.
    if (shape.PolygonArea() <= 0) return what + " has no area";
    return {};
}

}  // namespace

std::string LevelContentCheck::CheckLevel(const Level& level) {
    const size_t n = level.tangrams.size();
    if (n == 0) return "the level has no pieces";
    // Surplus entries are accepted: 7 pieces with 8 entries pass, with 6 they are refused.
    if (level.answRotateRef.size() < n)
        return "answRotateRef has " + std::to_string(level.answRotateRef.size()) + " entries for " +
               std::to_string(n) + " pieces";
    if (!std::isfinite(level.scale)) return "the level scale is not a number";
    for (size_t i = 0; i < n; ++i)
        if (auto e = checkShape(level.tangrams[i], "piece " + std::to_string(i)); !e.empty())
            return e;
    // The number of tray positions is not compared with the number of pieces, and an empty list
    // passes.
    for (size_t i = 0; i < level.topicPos.size(); ++i)
        if (!finite(level.topicPos[i]))
            return "tray position " + std::to_string(i) + " is not a number";
    return {};
}

std::string LevelContentCheck::CheckOutline(const Outline& outline) {
    if (auto e = checkShape(outline.shadows, "the silhouette shape"); !e.empty()) return e;
    // An empty outline list passes, since only the silhouette shape is required.
    for (size_t m = 0; m < outline.outlines.size(); ++m) {
        const Map& map = outline.outlines[m];
        const std::string what = "outline " + std::to_string(m);
        const int32_t verts = static_cast<int32_t>(map.verts.size());
        for (size_t v = 0; v < map.verts.size(); ++v)
            if (!finite(map.verts[v].coord))
                return what + " vertex " + std::to_string(v) + " is not a number";
        // Both ends must index this map's own vertices, so a map without vertices can hold no
        // segments. The segment's ID serves only to label the message.
        for (const Segment& s : map.Segs)
            if (s.startVertID < 0 || s.startVertID >= verts || s.endVertID < 0 ||
                s.endVertID >= verts)
                return what + " segment " + std::to_string(s.ID) + " joins vertices " +
                       std::to_string(s.startVertID) + " and " + std::to_string(s.endVertID) +
                       " of " + std::to_string(verts);
    }
    return {};
}

std::string LevelContentCheck::Check(const Level& level, const Outline& outline) {
    if (auto e = CheckLevel(level); !e.empty()) return e;
    return CheckOutline(outline);
}
