#pragma once
// An on/off control: a click flips it and tells onValueChanged; its graphic (a check mark)
// is drawn only while it is on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Handle<Graphic> checkGraphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void onPointerClick(PointerEventData& event) override;
    void start() override { showCheck(); }

private:
    void showCheck();
    bool isOn_ = true;
};

}  // namespace eng::ui
