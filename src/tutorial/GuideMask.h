#pragma once
// The guide's dimming overlay with its skip button. It shows while the guided tutorial runs;
// the skip button ends the guide on the game screen.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class CanvasGroup;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace eng

class GuideMask : public eng::Component {
public:
    static inline const eng::Color kShownColor{0, 0, 0, 0.625f};

    eng::Handle<eng::ui::Image> image;
    eng::Handle<eng::CanvasGroup> group;
    eng::Handle<eng::ui::Button> skipBtn;

    void start() override;

    // Sends "StopGuide" to the object tagged "GamePanel", then "GuideSkipped" (its screen takes
    // its controls back).
    void OnSkipBtnClick();
    // Fully transparent, no input, no touch target.
    void PauseGuide();
    // Black at 62.5 %, interactive and a touch target again.
    void ResumeGuide();

private:
    bool bound = false;
};
