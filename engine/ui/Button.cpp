/*
 * Sends a click to onClick while the button is interactable; a refused pointer click goes to
 * onRefused.
 */
#include "engine/ui/Button.h"

namespace eng::ui {

bool Button::click() {
    if (!isInteractable()) return false;
    onClick.invoke();
    return true;
}

void Button::onPointerClick(PointerEventData&) {
    if (!click()) onRefused.invoke();
}

}  // namespace eng::ui
