#pragma once
// A text that fades out over 1 s (in-sine) each time its object is enabled and is opaque again
// once disabled. Opacity is the object's canvas group alpha.
#include "engine/core/Component.h"
#include "engine/core/Tween.h"

namespace eng {
class CanvasGroup;
}

namespace VornikLib {

class PoptipAlfa : public eng::Component {
public:
    static constexpr float kFadeSeconds = 1;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    // Only while a fade runs: opaque again and the fade from the start.
    void ReStart();

    eng::TweenHandle alfaTween;

private:
    void StartFade();
    eng::CanvasGroup& group();
};

}  // namespace VornikLib
