/*
 * Passes event reports to TrackEvent and play-time questions to AntiAddictionMonitor. The
 * verification state has two homes, the live monitor or the preference store, and both the setter
 * and the name lookup choose between them by whether a monitor instance exists.
 */
#include "ads/AdLinks.h"

#include "config/AntiAddictionMonitor.h"
#include "config/UserVerifiedStat.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "services/TrackEvent.h"

namespace VornikLib {

void AdLinks::Track(const std::string& eventId, const std::string& paramName,
                    const std::string& content) {
    TrackEvent::Track(eventId, paramName, content);
}

void AdLinks::Track(const std::string& eventId) { TrackEvent::Track(eventId); }

void AdLinks::SetUserVerified(int state) {
    UserVerifiedStat stat;
    // stat has no value until the conversion succeeds, so an unknown number must return before it
    // is used.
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
    // A live monitor's value wins over the stored one. With nothing stored the default 2 applies,
    // the unverified state.
    if (AntiAddictionMonitor* monitor = AntiAddictionMonitor::instance())
        stat = monitor->userVerified;
    else
        UserVerifiedStatFromInt(
            eng::PrefStore::instance().getInt(AntiAddictionMonitor::USER_VERIFIED_STAT_SAVE, 2),
            stat);
    return UserVerifiedStatName(stat);
}

}  // namespace VornikLib
