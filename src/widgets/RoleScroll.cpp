/*
 * Feeds pointer movement into the fixed-point scroller and turns its position into the x of each
 * item. While the pointer is down, drags alone move the row; update leaves it alone then, as it
 * would pull the items back toward the aim. The release sets a new aim and later updates glide to
 * it. The placed items are in turn what the cancel button and the selected index are worked out
 * from.
 */
#include "widgets/RoleScroll.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace VornikLib {

void RoleScroll::awake() {
    // Read before Layout first moves the button. The value later serves twice: its x is the point
    // the nearest item is measured from, and the whole is the offset from that item.
    if (cancleButton) cancleButtonPosOffset = cancleButton->transform().localPosition;
}

void RoleScroll::start() {
    const eng::Vec2 size{0.9f * static_cast<float>(roleWidth),
                         0.9f * static_cast<float>(roleHeight)};
    for (auto& role : roles) {
        if (!role) continue;
        eng::ui::RectTransform::of(*role).setSizeDelta(size);
        if (role->transform().childCount() > 0)
            eng::ui::RectTransform::of(role->transform().child(0)->gameObject()).setSizeDelta(size);
    }
    // The aim is item 0, and jumping into it skips the half-item slide that XMoveSet prepares.
    move.XMoveSet(0, static_cast<int32_t>(roles.size()), roleWidth, loop);
    move.XMoveInto();
    Layout();
}

void RoleScroll::update() {
    if (_pressed) return;
    move.XMoveUpdate();
    Layout();
}

void RoleScroll::Layout() {
    const int64_t step = move.x_step;
    const int64_t count = static_cast<int64_t>(roles.size());
    const int64_t pos = move.PositionPixels();
    // With a loop, items that leave one side by more than half the screen and a step come back
    // in at the other end of the row.
    const int64_t edge = eng::Screen::width() / 2 + step;
    for (int64_t i = 0; i < count; ++i) {
        eng::GameObject* item = roles[static_cast<size_t>(i)].get();
        // An empty entry still takes up its step, so the other items keep their places.
        if (!item) continue;
        int64_t x = pos + i * step;
        if (loop && step > 0 && count > 0) {
            // Four items of 1220 on a screen 750 wide give an edge of 1595 and a span of 4880. At
            // position 0 the last item would be at 3660; (3660 + 1595) % 4880 is 375, and 375 -
            // 1595 puts it at -1220, just left of the first.
            int64_t span = count * step;
            int64_t rel = (x + edge) % span;
            // The remainder of a negative number is negative in C++, so it is brought into 0 to
            // span first.
            if (rel < 0) rel += span;
            x = rel - edge;
        }
        eng::Vec3 p = item->transform().localPosition;
        p.x = static_cast<float>(x);
        item->transform().localPosition = p;
    }
    if (eng::GameObject* button = cancleButton.get()) {
        float best = std::numeric_limits<float>::max();
        float bestX = 0;
        for (auto& role : roles) {
            if (!role) continue;
            float x = role->transform().localPosition.x;
            float d = std::fabs(x - cancleButtonPosOffset.x);
            if (d < best) {
                best = d;
                bestX = x;
            }
        }
        // Without a single item the button stays where it is.
        if (best != std::numeric_limits<float>::max())
            button->transform().localPosition = {bestX + cancleButtonPosOffset.x,
                                                 cancleButtonPosOffset.y, cancleButtonPosOffset.z};
    }
}

void RoleScroll::OnPointerDown(eng::Vec2 position) {
    _pressed = true;
    mouseDownPos = position;
    startPoint = position;
}

void RoleScroll::OnDrag(eng::Vec2 position) {
    endPoint = position;
    // The step is how far the pointer went left, so the items follow the finger.
    move.XMoveMove(static_cast<int32_t>(std::lround(startPoint.x - position.x)));
    // Each report is measured from the one before, not from the press, so no distance is counted
    // twice.
    startPoint = position;
    Layout();
}

void RoleScroll::OnPointerUp(eng::Vec2 position) {
    endPoint = position;
    _pressed = false;
    // The speed it tests is the step of the last drag report.
    move.XMoveUp();
}

// Works on the positions Layout has set. While the row is still gliding the result can be 0 simply
// because no item is near the centre yet.
int32_t RoleScroll::SelectedRoleIndex() const {
    for (size_t i = 0; i < roles.size(); ++i)
        if (roles[i] && std::fabs(roles[i]->transform().localPosition.x) <= 10.0f)
            return static_cast<int32_t>(i);
    return 0;
}

}  // namespace VornikLib
