#pragma once
// What a graphic hands the renderer: triangles in its own rectangle's space (canvas units,
// y upward) and the picture they sample.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace eng::ui {

struct UiVertex {
    Vec2 position;
    Vec2 uv;  // 0..1 from the picture's top-left
    Color color;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<int> indices;
    std::shared_ptr<const eng::Image> texture;  // none: solid colour
    // Moved to whole screen pixels when drawn (text stays crisp).
    bool pixelSnap = false;

    void clear() {
        vertices.clear();
        indices.clear();
        texture.reset();
        pixelSnap = false;
    }
    int addVertex(Vec2 position, Vec2 uv, Color color) {
        vertices.push_back({position, uv, color});
        return static_cast<int>(vertices.size()) - 1;
    }
    void addTriangle(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // An axis-aligned quad from min (bottom-left) to max, sampling the picture between the
    // texture coordinates of its top-left and bottom-right corners.
    void addQuad(Vec2 min, Vec2 max, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color) {
        int a = addVertex(min, {uvTopLeft.x, uvBottomRight.y}, color);
        int b = addVertex({min.x, max.y}, uvTopLeft, color);
        int c = addVertex(max, {uvBottomRight.x, uvTopLeft.y}, color);
        int d = addVertex({max.x, min.y}, uvBottomRight, color);
        // This order lets SDL's software renderer see the pair as a rectangle and copy it.
        addTriangle(a, b, d);
        addTriangle(b, c, d);
    }
};

}  // namespace eng::ui
