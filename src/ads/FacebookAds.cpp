/*
 * Stores one tier's unit ids and logs show requests with the loaded flag's state; showing changes
 * no flag.
 */
#include "ads/FacebookAds.h"

#include "engine/core/Log.h"

namespace VornikLib {

// The parameters start with the banner id, unlike the member order, and a swapped pair of strings
// would still compile.
FacebookAds::FacebookAds(eng::GameObject* registerObject, std::string bannerId, std::string interId,
                         std::string videoId)
    : INTER_ID(std::move(interId)), BANNER_ID(std::move(bannerId)), VIDEO_ID(std::move(videoId)) {
    // A null object is accepted and leaves the handle empty.
    if (registerObject) owner = registerObject->handle();
}

void FacebookAds::ShowInter() {
    eng::Log::info((isInterLoaded ? "--facebook inter ready to show "
                                  : "--facebook inter not ready to show ") +
                   adName);
}

void FacebookAds::ShowVideo() {
    eng::Log::info((isVideoLoaded ? "--facebook video ready to show "
                                  : "--facebook video not ready to show ") +
                   adName);
}

}  // namespace VornikLib
