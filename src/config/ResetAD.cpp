/*
 * Toggles the diagnostics and starts the test configuration request. The component publishes
 * itself through a process-wide handle in awake(), and AdLogSwitch drives the build date display,
 * the ad test tip and a delayed GetKVConfig from the shared Common state.
 */
#include "config/ResetAD.h"

#include "ads/AdBridge.h"
#include "config/BuildDate.h"
#include "config/TarnAdRequest.h"
#include "config/TarnConfigRequest.h"
#include "engine/core/Handle.h"
#include "engine/core/Instances.h"
#include "engine/io/PrefStore.h"
#include "services/Common.h"
#include "services/TrackEvent.h"

namespace VornikLib {

namespace {
eng::Handle<ResetAD>& current() { return eng::processHandle<ResetAD>(); }
}  // namespace

ResetAD* ResetAD::instance() { return current().get(); }

void ResetAD::awake() {
    current() = handle<ResetAD>();
    // AdLogSwitch passes this same name to invoke, so the two strings must stay equal.
    registerMethod("GetKVConfig", [this] { GetKVConfig(); });
    registerMethod("AdLogSwitch", [this] { AdLogSwitch(); });
}

void ResetAD::AdLogSwitch() {
    Common& common = Common::instance();
    common.logOpen = !common.logOpen;
    if (common.logOpen) {
        if (BuildDate* date = BuildDate::instance()) date->OnShow();
        // adTestGet makes TarnAdRequest show a tip with the outcome of its test request.
        if (common.adTestOpen)
            if (TarnAdRequest* ad = TarnAdRequest::instance()) ad->adTestGet = true;
        TrackEvent::Track("OpenLog", "channel", AdBridge::instance().GetChannel());
        invoke("GetKVConfig", 1.0f);
    } else if (BuildDate* date = BuildDate::instance()) {
        date->NotShow();
    }
    eng::PrefStore::instance().deleteKey("CommentDone");
}

void ResetAD::GetKVConfig() { startRoutine(TarnConfigRequest::Request(true, false)); }

}  // namespace VornikLib
