#pragma once
// The "single live instance" rule for scene components that must be unique: the first
// one claims the slot and survives scene loads; a newcomer destroys its own object.
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Instances.h"

namespace eng {

template <class T>
class SingleInstance {
public:
    // Call from awake(). Returns false when another instance already lives (the caller's
    // object is then being destroyed and it should do nothing more).
    static bool claim(T& self, bool persistAcrossScenes = true) {
        T* current = slot().get();
        if (current && current != &self) {
            Engine::get().destroy(self.gameObject());
            return false;
        }
        slot() = self.template handle<T>();
        if (persistAcrossScenes) Engine::get().dontDestroyOnLoad(self.gameObject());
        return true;
    }
    static T* instance() { return slot().get(); }

private:
    static Handle<T>& slot() { return processHandle<T>(); }
};

}  // namespace eng
