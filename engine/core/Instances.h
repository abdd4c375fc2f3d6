#pragma once
// Process-wide state (managers, services, the engine's input, host and audio slots). It is
// registered here, so a harness that runs the game many times in one process (the tests, the
// simulator, the screenshot driver, the soak tool, the fuzz targets) starts each run as a new
// process would with one call: Instances::resetAll().
#include <functional>
#include <memory>

#include "engine/core/Handle.h"

namespace eng {

class Instances {
public:
    // Runs at the next resetAll only (an instance made on first use drops itself).
    static void onReset(std::function<void()> reset);
    // Runs at every resetAll (state that keeps its address for the whole process and is put
    // back to how it starts). Returns true, so a file can register once where its state is
    // defined: `const bool kReset = Instances::onEveryReset(...);`.
    static bool onEveryReset(std::function<void()> reset);
    // Drops the instances, newest first (again for any made while dropping the others), then
    // puts the lasting state back.
    static void resetAll();
};

// Lazily created single instance of T, dropped by Instances::resetAll.
template <class T>
class ProcessInstance {
public:
    static T& get() {
        if (!ptr()) {
            ptr() = std::make_unique<T>();
            Instances::onReset([] { ptr().reset(); });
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

// The process-wide handle to the one live scene object of a kind (the root, a popup, a
// service component); emptied by Instances::resetAll.
template <class T>
Handle<T>& processHandle() {
    return ProcessInstance<Handle<T>>::get();
}

}  // namespace eng
