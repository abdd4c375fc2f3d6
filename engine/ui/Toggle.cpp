/*
 * A changed value is stored and shown on the graphic before listeners run, and setting the current
 * value again calls none of them.
 */
#include "engine/ui/Toggle.h"

namespace eng::ui {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showCheck();
}

void Toggle::showCheck() {
    if (Graphic* g = checkGraphic.get()) g->setEnabled(isOn_);
}

void Toggle::onPointerClick(PointerEventData&) {
    if (isInteractable()) setIsOn(!isOn_);
}

}  // namespace eng::ui
