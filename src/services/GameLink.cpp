/*
 * Holds one process-wide set of game callbacks and forwards the music calls to it.
 */
#include "services/GameLink.h"

#include "engine/core/Instances.h"

namespace VornikLib::GameLink {

namespace {

Calls& registered() { return eng::ProcessInstance<Calls>::get(); }

void run(const std::function<void()>& call) {
    // Calling an empty std::function would throw.
    if (call) call();
}

}  // namespace

void Register(Calls calls) { registered() = std::move(calls); }

void PauseMusic() { run(registered().pauseMusic); }

void ResumeMusic() { run(registered().resumeMusic); }

}  // namespace VornikLib::GameLink
