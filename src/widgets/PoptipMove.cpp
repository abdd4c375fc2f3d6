/*
 * Runs a rise and a fade side by side on one object. Enabling records the position as the base of
 * the rise, and the end of the rise restores it and deactivates the object, which makes the tip
 * ready for its next activation. The fade is the shorter of the two, so the tip is already
 * invisible when it jumps back.
 */
#include "widgets/PoptipMove.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace VornikLib {

void PoptipMove::awake() { group(); }

eng::CanvasGroup& PoptipMove::group() {
    eng::CanvasGroup* g = gameObject().getComponent<eng::CanvasGroup>();
    return g ? *g : gameObject().addComponent<eng::CanvasGroup>();
}

void PoptipMove::onEnable() {
    backupPos = transform().position();
    StartMove();
    StartFade();
}

void PoptipMove::ReStart() {
    // backupPos is used but not taken again: read in the middle of a rise, it would lift the base
    // with each restart.
    transform().setPosition(backupPos);
    moveTween.kill();
    StartMove();
    alfaTween.kill();
    StartFade();
}

void PoptipMove::StartMove() {
    eng::GameObject* self = &gameObject();
    moveTween = eng::Tweens::move(transform(), backupPos + eng::Vec3{0, rise, 0}, kRiseSeconds)
                    .setEase(eng::Ease::InSine)
                    .onComplete([this, self] {
                        self->transform().setPosition(backupPos);
                        self->setActive(false);
                    });
}

void PoptipMove::StartFade() {
    eng::CanvasGroup& g = group();
    // The tween is given only its end value, 0, so a fade cut short must be set back to opaque
    // first.
    g.alpha = 1;
    eng::CanvasGroup* target = &g;
    alfaTween = eng::Tweens::floatTo([target] { return target->alpha; },
                                     [target](float a) { target->alpha = a; }, 0, kFadeSeconds)
                    .setEase(eng::Ease::InSine)
                    .setLink(gameObject());
}

}  // namespace VornikLib
