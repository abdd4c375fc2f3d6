#pragma once
// What a renderer draws with: a colour (with alpha), an optional sprite texture and a blend.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace eng {

struct Material {
    std::string name;
    Color color = Color::white();
    std::string texture;  // sprite name, empty for a plain colour
    BlendMode blend = BlendMode::Alpha;
    // Drawn into the glow pass too (outline walkers, bright effects).
    bool glow = false;

    std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef makeMaterial(Color c, std::string name = "") {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->name = std::move(name);
    return m;
}

}  // namespace eng
