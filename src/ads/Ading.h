#pragma once
// The lock that says an advert is on screen. Taking it is immediate; releasing it waits half a
// second of real time, so a background spell that starts just after a close still counts as
// "advert showing".
namespace VornikLib {

class Ading {
public:
    static constexpr float UNLOCK_DELAY = 0.5f;

    static Ading& instance();
    void Lock();
    // Starts the delayed release; taking the lock again meanwhile does not cancel it.
    void Unlock();
    bool ading = false;
};

}  // namespace VornikLib
