#pragma once
// Behaviour attached to a scene object. The engine calls the lifecycle hooks in this
// order: awake (created), onEnable, start (before the first update), update and
// lateUpdate once per frame, onDisable, onDestroy (end of the frame Destroy was called).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Handle.h"
#include "engine/core/Message.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class SphereTrigger;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }

    template <class T = Component>
    Handle<T> handle() {
        return Handle<T>(std::dynamic_pointer_cast<T>(shared_from_this()), &destroyed_);
    }

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Trigger volumes on this object touched another trigger.
    virtual void onTriggerEnter(SphereTrigger&) {}
    virtual void onTriggerStay(SphereTrigger&) {}
    virtual void onTriggerExit(SphereTrigger&) {}
    // The immediate 2D pass, after the scene has been drawn (line drawer and the like).
    virtual void onImmediateDraw() {}
    // The application went to the background (true) or came back (false).
    virtual void onApplicationPause(bool) {}
    virtual void onApplicationFocus(bool) {}

    // Routines owned by this component; they end when it is destroyed or its object is
    // deactivated.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Methods callable by name: messages sent to the object and delayed calls.
    using Method = std::function<void(const MessageArg&)>;
    void registerMethod(const std::string& name, Method method);
    void registerMethod(const std::string& name, std::function<void()> method);
    bool hasMethod(const std::string& name) const { return methods_.count(name) > 0; }
    bool callMethod(const std::string& name, const MessageArg& arg = {});

    void invoke(const std::string& method, float delaySeconds);
    void invokeRepeating(const std::string& method, float delaySeconds, float rateSeconds);
    void cancelInvoke(const std::string& method);
    void cancelInvoke();
    bool isInvoking(const std::string& method) const;

private:
    friend class Engine;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable delivered and not yet matched by onDisable
    bool destroyed_ = false;
    uint64_t instanceId_ = 0;
    std::unordered_map<std::string, Method> methods_;
};

}  // namespace eng
