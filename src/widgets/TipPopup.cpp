/*
 * Writes a message on the tip object and sets its animation going. Activating a hidden tip starts
 * PoptipMove through onEnable; one that is already active gets no such call and is restarted
 * directly.
 */
#include "widgets/TipPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instances.h"
#include "engine/ui/Text.h"
#include "widgets/PoptipMove.h"

namespace VornikLib {

namespace {
eng::Handle<TipPopup>& current() { return eng::processHandle<TipPopup>(); }
}  // namespace

TipPopup* TipPopup::instance() { return current().get(); }

// Replaces an earlier handle, so the component that started last is the instance.
void TipPopup::start() { current() = handle<TipPopup>(); }

void TipPopup::PopTip(const std::string& tip) {
    eng::GameObject* target = popUp.get();
    // Without a tip object the message is dropped and text keeps its old value.
    if (!target) return;
    bool shown = target->activeSelf();
    text = tip;
    if (auto* label = target->getComponent<eng::ui::Text>()) label->text = tip;
    if (shown) {
        if (PoptipMove* move = target->getComponent<PoptipMove>()) move->ReStart();
    } else {
        target->setActive(true);
    }
}

}  // namespace VornikLib
