/*
 * Forwards banner and interstitial requests to AndroidCNAds and keeps three weight tables, one row
 * per network, for banners, interstitials and videos. The tables do not steer those requests; what
 * they decide is which network bridges get started. SetAdValue writes all three and then runs
 * AdEnableInit, while the single-row setters only write, so their caller has to run AdEnableInit
 * afterwards. The enable flags that stop a second start live in AdBridge, not here.
 */
#include "ads/AdsManager.h"

#include "ads/AdBridge.h"
#include "ads/AdmobBridge.h"
#include "ads/AndroidCNAds.h"
#include "ads/ApplovinBridge.h"
#include "ads/BytedanceBridge.h"
#include "ads/ChartboostBridge.h"
#include "ads/CompetitorBridge.h"
#include "ads/FBAudienceBridge.h"
#include "ads/IronsrcBridge.h"
#include "ads/UPLTVBridge.h"
#include "ads/UnityAdsBridge.h"
#include "ads/VungleBridge.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"

namespace VornikLib {

namespace {

// Request group of each network in the interstitial and video tables.
int32_t defaultGroup(int32_t index) {
    // Networks not named here, and any other index, fall into group 1.
    switch (index) {
        case AD_CHARTBOOST:
        case AD_VUNGLE:
        case AD_BYTEDANCE:
            return 2;
        case AD_UNITY:
            return 3;
        case AD_APPLOVIN:
        case AD_FACEBOOK:
            return 4;
        default:
            return 1;
    }
}

// A type of its own, so that ProcessInstance, which is selected by type, can hold this one flag.
// Automatic shows are on until someone turns them off.
struct BannerAutoShow {
    bool value = true;
};

}  // namespace

AdsManager::AdsManager() {
    for (int32_t i = 0; i < AD_NUM; ++i) {
        const std::string& key = AD_NAME[static_cast<size_t>(i)];
        // Row i starts with its own index and name and weight 0, so AdEnableInit starts nothing
        // until weights arrive. Banners all begin in group 1; the other two tables take the
        // network's group, for example 3 for AD_UNITY.
        banners_amount[static_cast<size_t>(i)] = {i, key, 0, 1};
        inters_amount[static_cast<size_t>(i)] = {i, key, 0, defaultGroup(i)};
        ad_videos[static_cast<size_t>(i)] = {i, key, 0, defaultGroup(i)};
    }
}

AdsManager& AdsManager::instance() { return eng::ProcessInstance<AdsManager>::get(); }
bool AdsManager::exists() { return eng::ProcessInstance<AdsManager>::exists(); }

// Returns a reference to the stored flag, so callers switch it by assigning to the result.
bool& AdsManager::bannerAutoShow() { return eng::ProcessInstance<BannerAutoShow>::get().value; }

void AdsManager::ShowADBanner(BannerAlign align) {
    eng::Log::info("--ads show banner " + std::to_string(static_cast<int>(align)));
    AndroidCNAds::instance().ShowBanner();
}

void AdsManager::RemoveADBanner() { eng::Log::info("--ads remove banner"); }

bool AdsManager::IsBannerReady(AdType) { return AndroidCNAds::instance().BannerReady(); }
bool AdsManager::IsInterReady() { return AndroidCNAds::instance().InterReady(); }
bool AdsManager::IsInterReady(AdType) { return AndroidCNAds::instance().InterReady(); }
void AdsManager::ShowADInter() { AndroidCNAds::instance().InterShow(); }

void AdsManager::PreLoadInter() {
    eng::Log::info("--start preload inter");
    AndroidCNAds::instance().InterPreLoad();
}

void AdsManager::PreLoadInter(AdType) { AndroidCNAds::instance().InterPreLoad(); }

void AdsManager::NotifyAdStarted() {
    // Calling an empty std::function throws, hence the test; with no handler set the event is
    // dropped.
    if (adShowStarted) adShowStarted();
}

void AdsManager::NotifyAdFinished() {
    if (adShowFinished) adShowFinished();
}

void AdsManager::SetRow(std::array<VersionAd, AD_NUM>& table, int32_t index, const std::string& key,
                        int32_t weight, int32_t group) {
    // Valid rows run from 0 to AD_NUM - 1. The test comes before the cast to size_t, which would
    // turn -1 into a huge position.
    if (index < 0 || index >= AD_NUM) {
        eng::Log::warning("--ads table: no row " + std::to_string(index));
        return;
    }
    table[static_cast<size_t>(index)] = {index, key, weight, group};
}

void AdsManager::SetBannerValue(int32_t index, const std::string& key, int32_t weight,
                                int32_t group) {
    SetRow(banners_amount, index, key, weight, group);
}

void AdsManager::SetInterValue(int32_t index, const std::string& key, int32_t weight,
                               int32_t group) {
    SetRow(inters_amount, index, key, weight, group);
}

void AdsManager::SetVideoValue(int32_t index, const std::string& key, int32_t weight,
                               int32_t group) {
    SetRow(ad_videos, index, key, weight, group);
}

void AdsManager::ApplyList(std::array<VersionAd, AD_NUM>& table,
                           const std::vector<VersionAd>& entries) {
    // Entries are matched by network name, not by their place in the list. A network the list
    // leaves out keeps its present row, an unknown name is skipped without a log line, and of two
    // entries with the same name the later wins. The whole entry is copied, including its own
    // index i, which can therefore differ from the row's position; AdEnableInit checks its range
    // for that reason.
    for (const VersionAd& e : entries)
        for (size_t pos = 0; pos < AD_NAME.size(); ++pos)
            if (AD_NAME[pos] == e.n) table[pos] = e;
}

void AdsManager::SetAdValue(const std::vector<AdItem>& items) {
    if (items.empty()) {
        eng::Log::warning("--ads distribution document holds no item; nothing applied");
        return;
    }
    const AdItem& item = items.front();
    ApplyList(banners_amount, item.banners);
    ApplyList(inters_amount, item.inters);
    ApplyList(ad_videos, item.videos);
    // Has to follow the lists, since it reads the interstitial weights just written. An empty
    // document returns earlier and so starts nothing.
    AdEnableInit();
}

void AdsManager::StartBridge(int32_t index) {
    switch (index) {
        case AD_ADMOB:
            AdmobBridge::instance().Init();
            break;
        case AD_CHARTBOOST:
            ChartboostBridge::instance().Init();
            break;
        case AD_IRONSRC:
            IronsrcBridge::instance().Init();
            break;
        case AD_VUNGLE:
            VungleBridge::instance().Init();
            break;
        case AD_UNITY:
            UnityAdsBridge::instance().Init();
            break;
        case AD_FACEBOOK:
            FBAudienceBridge::instance().Init();
            break;
        case AD_UPLTV:
            UPLTVBridge::instance().Init();
            break;
        case AD_APPLOVIN:
            // For this network and the next two, getting the instance is the whole step; no Init
            // is called.
            ApplovinBridge::instance();
            break;
        case AD_BYTEDANCE:
            BytedanceBridge::instance();
            break;
        case AD_COMPETITOR:
            CompetitorBridge::instance();
            break;
        default:  // gdt has no bridge
            break;
    }
}

void AdsManager::AdEnableInit() {
    AdBridge& bridge = AdBridge::instance();
    // Only interstitial weights count: a network with a weight just for banners or videos is not
    // started here. A weight of 0 or less skips the row but does not undo an earlier enable.
    for (const VersionAd& row : inters_amount) {
        if (row.a <= 0) continue;
        if (row.i < 0 || row.i >= AD_NUM) {
            eng::Log::warning("--ads enable: row " + row.n + " names no network (" +
                              std::to_string(row.i) + ")");
            continue;
        }
        // The flag is set before the bridge starts and tested on every pass, so a second
        // distribution document starts only networks that were not enabled yet.
        if (bridge.IsAdEnable(row.i) != 0) continue;
        bridge.SetAdEnable(row.i, 1);
        StartBridge(row.i);
    }
}

// Labels come from AD_NAME by position, not from the row's own key. With weights 3 and 0 in the
// first two rows, the line is the title, "{", then first name ":3,", second name ":0," and so on;
// the last comma stays before "}".
std::string AdsManager::WeightLine(const char* title, const std::array<VersionAd, AD_NUM>& table) {
    std::string line = std::string(title) + "{";
    for (size_t i = 0; i < AD_NAME.size(); ++i)
        line += AD_NAME[i] + ":" + std::to_string(table[i].a) + ",";
    return line + "}";
}

void AdsManager::PrintBannerValue() const { eng::Log::info(WeightLine("banner:", banners_amount)); }
void AdsManager::PrintInterValue() const { eng::Log::info(WeightLine("inter:", inters_amount)); }

}  // namespace VornikLib
