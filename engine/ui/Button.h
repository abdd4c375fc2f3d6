#pragma once
// A control that calls its onClick listeners when clicked (pressed and released over it
// without dragging away), as long as it takes input.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    // A pointer clicked it while it takes no input (switched off, or under a group that is):
    // the screen can say why instead of leaving the touch unanswered.
    UiEvent<> onRefused;

    // Clicks from code, with the same checks as a pointer's click. False when it took none.
    bool click();

    void onPointerClick(PointerEventData& event) override;
};

}  // namespace eng::ui
