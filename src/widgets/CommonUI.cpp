/*
 * Shows and hides a loading overlay, and drives a scene load from a routine that polls once per
 * frame. Activation is held back when the load starts and released by the routine.
 */
#include "widgets/CommonUI.h"

#include <cmath>

#include "engine/core/Log.h"
#include "widgets/Timer.h"

namespace VornikLib {

void CommonUI::LoadingActive() {
    if (!Loading) return;
    Loading->setActive(true);
    // The callback captures a copy of the handle rather than this component, so it does not need
    // the component to exist when the timer fires.
    eng::Handle<eng::GameObject> overlay = Loading;
    Timer::createTimer("Wait60SecondFinishedTimer").startTiming(kLoadingGuardSeconds, [overlay] {
        if (overlay && overlay->activeSelf()) overlay->setActive(false);
    });
}

void CommonUI::LoadingInactive() {
    if (Loading) Loading->setActive(false);
}

int32_t CommonUI::Value() const {
    const eng::ui::Image* image = loadImage.get();
    if (!image) return 0;
    // Rounds to the nearest whole number: a fill of 0.456 gives 46.
    return static_cast<int32_t>(std::lround(image->fillAmount * 100.0f));
}

void CommonUI::LoadNextScene(const std::string& sceneName) {
    if (Loading) Loading->setActive(true);
    auto op = eng::Engine::get().loadSceneAsync(sceneName);
    if (!op) {
        eng::Log::error("--scene " + sceneName + " could not be loaded");
        return;
    }
    // Must be set before the routine starts, since the routine is what releases it.
    op->allowSceneActivation = false;
    startRoutine(LoadRoutine(op));
}

// The shared pointer is taken by value so the routine keeps the operation alive across frames.
eng::Routine CommonUI::LoadRoutine(std::shared_ptr<eng::AsyncOperation> op) {
    while (!op->isDone) {
        if (op->progress >= 0.9f) op->allowSceneActivation = true;
        co_await eng::nextFrame();
    }
}

}  // namespace VornikLib
