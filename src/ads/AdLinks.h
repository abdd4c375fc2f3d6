#pragma once
// What the advertising side asks of the neighbouring services: event reports and the
// play-time monitor. Each is one call here, so the callers stay the same when those move.
#include <string>

namespace VornikLib {

class AdLinks {
public:
    // An event with one parameter, to the analytics service and the host.
    static void Track(const std::string& eventId, const std::string& paramName,
                      const std::string& content);
    // An event without parameters.
    static void Track(const std::string& eventId);
    // A verification state reported by the host (0 adult, 1 minor, 2 unverified); any other
    // value is logged and ignored.
    static void SetUserVerified(int state);
    // The host has reported a verification result.
    static void MarkUserVerifiedChecked();
    // Frames until the play-time monitor's first check after start-up.
    static void SetStartUpCountdown(int frames);
    // Play-time state for the diagnostic line.
    static int CountedMinutes();
    static std::string UserVerifiedName();
};

}  // namespace VornikLib
