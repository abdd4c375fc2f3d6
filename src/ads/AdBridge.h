#pragma once
// The process-wide link to the host's non-advertising calls (channel, dialogs, vibration,
// store screens), the per-network enable flags and the advert-on-screen lock.
#include <array>
#include <cstdint>
#include <string>

#include "ads/AdType.h"

namespace VornikLib {

class AdBridge {
public:
    // The package's build number (versionCode) of this build.
    static constexpr int32_t BUILD_NUMBER = 1;

    static AdBridge& instance();

    void SetAdEnable(int32_t index, int32_t value);
    int32_t IsAdEnable(int32_t index) const;

    void LockAding();
    void UnlockAding();
    bool IsAding() const;

    // The store channel key ("huawei", "oppo", "desktop", ...).
    std::string GetChannel() const;
    std::string GetBuildNumber() const;
    bool IsSDKEnable() const;
    bool IsOpenedDailogFront() const;
    bool IsFastClick() const;

    void DemoTimeOut();
    void UnderageTimeOut(int32_t reason);
    void ShowLeftTimeDialog(int32_t minutes);
    void ShowAntiAddiAuth();

    void ShowUserAgreement();
    void ShowPrivacyPolicy();
    void ShowFeedback();
    void JumpAppStore();
    // One short vibration; the style is not used on this platform.
    void ImpactFeedBack(int32_t style);

    void SetInterLoadPriority(int32_t priority);
    void SetVideoLoadPriority(int32_t priority);

    // Platform queries with fixed answers here.
    bool isChineseLanguge() const { return true; }
    int32_t DeviceBannerSizeWidth() const { return 0; }
    int32_t DeviceBannerPositionY() const { return 0; }
    bool isIphoneXDevice() const { return false; }
    float GetScreenScale() const { return 2.0f; }
    int32_t GetTestAdVideo() const { return 7; }
    int32_t GetTestAdInter() const { return -1; }
    void IOSMoreGameCheck() {}
    void RequestReview() {}
    void DialogBox(const std::string&, const std::string&) {}
    void SetMoreGameLanguage(int32_t) {}

    std::array<int32_t, AD_NUM> adEnableAndroid{};
};

}  // namespace VornikLib
