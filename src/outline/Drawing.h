#pragma once
// Thick 2D lines straight onto the screen in the immediate pass (piece outlines during play).
// Call it from a component's onImmediateDraw.
#include "engine/core/Math.h"

class Drawing {
public:
    // pointA and pointB are GUI pixels: x to the right, y down from the top-left corner. A soft
    // line (antiAlias) is width × blurry thick, opaque along its middle and fading to nothing
    // at both edges; a hard line is width thick and flat. Lines shorter than 0.001 px draw
    // nothing.
    static void DrawLine(eng::Vec2 pointA, eng::Vec2 pointB, eng::Color color, float width,
                         bool antiAlias, float blurry);
};
