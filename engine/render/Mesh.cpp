/*
 * Resets and queries a mesh's vertex arrays on the CPU. The methods here that alter the arrays
 * call markChanged() so version() moves on; code that edits the public vectors directly has to
 * call it too. Both queries look at x and y only.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <limits>

namespace eng {

void Mesh::clear() {
    vertices.clear();
    triangles.clear();
    normals.clear();
    tangents.clear();
    uv.clear();
    colors.clear();
    markChanged();
}

void Mesh::recalculateNormals() {
    normals.assign(vertices.size(), Vec3{0, 0, -1});
    markChanged();
}

Rect Mesh::bounds2D() const {
    if (vertices.empty()) return {};
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (auto& v : vertices) {
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Mesh::containsPoint(Vec2 p) const {
    auto n = static_cast<int>(vertices.size());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int ia = triangles[i], ib = triangles[i + 1], ic = triangles[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
        Vec2 a = vertices[ia].xy(), b = vertices[ib].xy(), c = vertices[ic].xy();
        // Each cross product's sign tells on which side of an edge p lies, and mixed signs mean
        // outside. Zero counts as neither sign, so a point on an edge hits, and both windings
        // work.
        float d1 = Vec2::cross(b - a, p - a), d2 = Vec2::cross(c - b, p - b),
              d3 = Vec2::cross(a - c, p - c);
        bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
        bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(hasNeg && hasPos)) return true;
    }
    return false;
}

}  // namespace eng
