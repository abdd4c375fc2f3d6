/*
 * Starts analytics when the component wakes, using the channel from the ad bridge and the key from
 * AdUnitCode. A process-wide flag, separate from the component, lets later components skip the
 * start.
 */
#include "services/Statistics.h"

#include "ads/AdBridge.h"
#include "ads/AdUnitCode.h"
#include "engine/core/Handle.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "services/AnalyticsService.h"

namespace VornikLib {

namespace {
eng::Handle<Statistics>& current() { return eng::processHandle<Statistics>(); }
// A type of its own gives this flag its own process-wide instance.
struct StartedFlag {
    bool value = false;
};
}  // namespace

Statistics* Statistics::instance() { return current().get(); }

bool& Statistics::started() { return eng::ProcessInstance<StartedFlag>::get().value; }

void Statistics::awake() {
    // Set before the early return, so instance() follows the newest component even when the
    // service is already running.
    current() = handle<Statistics>();
    if (started()) return;
    std::string channel = AdBridge::instance().GetChannel();
    eng::Log::info("talking data start...channel " + channel);
    AnalyticsService& service = AnalyticsService::instance();
    service.Start(AdUnitCode::instance().Get("TALKINGDATA_APP_KEY"), channel);
    // The device id serves as the account, and the service is started before the account is set.
    service.SetAccount(service.DeviceId(), "anonymous");
    started() = true;
}

}  // namespace VornikLib
