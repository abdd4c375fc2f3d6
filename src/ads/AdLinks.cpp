#include "ads/AdLinks.h"

#include <map>

#include "config/AntiAddictionMonitor.h"
#include "config/UserVerifiedStat.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "engine/io/PrefStore.h"

namespace VornikLib {

void AdLinks::Track(const std::string& eventId, const std::string& paramName,
                    const std::string& content) {
    eng::Log::info("--track " + eventId + " " + paramName + " " + content);
    eng::HostBridge::current().call(
        "facebookTrack", {eventId, std::map<std::string, std::string>{{paramName, content}}});
}

void AdLinks::Track(const std::string& eventId) {
    eng::Log::info("--track " + eventId);
    eng::HostBridge::current().call("facebookTrack", {eventId});
}

void AdLinks::SetUserVerified(int state) {
    UserVerifiedStat stat;
    if (!UserVerifiedStatFromInt(state, stat)) {
        eng::Log::warning("--verification state " + std::to_string(state) + " is unknown; ignored");
        return;
    }
    if (AntiAddictionMonitor* monitor = AntiAddictionMonitor::instance())
        monitor->SetUserVerified(stat);
    else
        AntiAddictionMonitor::StoreUserVerified(stat);
}

void AdLinks::MarkUserVerifiedChecked() {
    AntiAddictionMonitor::shared().userVerifiedChecked = true;
}

void AdLinks::SetStartUpCountdown(int frames) {
    AntiAddictionMonitor::shared().realNameVerifiedStartCount = frames;
}

int AdLinks::CountedMinutes() { return AntiAddictionMonitor::CountedMinutes(); }

std::string AdLinks::UserVerifiedName() {
    UserVerifiedStat stat = UserVerifiedStat::UnAuth;
    if (AntiAddictionMonitor* monitor = AntiAddictionMonitor::instance())
        stat = monitor->userVerified;
    else
        UserVerifiedStatFromInt(
            eng::PrefStore::instance().getInt(AntiAddictionMonitor::USER_VERIFIED_STAT_SAVE, 2),
            stat);
    return UserVerifiedStatName(stat);
}

}  // namespace VornikLib
