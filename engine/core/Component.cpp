/*
 * Connects a component to its object and to the running engine. Routines, delayed calls and enable
 * changes go to Engine::get() and need a live engine, while the table of named methods stays here
 * and is read by the engine when a delayed call comes due.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace eng {

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is set first because the engine reads it to choose between onEnable and onDisable.
    if (owner_) Engine::get().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

RoutineId Component::startRoutine(Routine routine) {
    return Engine::get().startRoutine(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) { Engine::get().stopRoutine(id); }

void Component::stopAllRoutines() { Engine::get().stopRoutines(*this); }

void Component::registerMethod(const std::string& name, Method method) {
    // Registering a name again replaces the earlier method, whichever overload set it.
    methods_[name] = std::move(method);
}

void Component::registerMethod(const std::string& name, std::function<void()> method) {
    methods_[name] = [m = std::move(method)](const MessageArg&) { m(); };
}

bool Component::callMethod(const std::string& name, const MessageArg& arg) {
    auto it = methods_.find(name);
    if (it == methods_.end()) return false;
    auto method = it->second;  // the call may register or remove methods
    method(arg);
    return true;
}

void Component::invoke(const std::string& method, float delaySeconds) {
    Engine::get().addInvoke(*this, method, delaySeconds, 0);
}

void Component::invokeRepeating(const std::string& method, float delaySeconds, float rate) {
    // A rate of 0 or less fires only once, as invoke() does.
    Engine::get().addInvoke(*this, method, delaySeconds, rate);
}

void Component::cancelInvoke(const std::string& method) {
    Engine::get().cancelInvoke(*this, &method);
}

void Component::cancelInvoke() { Engine::get().cancelInvoke(*this, nullptr); }

bool Component::isInvoking(const std::string& method) const {
    return Engine::get().isInvoking(*this, method);
}

}  // namespace eng
