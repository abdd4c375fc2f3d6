/*
 * Runs one tween on the canvas group's alpha: enabling starts the fade, and disabling kills it and
 * puts alpha back to 1, so the next enable begins opaque.
 */
#include "widgets/PoptipAlfa.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace VornikLib {

void PoptipAlfa::awake() { group(); }

eng::CanvasGroup& PoptipAlfa::group() {
    eng::CanvasGroup* g = gameObject().getComponent<eng::CanvasGroup>();
    return g ? *g : gameObject().addComponent<eng::CanvasGroup>();
}

void PoptipAlfa::onEnable() { StartFade(); }

void PoptipAlfa::onDisable() {
    alfaTween.kill();
    group().alpha = 1;
}

void PoptipAlfa::ReStart() {
    // A fade that has already finished is not run again here: the text stays transparent until the
    // object is disabled.
    if (!alfaTween.isPlaying()) return;
    alfaTween.kill();
    group().alpha = 1;
    StartFade();
}

void PoptipAlfa::StartFade() {
    eng::CanvasGroup* target = &group();
    alfaTween = eng::Tweens::floatTo([target] { return target->alpha; },
                                     [target](float a) { target->alpha = a; }, 0, kFadeSeconds)
                    .setEase(eng::Ease::InSine)
                    .setLink(gameObject());
}

}  // namespace VornikLib
