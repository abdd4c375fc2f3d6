#pragma once
// A triangle mesh with one sub-mesh, in an object's local space.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Mesh {
public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;  // three indices per triangle
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;
    std::vector<Vec2> uv;
    std::vector<Color32> colors;

    void clear();
    // Flat meshes face the viewer: every normal is (0, 0, -1) for counter-clockwise-up
    // triangles as the view looks down +z.
    void recalculateNormals();
    Rect bounds2D() const;
    // True when the point (local space) lies in one of the triangles.
    bool containsPoint(Vec2 local) const;
    // Bumped on every change the renderer must notice.
    uint64_t version() const { return version_; }
    void markChanged() { ++version_; }

private:
    uint64_t version_ = 0;
};

}  // namespace eng
