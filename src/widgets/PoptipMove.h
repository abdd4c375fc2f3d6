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
    static constexpr float kRiseSeconds = 2;
    static constexpr float kFadeSeconds = 1;

    void awake() override;
    void onEnable() override;
    // Back to the remembered position and both animations from the start.
    void ReStart();

    eng::Vec3 backupPos;
    eng::TweenHandle moveTween;
    eng::TweenHandle alfaTween;

private:
    void StartMove();
    void StartFade();
    eng::CanvasGroup& group();
};

}  // namespace VornikLib
