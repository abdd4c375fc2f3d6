/*
 * Works out the screen pixels per canvas unit, falling back to the constant factor when a size is
 * not positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace eng::ui {

float CanvasScaler::scaleFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    float match = clamp01(matchWidthOrHeight);
    // A 1500 by 1334 screen against 750 by 1334 gives logs 1 and 0; match 0.5 then yields 2^0.5,
    // about 1.41.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace eng::ui
