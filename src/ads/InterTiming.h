#pragma once
// Interstitial pacing: decides whether an advert is really shown at a named moment.
#include <string>

namespace VornikLib {

class InterTiming {
public:
    static void InterShowTiming(const std::string& moment);
};

}  // namespace VornikLib
