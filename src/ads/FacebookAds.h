#pragma once
// An in-engine Facebook ad holder for one priority tier. In this application it never loads
// anything, so it is never ready; a show only reports that in the log.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace VornikLib {

class FacebookAds {
public:
    FacebookAds(eng::GameObject* registerObject, std::string bannerId, std::string interId,
                std::string videoId);

    bool InterReady() const { return isInterLoaded; }
    bool VideoReady() const { return isVideoLoaded; }
    bool bannerReady() const { return isBannerLoaded; }
    void ShowInter();
    void ShowVideo();
    void InitInter() {}
    void InitVideo() {}
    void InitBanner() {}
    void LoadInter() {}
    void LoadVideo() {}
    void ShowBanner() {}
    void HiddenBanner() {}

    std::string INTER_ID;
    std::string BANNER_ID;
    std::string VIDEO_ID;
    bool isInterLoaded = false;
    bool isVideoLoaded = false;
    bool isBannerLoaded = false;
    bool isReward = false;
    eng::Handle<eng::GameObject> owner;
    std::string adName;
};

}  // namespace VornikLib
