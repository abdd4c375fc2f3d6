/*
 * Records in bgState what was already interrupting play, then shows the pause only if nothing was.
 * SaveBGScene must run before BGSceneBack, which reads its result.
 */
#include "ads/AppPauseHandler.h"

#include "ads/Ading.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"

namespace VornikLib {

AppPauseHandler& AppPauseHandler::instance() {
    return eng::ProcessInstance<AppPauseHandler>::get();
}

void AppPauseHandler::SaveBGScene() {
    // Starts from zero so no flag survives from an earlier spell.
    bgState = 0;
    if (unPlaying && unPlaying()) bgState |= UNPLAYING;
    if (popUpPanel && popUpPanel()) bgState |= POPUPPANEL;
    if (Ading::instance().ading) bgState |= ADING;
}

void AppPauseHandler::BGStateLog() const {
    if (IsOnState(UNPLAYING)) eng::Log::info("--BGState UNPLAYING");
    if (IsOnState(POPUPPANEL)) eng::Log::info("--BGState POPUPPANEL");
    if (IsOnState(ADING)) eng::Log::info("--BGState ADING");
}

void AppPauseHandler::BGSceneBack() {
    BGStateLog();
    if (bgState == 0 && showPause) showPause();
}

}  // namespace VornikLib
