#pragma once
// An in-engine Admob ad holder for one priority tier; it never reports anything loaded.
#include <optional>
#include <string>

namespace VornikLib {

class AdmobAds {
public:
    explicit AdmobAds(std::string name = "") : adName(std::move(name)) {}

    bool IsInsterstitialReady() const { return false; }
    bool IsVideoReady() const { return false; }
    bool IsBannerReady() const { return false; }
    std::optional<std::string> AdapterInterName() const { return std::nullopt; }
    std::optional<std::string> AdapterVideoName() const { return std::nullopt; }
    void Init() {}
    void AdmobVideoSetup() {}
    void ShowBanner() {}
    void HideBanner() {}
    void LoadInterstitial() {}
    void ShowInterstitial() {}
    void BannerInit() {}
    void BannerPreLoad() {}
    void LoadVideo() {}
    void ShowVideo() {}

    std::string adName;
};

}  // namespace VornikLib
