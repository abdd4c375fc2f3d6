/*
 * Turns touches, or the mouse when there are none, into presses, drags, clicks and scrolls for
 * interface components. On update the current system reads the input into a map of pointers by id;
 * each goes through press(), move() and release(), and its entry is erased once the pointer is
 * gone. A raycast finds the object under a pointer, and handlerUp() climbs from it to the nearest
 * object with the wanted interface. Objects are kept between steps as handles and looked up again,
 * since handlers may destroy them. A cancellation asked for while process() runs waits until it
 * ends.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiRaycaster.h"

namespace eng::ui {

namespace {

std::vector<Handle<EventSystem>>& systems() {
    static std::vector<Handle<EventSystem>> s;
    return s;
}

template <class H>
bool hasHandler(GameObject& o) {
    for (auto& c : o.components())
        if (!c->isDestroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The nearest object, from `from` up through its parents, that handles H.
template <class H>
GameObject* handlerUp(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        if (hasHandler<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Calls every handler of H on the object. Handlers may change or destroy anything.
template <class H, class F>
void execute(GameObject* o, F&& call) {
    if (!o || o->isDestroyed()) return;
    // A copy, so a handler that adds or removes components does not upset the loop. The check
    // below comes right before each call because an earlier handler may have disabled or destroyed
    // the next component.
    auto components = o->components();
    for (auto& c : components) {
        if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) call(*h);
    }
}

GameObject* get(const Handle<GameObject>& h) {
    GameObject* o = h.get();
    return o && !o->isDestroyed() ? o : nullptr;
}

Handle<GameObject> handleOf(GameObject* o) { return o ? o->handle() : Handle<GameObject>(); }

}  // namespace

EventSystem* EventSystem::current() {
    auto& list = systems();
    std::erase_if(list, [](const Handle<EventSystem>& h) { return h.empty(); });
    // Searched from the back: onEnable() moves a system to the end of the list, so the one enabled
    // last wins.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (EventSystem* e = it->get(); e && !e->isDestroyed() && e->isActiveAndEnabled()) return e;
    return nullptr;
}

void EventSystem::onEnable() {
    auto& list = systems();
    std::erase_if(list,
                  [this](const Handle<EventSystem>& h) { return h.empty() || h.get() == this; });
    list.push_back(handle<EventSystem>());
}

void EventSystem::onDisable() { cancelAll(); }

void EventSystem::onDestroy() {
    cancelAll();
    std::erase_if(systems(),
                  [this](const Handle<EventSystem>& h) { return h.empty() || h.get() == this; });
}

void EventSystem::update() {
    if (current() == this) process();
}

void EventSystem::process() {
    // A handler that leads back here would change the pointer map while it is being walked.
    if (processing_) return;
    processing_ = true;
    Input& in = Input::instance();
    // Cleared so that pointers missing from this frame's input can be told apart and cancelled.
    // That includes a held mouse press when touches arrive, as the mouse is then not read.
    for (auto& [id, p] : pointers_) p.seen = false;
    std::vector<int> released;
    if (in.touchCount() > 0)
        processTouches(in, released);
    else
        processMouse(in, released);
    cancelUnseen(released);
    for (int id : released) pointers_.erase(id);
    processing_ = false;
    // processing_ has to be false by now, or cancelAll() would merely post the request again.
    if (cancelRequested_) {
        cancelRequested_ = false;
        cancelAll();
    }
}

EventSystem::Pointer& EventSystem::seenPointer(int id) {
    Pointer& p = pointers_[id];
    p.data.pointerId = id;
    p.seen = true;
    return p;
}

void EventSystem::processTouches(Input& in, std::vector<int>& released) {
    for (const Touch& t : in.touches()) {
        bool known = pointers_.count(t.fingerId) > 0;
        switch (t.phase) {
            case TouchPhase::Began:
                // The finger began again before its end was seen: the old press is cancelled,
                // without a click, before the new one reuses the entry.
                if (known) release(pointers_[t.fingerId], t.position, true);
                press(seenPointer(t.fingerId), t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (known) move(seenPointer(t.fingerId), t.position);
                break;
            case TouchPhase::Ended:
                if (known) {
                    Pointer& p = seenPointer(t.fingerId);
                    // The last stretch goes through move() first, so hover and drag reach the
                    // final position; release() itself sends no onDrag.
                    move(p, t.position);
                    release(p, t.position, false);
                    released.push_back(t.fingerId);
                }
                break;
            case TouchPhase::Canceled:
                if (known) {
                    release(seenPointer(t.fingerId), t.position, true);
                    released.push_back(t.fingerId);
                }
                break;
        }
    }
}

void EventSystem::processMouse(Input& in, std::vector<int>& released) {
    constexpr int kMouse = PointerEventData::kMousePointer;
    Vec2 m = in.mousePosition();
    bool known = pointers_.count(kMouse) > 0;
    if (in.mouseButtonDown(0)) {
        if (known) release(pointers_[kMouse], m, true);
        press(seenPointer(kMouse), m);
    } else if (known && in.mouseButtonUp(0)) {
        Pointer& p = seenPointer(kMouse);
        move(p, m);
        release(p, m, false);
        released.push_back(kMouse);
    } else if (known && in.mouseButton(0)) {
        // A known mouse that is neither held nor released this frame stays unseen, so
        // cancelUnseen() ends its press.
        move(seenPointer(kMouse), m);
    }
    Vec2 wheel = in.mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) scroll(m, wheel);
}

// Pointers that went away without a release (input reset, focus lost) are cancelled.
void EventSystem::cancelUnseen(std::vector<int>& released) {
    for (auto& [id, p] : pointers_) {
        if (p.seen) continue;
        release(p, p.lastPosition, true);
        released.push_back(id);
    }
}

void EventSystem::press(Pointer& p, Vec2 position) {
    PointerEventData& d = p.data;
    d.position = position;
    d.pressPosition = position;
    d.delta = {};
    d.dragging = false;
    d.eligibleForClick = true;
    d.useDragThreshold = true;
    p.lastPosition = position;
    GameObject* hit = UiRaycaster::raycast(position);
    p.pressOnUi = hit != nullptr;
    d.pointerEnter = handleOf(hit);
    hover(p, hit);
    GameObject* down = handlerUp<IPointerDownHandler>(hit);
    GameObject* click = handlerUp<IPointerClickHandler>(hit);
    GameObject* drag = handlerUp<IDragHandler>(hit);
    // This object gets onPointerUp later; a click handler stands in when nothing takes the press.
    // clickTarget is kept apart because the two may be different objects.
    d.pointerPress = handleOf(down ? down : click);
    d.pointerDrag = handleOf(drag);
    p.clickTarget = handleOf(click);
    execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.onPointerDown(d); });
    if (GameObject* dr = get(d.pointerDrag))
        execute<IInitializePotentialDragHandler>(
            dr, [&](IInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(d); });
}

void EventSystem::move(Pointer& p, Vec2 position) {
    PointerEventData& d = p.data;
    d.delta = position - p.lastPosition;
    d.position = position;
    bool moved = !position.exactEqual(p.lastPosition);
    p.lastPosition = position;
    if (moved) {
        GameObject* hit = UiRaycaster::raycast(position);
        d.pointerEnter = handleOf(hit);
        hover(p, hit);
    }
    GameObject* drag = get(d.pointerDrag);
    float threshold = d.useDragThreshold ? dragThreshold : 0;
    // With a threshold of 10, a move of (6, 8) from the press gives 36 + 64 = 100 and starts the
    // drag. Requiring movement keeps a zero threshold from starting one under a resting pointer.
    if (drag && !d.dragging && moved &&
        (position - d.pressPosition).sqrMagnitude() >= threshold * threshold) {
        d.dragging = true;
        execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.onBeginDrag(d); });
        GameObject* pressed = get(d.pointerPress);
        // A drag taken by another object, such as a scroll view around a button, ends the press:
        // the pressed object gets its onPointerUp now and can no longer be clicked. When one
        // object takes both, the press and its click stay alive.
        if (pressed != get(d.pointerDrag)) {
            execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.onPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = {};
            p.clickTarget = {};
        }
    }
    if (d.dragging && moved)
        if (GameObject* dr = get(d.pointerDrag))
            execute<IDragHandler>(dr, [&](IDragHandler& h) { h.onDrag(d); });
}

// Ends a press in a fixed order: up, click, end of drag, then exits. The handles are cleared last
// so that handlers still find them in the event data. A cancelled release skips the click but
// sends the rest.
void EventSystem::release(Pointer& p, Vec2 position, bool cancelled) {
    PointerEventData& d = p.data;
    d.position = position;
    GameObject* pressed = get(d.pointerPress);
    execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.onPointerUp(d); });
    if (!cancelled && d.eligibleForClick) {
        // The nearest click handlers are compared, not the objects hit, so pressing a button's
        // icon and releasing over its label still clicks.
        GameObject* clickUp = handlerUp<IPointerClickHandler>(UiRaycaster::raycast(position));
        GameObject* target = get(p.clickTarget);
        if (clickUp && clickUp == target)
            execute<IPointerClickHandler>(target,
                                          [&](IPointerClickHandler& h) { h.onPointerClick(d); });
    }
    if (d.dragging)
        if (GameObject* dr = get(d.pointerDrag))
            execute<IEndDragHandler>(dr, [&](IEndDragHandler& h) { h.onEndDrag(d); });
    hover(p, nullptr);
    if (p.pressOnUi) {
        // The pointer's entry is about to be erased or reused, so this record keeps
        // isPointerOverUI() true for the rest of the frame.
        long frame = Time::frameCount();
        std::erase_if(releasedOnUi_, [frame](const auto& r) { return r.second != frame; });
        releasedOnUi_.emplace_back(d.pointerId, frame);
    }
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = {};
    d.pointerDrag = {};
    p.clickTarget = {};
    p.pressOnUi = false;
}

// Compares the objects hovered before with the new chain, from the hit up to the root, and reports
// only the difference. Moving from child A to its sibling B sends an exit to A and an enter to B,
// and nothing to their shared parent. A null hit makes the new chain empty, so everything still
// hovered gets its exit.
void EventSystem::hover(Pointer& p, GameObject* hit) {
    std::vector<GameObject*> chain;
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        chain.push_back(&t->gameObject());
    std::vector<GameObject*> old;
    for (auto& h : p.hovered)
        if (GameObject* o = get(h)) old.push_back(o);
    auto contains = [](const std::vector<GameObject*>& v, GameObject* o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    std::vector<Handle<GameObject>> next;
    for (GameObject* o : chain) next.push_back(o->handle());
    p.hovered = std::move(next);
    for (GameObject* o : old)
        if (!contains(chain, o))
            execute<IPointerExitHandler>(o,
                                         [&](IPointerExitHandler& h) { h.onPointerExit(p.data); });
    // Walked backwards so that parents are entered before their children; the exits above go child
    // first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!contains(old, *it))
            execute<IPointerEnterHandler>(
                *it, [&](IPointerEnterHandler& h) { h.onPointerEnter(p.data); });
}

void EventSystem::scroll(Vec2 position, Vec2 delta) {
    PointerEventData d;
    d.position = position;
    d.scrollDelta = delta;
    GameObject* hit = UiRaycaster::raycast(position);
    d.pointerEnter = handleOf(hit);
    execute<IScrollHandler>(handlerUp<IScrollHandler>(hit),
                            [&](IScrollHandler& h) { h.onScroll(d); });
}

void EventSystem::cancelAll() {
    // A handler switched the event system off while it was delivering: finish first.
    if (processing_) {
        cancelRequested_ = true;
        return;
    }
    // Moved out first: a handler that switches the system off again finds an empty map and cannot
    // release these twice.
    auto pointers = std::move(pointers_);
    pointers_.clear();
    for (auto& [id, p] : pointers) release(p, p.lastPosition, true);
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

bool EventSystem::overUi(Vec2 position) const {
    long frame = Time::frameCount();
    // Answers hold for one frame and one exact position, so callers asking about the same point
    // share one raycast.
    std::erase_if(hitCache_, [frame](const CachedHit& c) { return c.frame != frame; });
    for (auto& c : hitCache_)
        if (c.position.exactEqual(position)) return c.hit;
    bool hit = UiRaycaster::raycast(position) != nullptr;
    hitCache_.push_back({frame, position, hit});
    return hit;
}

// A press that began on the interface counts until its release, wherever the pointer has gone
// since, and through the frame of the release. Other pointers are tested where they are now; an id
// with no touch gives false.
bool EventSystem::isPointerOverUI(int pointerId) const {
    if (auto it = pointers_.find(pointerId); it != pointers_.end() && it->second.pressOnUi)
        return true;
    long frame = Time::frameCount();
    for (const auto& [id, when] : releasedOnUi_)
        if (id == pointerId && when == frame) return true;
    Input& in = Input::instance();
    if (pointerId == PointerEventData::kMousePointer) return overUi(in.mousePosition());
    for (const Touch& t : in.touches())
        if (t.fingerId == pointerId) return overUi(t.position);
    return false;
}

bool EventSystem::isPointerOverUI() const {
    Input& in = Input::instance();
    if (in.touchCount() > 0) {
        for (const Touch& t : in.touches())
            if (isPointerOverUI(t.fingerId)) return true;
        return false;
    }
    return isPointerOverUI(PointerEventData::kMousePointer);
}

}  // namespace eng::ui
