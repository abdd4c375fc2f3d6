#pragma once
// Adapts the view to screens taller than the 750 × 1334 reference: the UI scaler matches the
// width and every listed camera is widened by the ratio's excess; other screens match the
// height and keep their cameras.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Camera;
namespace ui {
class CanvasScaler;
}
}  // namespace eng

namespace VornikLib {

class AdaptScreen : public eng::Component {
public:
    static constexpr float kReferenceRatio = 1334.0f / 750.0f;

    void awake() override;
    // The rule, run when created.
    void Apply();

    std::vector<eng::Handle<eng::Camera>> orthographicsCamera;
    // Field-of-view values of perspective views; the engine's own cameras are orthographic.
    std::vector<float*> perspectiveCamera;
    eng::Handle<eng::ui::CanvasScaler> canvasScaler;
    // The match-width-or-height value this rule chose (0 width, 1 height).
    float canvasScalerMatch = 1;
};

}  // namespace VornikLib
