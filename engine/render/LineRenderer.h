#pragma once
// A polyline drawn as a strip of quads with a width, optional closing segment and rounded
// corners; in world space or the object's local space.
#include <vector>

#include "engine/render/MeshComponents.h"

namespace eng {

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool loop = false;
    int numCornerVertices = 0;
    int numCapVertices = 0;
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int n) { positions.resize(n > 0 ? n : 0); }
    void setPosition(int index, Vec3 p) {
        if (index >= 0 && index < positionCount()) positions[index] = p;
    }
    void setPositions(std::vector<Vec3> ps) { positions = std::move(ps); }
    void setWidth(float w) { startWidth = endWidth = w; }
    void setColor(Color c) { startColor = endColor = c; }
    // The points in world space.
    std::vector<Vec3> worldPositions() const;
};

}  // namespace eng
