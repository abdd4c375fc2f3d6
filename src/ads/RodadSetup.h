#pragma once
// An alternative binding for a store channel whose host exposes its own method names (banner
// and feed visibility, "insert" interstitials). Not used by this application.
#include <string>

namespace VornikLib {

class RodadSetup {
public:
    static RodadSetup& instance();

    void ShowBanner();
    void HiddenBanner();
    void ShowFeedAd();
    void HiddenFeedAd();
    bool IsInterReady();
    void PreloadInter();
    void ShowInter();
    bool IsVideoReady();
    void PreloadVideo();
    void ShowVideo();
    void TrackEvent(const std::string& eventId, const std::string& label);
    void InitUCSDK();

    bool isBannerShowed = false;
    bool isFeedShowed = false;
};

}  // namespace VornikLib
