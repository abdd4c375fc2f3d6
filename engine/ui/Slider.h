#pragma once
// A value between minValue and maxValue shown by a fill (and an optional handle) and set by
// pressing or dragging along it. The fill is a rectangle whose far anchor follows the value,
// or, when it carries a filled image, that image's fill amount.
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void start() override { updateVisuals(); }
    void lateUpdate() override;
    void onPointerDown(PointerEventData& event) override;
    // Follows the pointer from its first move, with no drag threshold.
    void onInitializePotentialDrag(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;

private:
    float clampValue(float v) const;
    void updateVisuals();
    void setFromPointer(Vec2 screen);
    RectTransform* trackRect() const;
    bool vertical() const {
        return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float value_ = 0;
};

}  // namespace eng::ui
