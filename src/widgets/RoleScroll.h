#pragma once
// A swipeable carousel of items on the fixed-point scroller: items sit one step apart along
// x, settle on the nearest item after a release, and a cancel button follows the item nearest
// to it. Pointer and drag reports come from the UI toolkit's event system.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "widgets/RectMove.h"

namespace VornikLib {

enum class eMovementDirection : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

class RoleScroll : public eng::Component,
                   public eng::ui::IPointerDownHandler,
                   public eng::ui::IPointerUpHandler,
                   public eng::ui::IDragHandler {
public:
    void awake() override;
    void start() override;
    void update() override;

    // Pointer reports, in screen pixels.
    void OnPointerDown(eng::Vec2 position);
    void OnDrag(eng::Vec2 position);
    void OnPointerUp(eng::Vec2 position);
    void onPointerDown(eng::ui::PointerEventData& e) override { OnPointerDown(e.position); }
    void onDrag(eng::ui::PointerEventData& e) override { OnDrag(e.position); }
    void onPointerUp(eng::ui::PointerEventData& e) override { OnPointerUp(e.position); }

    // The first item within 10 pixels of the centre; 0 when none is.
    int32_t SelectedRoleIndex() const;
    // Places the items and the cancel button for the scroller's position.
    void Layout();

    std::vector<eng::Handle<eng::GameObject>> roles;
    eng::Handle<eng::GameObject> cancleButton;
    eng::Vec3 cancleButtonPosOffset;
    bool loop = false;
    int32_t roleWidth = 1220;
    int32_t roleHeight = 1220;
    eng::Vec2 startPoint;
    eng::Vec2 endPoint;
    eng::Vec2 mouseDownPos;
    bool _pressed = false;
    RectMove move;
};

}  // namespace VornikLib
