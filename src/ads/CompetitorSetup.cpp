/*
 * Keeps three Facebook and three Admob holders, one of each per level, and picks a level to load
 * or show. Init must build the holders first; until then the readiness queries answer false and
 * loads and shows do nothing. Loading fills the levels from LOW up, while showing searches from
 * HIGH down. The setup flag, the load priorities and the first-load flags are process-wide, but
 * the holders belong to the component.
 */
#include "ads/CompetitorSetup.h"

#include "ads/AdBridge.h"
#include "ads/AdUnitCode.h"
#include "engine/core/Instances.h"
#include "engine/core/SingleInstance.h"

namespace VornikLib {

CompetitorSetup::State& CompetitorSetup::state() { return eng::ProcessInstance<State>::get(); }

CompetitorSetup* CompetitorSetup::instance() {
    return eng::SingleInstance<CompetitorSetup>::instance();
}

void CompetitorSetup::awake() { eng::SingleInstance<CompetitorSetup>::claim(*this); }

void CompetitorSetup::SetInterLoadPriority(int32_t priority) {
    state().interLoadPriority = priority;
}

void CompetitorSetup::SetVideoLoadPriority(int32_t priority) {
    state().videoLoadPriority = priority;
}

// An enable value of 0 means off; a nonzero value counts as on.
bool CompetitorSetup::Disable() const {
    return AdBridge::instance().IsAdEnable(AD_COMPETITOR) == 0;
}

void CompetitorSetup::Init() {
    // A disabled call leaves isSetup false, so Init can still succeed once the network is enabled.
    if (Disable() || state().isSetup) return;
    const AdUnitCode& codes = AdUnitCode::instance();
    eng::GameObject* self = &gameObject();
    fbAds1 = std::make_unique<FacebookAds>(self, "", "", "");
    fbAds2 = std::make_unique<FacebookAds>(self, "", "", "");
    // The string arguments run banner, interstitial, video.
    fbAds3 = std::make_unique<FacebookAds>(self, "", codes.Get("FACEBOOK_INTER_ID_LOW"),
                                           codes.Get("FACEBOOK_VIDEO_ID_LOW"));
    fbAds1->adName = "HIGH";
    fbAds2->adName = "MID";
    fbAds3->adName = "LOW";
    amAds1 = std::make_unique<AdmobAds>("HIGH");
    amAds2 = std::make_unique<AdmobAds>("MID");
    amAds3 = std::make_unique<AdmobAds>("LOW");
    state().isSetup = true;
}

// Levels here count from 0 (HIGH) to 2 (LOW). The result is null for another level and also before
// Init, so callers check it.
FacebookAds* CompetitorSetup::fb(int level) const {
    switch (level) {
        case 0:
            return fbAds1.get();
        case 1:
            return fbAds2.get();
        case 2:
            return fbAds3.get();
        default:
            return nullptr;
    }
}

AdmobAds* CompetitorSetup::am(int level) const {
    switch (level) {
        case 0:
            return amAds1.get();
        case 1:
            return amAds2.get();
        case 2:
            return amAds3.get();
        default:
            return nullptr;
    }
}

// Both holders of the level must exist, but one of them being ready is enough.
bool CompetitorSetup::interLevelReady(int level) const {
    FacebookAds* f = fb(level);
    AdmobAds* a = am(level);
    return f && a && (f->InterReady() || a->IsInsterstitialReady());
}

bool CompetitorSetup::videoLevelReady(int level) const {
    FacebookAds* f = fb(level);
    AdmobAds* a = am(level);
    return f && a && (f->VideoReady() || a->IsVideoReady());
}

bool CompetitorSetup::InterReady() const {
    return InterHighReady() || InterMidReady() || InterLowReady();
}

bool CompetitorSetup::VideoReady() const {
    return VideoHighReady() || VideoMidReady() || VideoLowReady();
}

// A level that already holds an advert is not loaded again.
void CompetitorSetup::loadInterLevel(int level) {
    if (FacebookAds* f = fb(level); f && !f->InterReady()) f->LoadInter();
}

void CompetitorSetup::loadVideoLevel(int level) {
    if (FacebookAds* f = fb(level); f && !f->VideoReady()) f->LoadVideo();
}

// The first call in the process loads the priority level, 2 (LOW) by default, so
// SetInterLoadPriority matters only before it. The first-load flag is set even if nothing was
// loaded.
void CompetitorSetup::LoadInter() {
    State& s = state();
    if (!s.firstInterLoaded) {
        loadInterLevel(s.interLoadPriority);  // an unknown priority loads nothing
        s.firstInterLoaded = true;
        return;
    }
    // One call loads at most one level. With LOW ready and MID not, level 1 is loaded; with all
    // three ready, nothing is.
    if (!InterLowReady())
        loadInterLevel(2);
    else if (!InterMidReady())
        loadInterLevel(1);
    else if (!InterHighReady())
        loadInterLevel(0);
}

void CompetitorSetup::LoadVideo() {
    State& s = state();
    // Video has its own first-load flag and priority, so interstitial loads do not use up its
    // first turn.
    if (!s.firstVideoLoaded) {
        loadVideoLevel(s.videoLoadPriority);
        s.firstVideoLoaded = true;
        return;
    }
    if (!VideoLowReady())
        loadVideoLevel(2);
    else if (!VideoMidReady())
        loadVideoLevel(1);
    else if (!VideoHighReady())
        loadVideoLevel(0);
}

// Stops at the first ready holder, so one call shows at most one advert; with none ready it
// returns silently.
void CompetitorSetup::ShowInter() {
    for (int level = 0; level < 3; ++level)
        if (FacebookAds* f = fb(level); f && f->InterReady()) {
            f->ShowInter();
            return;
        }
}

void CompetitorSetup::ShowVideo() {
    for (int level = 0; level < 3; ++level)
        if (FacebookAds* f = fb(level); f && f->VideoReady()) {
            f->ShowVideo();
            return;
        }
}

// Callers count levels from 1, so 3 (LOW) becomes fb(2).
bool CompetitorSetup::FBInterReady(int32_t level) const {
    if (level < 1 || level > 3) return false;
    FacebookAds* f = fb(level - 1);
    return f && f->InterReady();
}

bool CompetitorSetup::FBVideoReady(int32_t level) const {
    if (level < 1 || level > 3) return false;
    FacebookAds* f = fb(level - 1);
    return f && f->VideoReady();
}

// Banners go through the HIGH holder alone, which is null before Init.
void CompetitorSetup::ShowBanner() {
    if (fbAds1) fbAds1->ShowBanner();
}

void CompetitorSetup::HiddenBanner() {
    if (fbAds1) fbAds1->HiddenBanner();
}

bool CompetitorSetup::BannerReady() const { return fbAds1 && fbAds1->bannerReady(); }

}  // namespace VornikLib
