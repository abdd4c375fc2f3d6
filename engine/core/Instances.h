#pragma once
// Process-wide single instances (managers, services). They live in one place so tests
// and the headless simulator can reset every one of them between runs.
#include <functional>
#include <memory>

namespace eng {

class Instances {
public:
    // Registers a reset action; resetAll runs them in reverse order of registration.
    static void onReset(std::function<void()> reset);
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

}  // namespace eng
