#pragma once
// The immediate 2D pass: quads in screen pixels (origin bottom-left, y up) collected during
// the frame's draw pass and drawn over the scene, then cleared.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct ImmediateQuad {
    Vec2 corners[4];
    Color color;
};

class ImmediateDraw {
public:
    static void quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color);
    static const std::vector<ImmediateQuad>& quads();
    static void clear();
};

}  // namespace eng
