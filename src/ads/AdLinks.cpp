#include "ads/AdLinks.h"

#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"

namespace VornikLib {

AdLinks::Hooks& AdLinks::hooks() { return eng::ProcessInstance<Hooks>::get(); }

void AdLinks::Track(const std::string& eventId, const std::string& paramName,
                    const std::string& content) {
    if (auto& h = hooks().track) {
        h(eventId, paramName, content);
        return;
    }
    // Without the analytics service the host still gets the report.
    eng::Log::info("--track " + eventId + " " + paramName + " " + content);
    eng::HostBridge::current().call(
        "facebookTrack", {eventId, std::map<std::string, std::string>{{paramName, content}}});
}

void AdLinks::Track(const std::string& eventId) {
    if (auto& h = hooks().trackSingle) {
        h(eventId);
        return;
    }
    eng::Log::info("--track " + eventId);
    eng::HostBridge::current().call("facebookTrack", {eventId});
}

void AdLinks::SetUserVerified(int state) {
    if (auto& h = hooks().setUserVerified) h(state);
}

void AdLinks::MarkUserVerifiedChecked() {
    if (auto& h = hooks().userVerifiedChecked) h();
}

void AdLinks::SetStartUpCountdown(int frames) {
    if (auto& h = hooks().startUpCountdown) h(frames);
}

int AdLinks::CountedMinutes() {
    auto& h = hooks().countedMinutes;
    return h ? h() : 0;
}

int AdLinks::UserVerifiedState() {
    auto& h = hooks().userVerifiedState;
    return h ? h() : 2;
}

}  // namespace VornikLib
