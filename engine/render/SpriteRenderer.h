#pragma once
// A sprite (by name) drawn as a quad centred on its object, `size` world units across.
#include <string>

#include "engine/render/MeshComponents.h"

namespace eng {

class SpriteRenderer : public Renderer {
public:
    std::string sprite;
    Vec2 size{1, 1};
    Color color = Color::white();
};

}  // namespace eng
