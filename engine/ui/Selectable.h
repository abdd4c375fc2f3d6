#pragma once
// Base of the controls (button, toggle, slider): whether it takes input, and the look that
// shows it. While pressed with the pointer over it, the control draws scaled by pressedScale
// around its pivot and its target graphic takes pressedColor; when it does not take input
// (its own switch, or a canvas group above it) the target graphic takes disabledColor. The
// colours are laid over the graphic's own colour; the press scale changes only the drawing,
// never the object's Transform.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    // The graphic that shows the state; the graphic on the same object when left empty.
    mutable Handle<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.72f, 0.72f, 0.72f, 0.5f};
    float pressedScale = 0.95f;

    // Own switch, enabled and active, and no canvas group above says no.
    bool isInteractable() const;
    bool isPressed() const;
    // Drawing scale about the pivot (press feedback).
    float visualScale() const { return isPressed() ? pressedScale : 1.0f; }
    Graphic* graphic() const;

    void awake() override;
    void lateUpdate() override { applyLook(); }
    void onDisable() override;

    void onPointerDown(PointerEventData& event) override;
    void onPointerUp(PointerEventData& event) override;
    void onPointerEnter(PointerEventData& event) override;
    void onPointerExit(PointerEventData& event) override;

protected:
    virtual void applyLook();

    bool pointerDown_ = false;
    bool pointerInside_ = false;

private:
    // The canvas groups from this object up, found once and kept while the objects above and
    // their components stay the same: every control asks every frame.
    struct Group {
        std::weak_ptr<Component> group;
        size_t level = 0;  // 0 = this object
    };
    bool groupsCurrent() const;
    void findGroups() const;
    mutable std::vector<std::pair<const Transform*, size_t>> chain_;  // object, component count
    mutable std::vector<Group> groups_;
};

}  // namespace eng::ui
