/*
 * Works out whether an object is active through its parents, and tells the engine when the active
 * flag changes or a component is attached. Messages by name go through the components and then,
 * for a broadcast, down the children, inside an Engine::PassScope.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace eng {

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    // Read before the flag changes, because the engine is given the old state.
    bool was = activeInHierarchy();
    active_ = active;
    if (Engine::exists()) Engine::get().objectActivationChanged(*this, was);
}

void GameObject::attach(std::shared_ptr<Component> component) {
    // Owner and list entry are set before the engine hears of the component.
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    Engine::get().componentAttached(ref);
}

void GameObject::sendMessage(const std::string& method, const MessageArg& arg) {
    if (!activeInHierarchy()) return;
    Engine::PassScope pass(Engine::get());
    // Handlers may add or remove components: the copy keeps the loop valid and its targets alive.
    auto comps = components_;
    for (auto& c : comps)
        if (!c->destroyed_) c->callMethod(method, arg);
}

void GameObject::broadcastMessage(const std::string& method, const MessageArg& arg) {
    if (!activeInHierarchy()) return;
    Engine::PassScope pass(Engine::get());
    sendMessage(method, arg);
    auto children = transform_.children();
    for (auto* child : children) child->gameObject().broadcastMessage(method, arg);
}

}  // namespace eng
