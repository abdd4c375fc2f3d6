#include "ads/InterTiming.h"

#include "engine/core/Log.h"

namespace VornikLib {

// Stand-in until the pacing clock and the ad manager are in: the moment is only logged.
void InterTiming::InterShowTiming(const std::string& moment) {
    eng::Log::info("--InterShowTiming " + moment);
}

}  // namespace VornikLib
