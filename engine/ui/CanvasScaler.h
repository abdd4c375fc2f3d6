#pragma once
// How many screen pixels a canvas unit takes. With a reference resolution the canvas keeps
// that size in canvas units along the matched side: match 0 fits the width, 1 the height, and
// values between blend the two on a logarithmic scale (so a half match treats a screen twice
// as wide and half as tall like the reference).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng::ui {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{750, 1334};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // for ConstantPixelSize

    // Screen pixels per canvas unit on a screen of that size.
    float scaleFor(Vec2 screenSize) const;
};

}  // namespace eng::ui
