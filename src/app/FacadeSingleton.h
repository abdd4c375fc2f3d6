/*
 * get() builds T when the slot is empty and registers the hook that empties it, so a call after a
 * reset builds a fresh T; exists() only looks.
 */
#pragma once
// Process-wide managers created on first use, dropped by eng::Instances::resetAll.
#include <memory>

#include "engine/core/Instances.h"

template <class T>
class FacadeSingleton {
public:
    static T& get() {
        if (!ptr()) {
            ptr() = std::make_unique<T>();
            eng::Instances::onReset([] { ptr().reset(); });
        }
        return *ptr();
    }
    static bool exists() { return ptr() != nullptr; }

private:
    static std::unique_ptr<T>& ptr() {
        static std::unique_ptr<T> p;
        return p;
    }
};
