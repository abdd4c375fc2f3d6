/*
 * Keeps a flat polygon's vertices, triangles and texture coordinates consistent and answers
 * questions about its place in the world. Vertices stay in local space, and world positions are
 * computed on demand by GetVertsAbsPos, on which outline and hit test build. Vertices must be set
 * before triangles, since the winding is judged from their positions.
 */
#include "puzzle/TangramMesh.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "puzzle/Tools.h"

std::vector<eng::Vec2> TangramMesh::GetVertsAbsPos(int simplify, eng::Vec2 offset,
                                                   float zoom) const {
    const eng::Vec3 origin = transform().position();
    std::vector<eng::Vec2> out;
    out.reserve(vertices->size());
    for (const eng::Vec3& v : *vertices)
        out.push_back((v * zoom + origin + eng::Vec3(offset)).xy());
    if (simplify != 0) {
        Tools::MergeLine(static_cast<float>(simplify), out, nullptr);
        // Removing a point changes the angle at its neighbours, so a second pass can merge a
        // corner the first one kept.
        Tools::MergeLine(static_cast<float>(simplify), out, nullptr);
    }
    return out;
}

void TangramMesh::GenShapeVerts() {
    shapeVerts = GetVertsAbsPos(0, {}, 1);
    Tools::MergeLine(5, shapeVerts, nullptr);
}

void TangramMesh::SetVertices(VertexList list) {
    AbstractMeshGenerator::SetVertices(std::move(list));
    numVertices = static_cast<int32_t>(vertices->size());
}

// For (0,0), (1,0), (0,1) the cross product is 1, so the last two indices are swapped and the
// triangle becomes clockwise.
void TangramMesh::SetTriangles(std::vector<int32_t> list) {
    triangles = std::move(list);
    const auto& v = *vertices;
    const size_t n = v.size();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int32_t i = triangles[t], j = triangles[t + 1], k = triangles[t + 2];
        if (i < 0 || j < 0 || k < 0 || size_t(i) >= n || size_t(j) >= n || size_t(k) >= n)
            continue;  // refused with the level; never read out of range
        if (eng::Vec2::cross(v[j].xy() - v[i].xy(), v[k].xy() - v[i].xy()) >= 0)
            std::swap(triangles[t + 1], triangles[t + 2]);
    }
}

// Tiling and scroll apply before the rotation: x 2 with tiling 0.5 and scroll 0.25 gives 1.25,
// which is then turned by angle.
void TangramMesh::SetUVs() {
    uvs.clear();
    const size_t n = std::min(vertices->size(), static_cast<size_t>(std::max(numVertices, 0)));
    for (size_t i = 0; i < n; ++i) {
        const eng::Vec3& v = (*vertices)[i];
        eng::Vec2 uv{xScroll + xTiling * v.x, yScroll + yTiling * v.y};
        uvs.push_back(eng::rotateDegrees(uv, angle));
    }
}

void TangramMesh::Move(eng::Vec2 offset) { transform().translate(eng::Vec3(offset)); }

// zoomOrigin must not be 0. A coordinate of 80 made at zoom 40 becomes 40 at zoom 20.
void TangramMesh::Scale(float zoomOrigin, float zoom) {
    for (eng::Vec3& v : *vertices) v = eng::Vec3(v.xy() / zoomOrigin * zoom, 0);
}

float TangramMesh::CalculateArea(const std::vector<eng::Vec2>& points) {
    const size_t n = points.size();
    float sum = 0;
    for (size_t i = 0; i < n; ++i) {
        eng::Vec2 a = points[i], b = points[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return std::fabs(sum * 0.5f);
}

// Tests at zoom 1, so the transform's scale plays no part.
bool TangramMesh::IsClickTangram(eng::Vec2 point) const {
    return Tools::CalculateVertInArea(point, GetVertsAbsPos(0, {}, 1));
}

eng::Vec2 TangramMesh::Position2D() const { return transform().position().xy(); }
