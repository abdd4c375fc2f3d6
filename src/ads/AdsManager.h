#pragma once
// The one entry point for banners and interstitials. It keeps the registry of the ad networks
// with a weight table per slot, but every request goes to the host with network index 0: the
// host plug-in chooses the serving network.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdItem.h"
#include "ads/AdType.h"
#include "ads/VersionAd.h"

namespace VornikLib {

using VornikEvent = std::function<void()>;

class AdsManager {
public:
    static constexpr int WAIT_BANNER_TIME = 5;
    static inline const std::string AD_DIST_SAVE = "AdDistSave";

    AdsManager();
    static AdsManager& instance();
    static bool exists();

    void ShowADBanner(BannerAlign align);
    void RemoveADBanner();
    bool IsBannerReady(AdType type);
    bool IsInterReady();
    bool IsInterReady(AdType type);
    // Callers check readiness first: nothing is checked here.
    void ShowADInter();
    void PreLoadInter();
    void PreLoadInter(AdType type);
    void PreLoadBanner(AdType) {}

    void SetAdStarted(VornikEvent handler) { adShowStarted = std::move(handler); }
    void SetAdFinished(VornikEvent handler) { adShowFinished = std::move(handler); }
    // Runs the handler set for an advert opening or closing, if any.
    void NotifyAdStarted();
    void NotifyAdFinished();

    // Applies a distribution document: its first item's three tables, then the enable step.
    void SetAdValue(const std::vector<AdItem>& items);
    void SetBannerValue(int32_t index, const std::string& key, int32_t weight, int32_t group);
    void SetInterValue(int32_t index, const std::string& key, int32_t weight, int32_t group);
    void SetVideoValue(int32_t index, const std::string& key, int32_t weight, int32_t group);
    // Starts, once per process, the bridge of each network with a positive interstitial weight.
    void AdEnableInit();
    void PrintBannerValue() const;
    void PrintInterValue() const;

    const std::array<VersionAd, AD_NUM>& GetCurrentBanners() const { return banners_amount; }
    const std::array<VersionAd, AD_NUM>& VideoVersionAds() const { return ad_videos; }
    const std::array<VersionAd, AD_NUM>& InterVersionAds() const { return inters_amount; }

    std::array<VersionAd, AD_NUM> banners_amount;
    std::array<VersionAd, AD_NUM> inters_amount;
    std::array<VersionAd, AD_NUM> ad_videos;
    std::string currInterName = "0";
    VornikEvent adShowStarted;
    VornikEvent adShowFinished;

    // When false the banner schedule's automatic shows are skipped.
    static bool& bannerAutoShow();

private:
    static void SetRow(std::array<VersionAd, AD_NUM>& table, int32_t index, const std::string& key,
                       int32_t weight, int32_t group);
    static void ApplyList(std::array<VersionAd, AD_NUM>& table,
                          const std::vector<VersionAd>& entries);
    static void StartBridge(int32_t index);
    static std::string WeightLine(const char* title, const std::array<VersionAd, AD_NUM>& table);
};

}  // namespace VornikLib
