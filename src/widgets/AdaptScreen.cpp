/*
 * Compares the screen's height-to-width ratio with the reference once on awake, then sets the UI
 * scaler's match value and, on taller screens, enlarges the listed cameras.
 */
#include "widgets/AdaptScreen.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"

namespace VornikLib {

void AdaptScreen::awake() { Apply(); }

void AdaptScreen::Apply() {
    const int w = eng::Screen::width();
    const int h = eng::Screen::height();
    eng::Log::info("--" + std::to_string(w) + "," + std::to_string(h));
    // A zero width would make the division below meaningless, so nothing is adapted.
    if (w <= 0) return;
    float ratio = static_cast<float>(h) / static_cast<float>(w);
    if (ratio > kReferenceRatio) {
        canvasScalerMatch = 0;
        // A 1080 × 2340 screen has a ratio of 2.167 against 1.779, so grow is about 1.218. Sizes
        // are multiplied in place, so each further call would enlarge them again.
        float grow = ratio / kReferenceRatio;
        for (auto& camera : orthographicsCamera)
            if (camera) camera->orthographicSize *= grow;
        for (float* fov : perspectiveCamera)
            if (fov) *fov *= grow;
    } else {
        canvasScalerMatch = 1;
    }
    if (canvasScaler) canvasScaler->matchWidthOrHeight = canvasScalerMatch;
}

}  // namespace VornikLib
