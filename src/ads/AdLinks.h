#pragma once
// What the advertising side asks of the neighbouring services (event reports, play-time
// limits). Each is one call here so the callers do not change when those services move.
#include <functional>
#include <map>
#include <string>

namespace VornikLib {

class AdLinks {
public:
    // An event with one parameter, to the analytics service and the host.
    static void Track(const std::string& eventId, const std::string& paramName,
                      const std::string& content);
    // An event without parameters.
    static void Track(const std::string& eventId);
    // A new verification state reported by the host (0 adult, 1 minor, 2 unverified).
    static void SetUserVerified(int state);
    // The host has reported a verification result.
    static void MarkUserVerifiedChecked();
    // Frames until the play-time monitor's first check after start-up.
    static void SetStartUpCountdown(int frames);
    // Play-time state shown in the diagnostic line.
    static int CountedMinutes();
    static int UserVerifiedState();

    // Receivers the services install while they run (and tests); each may be empty.
    struct Hooks {
        std::function<void(const std::string&, const std::string&, const std::string&)> track;
        std::function<void(const std::string&)> trackSingle;
        std::function<void(int)> setUserVerified;
        std::function<void()> userVerifiedChecked;
        std::function<void(int)> startUpCountdown;
        std::function<int()> countedMinutes;
        std::function<int()> userVerifiedState;
    };
    static Hooks& hooks();
};

}  // namespace VornikLib
