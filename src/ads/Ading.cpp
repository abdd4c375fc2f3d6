#include "ads/Ading.h"

#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "widgets/Timer.h"

namespace VornikLib {

Ading& Ading::instance() { return eng::ProcessInstance<Ading>::get(); }

void Ading::Lock() {
    eng::Log::info("--ading lock...");
    ading = true;
}

void Ading::Unlock() {
    eng::Log::info("--ading try unlock...");
    auto release = [] {
        eng::Log::info("--ading unlock...");
        Ading::instance().ading = false;
    };
    if (!eng::Engine::exists()) {
        release();
        return;
    }
    Timer& timer = Timer::createTimer("AdUnlockTimer");
    // A scene change in the next half second must not leave the lock held for good.
    eng::Engine::get().dontDestroyOnLoad(timer.gameObject());
    timer.startTiming(UNLOCK_DELAY, release, nullptr, true, false, true);
}

}  // namespace VornikLib
