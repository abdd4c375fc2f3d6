#pragma once
// The tiered loader over three priority levels (HIGH, MID, LOW) of in-engine ad holders. Nothing
// in this application starts it; it is kept so a build that does gets consistent answers.
#include <cstdint>
#include <memory>

#include "ads/AdmobAds.h"
#include "ads/FacebookAds.h"
#include "engine/core/Component.h"

namespace VornikLib {

class CompetitorSetup : public eng::Component {
public:
    static CompetitorSetup* instance();

    void awake() override;

    void Init();
    static void SetInterLoadPriority(int32_t priority);
    static void SetVideoLoadPriority(int32_t priority);

    bool InterReady() const;
    bool VideoReady() const;
    bool InterHighReady() const { return interLevelReady(0); }
    bool InterMidReady() const { return interLevelReady(1); }
    bool InterLowReady() const { return interLevelReady(2); }
    bool VideoHighReady() const { return videoLevelReady(0); }
    bool VideoMidReady() const { return videoLevelReady(1); }
    bool VideoLowReady() const { return videoLevelReady(2); }

    void LoadInter();
    void LoadVideo();
    void LoadInterHigh() { loadInterLevel(0); }
    void LoadInterMid() { loadInterLevel(1); }
    void LoadInterLow() { loadInterLevel(2); }
    void LoadVideoHigh() { loadVideoLevel(0); }
    void LoadVideoMid() { loadVideoLevel(1); }
    void LoadVideoLow() { loadVideoLevel(2); }
    void ShowInter();
    void ShowVideo();

    // Levels 1 HIGH, 2 MID, 3 LOW; anything else is not ready.
    bool FBInterReady(int32_t level) const;
    bool FBVideoReady(int32_t level) const;
    bool AdmobInterReady(int32_t) const { return false; }
    bool AdmobVideoReady(int32_t) const { return false; }

    void ShowBanner();
    void HiddenBanner();
    bool BannerReady() const;
    bool Disable() const;

    std::unique_ptr<FacebookAds> fbAds1, fbAds2, fbAds3;
    std::unique_ptr<AdmobAds> amAds1, amAds2, amAds3;

    // Process-wide state.
    struct State {
        bool isSetup = false;
        bool firstInterLoaded = false;
        bool firstVideoLoaded = false;
        int32_t interLoadPriority = 2;
        int32_t videoLoadPriority = 2;
    };
    static State& state();

private:
    FacebookAds* fb(int level) const;
    AdmobAds* am(int level) const;
    bool interLevelReady(int level) const;
    bool videoLevelReady(int level) const;
    void loadInterLevel(int level);
    void loadVideoLevel(int level);
};

}  // namespace VornikLib
