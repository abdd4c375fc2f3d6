/*
 * Binds the skip button once on start, forwards its click to the game panel as messages, and hides
 * or restores the overlay through its image and canvas group.
 */
#include "tutorial/GuideMask.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "screens/ScreenKit.h"

void GuideMask::start() {
    if (bound) return;
    bound = true;
    if (eng::ui::Button* b = skipBtn.get()) ScreenKit::OnClick(*b, [this] { OnSkipBtnClick(); });
}

void GuideMask::OnSkipBtnClick() {
    eng::GameObject* panel = eng::Engine::get().findWithTag("GamePanel");
    if (!panel) return;
    panel->sendMessage("StopGuide");
    // The guide held the screen's controls; with it gone they work again.
    panel->sendMessage("GuideSkipped");
}

void GuideMask::PauseGuide() {
    if (auto* img = image.get()) {
        img->color = {0, 0, 0, 0};
        // Zero alpha only hides the image; the raycast flag must go too, or the invisible overlay
        // would stay a touch target.
        img->raycastTarget = false;
    }
    if (auto* g = group.get()) g->interactable = false;
}

void GuideMask::ResumeGuide() {
    if (auto* img = image.get()) {
        img->color = kShownColor;
        img->raycastTarget = true;
    }
    if (auto* g = group.get()) g->interactable = true;
}
