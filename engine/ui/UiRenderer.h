#pragma once
// Draws the interface over whatever the target already holds: every active root canvas in
// sorting order, each object's graphics in drawing order, with the canvas groups' alpha and
// the scroll viewports' clipping. Canvases are laid out for the current screen size
// (eng::Screen) and drawn scaled to the target, so a target of another size shows the same
// picture. Neighbouring graphics on one picture (sprites of a page, one atlas) go out as one
// draw call. Call render once a frame, after the world.
#include "engine/render/RenderBackend.h"

namespace eng {

class UiRenderer {
public:
    struct Stats {
        int canvases = 0;
        int graphics = 0;  // drawn
        int culled = 0;    // outside the screen or their clip
        int drawCalls = 0;
        int triangles = 0;
    };

    static void render(RenderBackend& backend);
    // What the last render did.
    static Stats lastStats();
};

}  // namespace eng
