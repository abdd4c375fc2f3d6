#pragma once
// The floating tip's animation: each time its object is enabled the tip rises 3 units over
// 2 s while fading out over 1 s (both in-sine), then goes back to where it started and hides.
// Opacity is the object's canvas group alpha.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"

namespace eng {
class CanvasGroup;
}

namespace VornikLib {

class PoptipMove : public eng::Component {
public:
    static constexpr float kRise = 3;
    // World units of the default camera (ten units high) in canvas units of the reference
    // canvas (1334 high): a tip under a canvas rises this far for the same look.
    static constexpr float kCanvasRise = kRise * 1334.0f / 10.0f;
    static constexpr float kRiseSeconds = 2;
    static constexpr float kFadeSeconds = 1;

    void awake() override;
    void onEnable() override;
    // Back to the remembered position and both animations from the start.
    void ReStart();

    // How far the tip rises, in world units (canvas units under a screen canvas).
    float rise = kRise;
    eng::Vec3 backupPos;
    eng::TweenHandle moveTween;
    eng::TweenHandle alfaTween;

private:
    void StartMove();
    void StartFade();
    eng::CanvasGroup& group();
};

}  // namespace VornikLib
