#pragma once
// Compiled-in defaults of the service library and the process-wide settings the remote
// configuration overrides (TarnConfigRequest::ProcessItemData). One instance per process,
// reset between tests with every other single instance.
//
// What the advertising side reads from here:
//   InterShowPeriod                     seconds between interstitials ("InterPeriod")
//   HuaweiAdsReqTimes                   load cap per cycle on the "huawei" channel
//   adEnableAdnroid / adEnableiOS       per-network enable defaults (InitDefaultAdEnable)
//   AntiEnable, RealNameEnable          the play-time limit switches
//   logColor                            colour of the diagnostic status line
//   CHANNEL_* and CHANNEL_PREFIXES      the store channel keys compared with the host's key
// Set elsewhere by the same configuration: the splash switch
// (TarnConfigRequest::results().SplashFetch), the refill periods ("AdTimer_P1".."P4" into
// AdRequestTimer::state()), the diagnostics and ad test switches (Common::instance()).
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace VornikLib {

class Configuration {
public:
    static constexpr int kNetworkCount = 11;  // AD_NUM

    // The single configuration of this process, created on first use.
    static Configuration& instance();
    Configuration();

    // ---- constants
    // The share texts; the store page address is appended to them (SocialShare).
    static inline const std::string SHARE_DESCRIPTION_CN =
        "《Tessarine》 — 试试您能拼接出多少个图案！";
    static inline const std::string SHARE_DESCRIPTION_EN =
        "Tessarine” — How many shapes can you fill?";
    static inline const std::string APP_NAME = "orlune";
    static inline const std::string CHANNEL = "androidcn";
    static inline const std::string NO_ADS_TIP_CHANNEL = "huawei";
    static constexpr int32_t AD_BANNER_VERSION = 3;
    static constexpr int32_t AD_INTER_VERSION = 3;
    static constexpr int32_t AD_VIDEO_VERSION = 3;
    static constexpr int32_t AD_BANNER_VERSION_CN = 3;
    static constexpr int32_t AD_INTER_VERSION_CN = 3;
    static constexpr int32_t AD_VIDEO_VERSION_CN = 3;
    static inline const std::string BUNDLE_ID = "com.quellar.orlune";
    // The application's version as players see it (event values, the diagnostic line).
    static inline const std::string APP_VERSION = "1.0.0";
    static inline const std::string APP_ID = "";

    // Store channel keys as the host reports them (getChannelName).
    static inline const std::string CHANNEL_HUAWEI = "huawei";
    static inline const std::string CHANNEL_OPPO = "oppo";
    static inline const std::string CHANNEL_VIVO = "vivo";
    static inline const std::string CHANNEL_XIAOMI = "xiaomi";
    static inline const std::string CHANNEL_GOOGLEPLAY = "googleplay";
    static inline const std::string CHANNEL_COPYRIGHT = "copyright";
    // Channels whose configuration keys carry the channel as a prefix ("vivo_anti").
    static inline const std::array<std::string, 4> CHANNEL_PREFIXES = {"oppo", "vivo", "huawei",
                                                                       "xiaomi"};

    // ---- pacing and refill (advertising)
    float InterShowPeriod = 90;
    std::string AFFirstInterTimingName = "MainStart";
    int32_t HuaweiAdsReqTimes = 3;
    std::array<int32_t, kNetworkCount> adEnableiOS{};
    std::array<int32_t, kNetworkCount> adEnableAdnroid{};

    // ---- kept for the configuration documents; nothing here reads them
    int32_t TrackEventVersion = 0;
    int32_t TouTiao_Inter = 1;
    int32_t TouTiao_Video = 1;
    int32_t TouTiao_DrawType = 0;

    // ---- diagnostics
    eng::Color logColor{0, 1, 0, 1};

    // ---- play-time limits (minutes; hours for the period)
    int32_t UnauthAntiTime = 60;
    int32_t AuthAntiTime = 90;
    int32_t AuthAntiTimeWeekend = 180;
    int32_t AntiPeriodT1 = 8;
    int32_t AntiPeriodT2 = 22;
    bool AntiEnable = false;
    bool RealNameEnable = false;

    // ---- leaderboard (a setting of data/Config/Services.json)
    std::array<std::string, 1> LEADERBOARD_ID;

    // Copies adEnableAdnroid into the ad bridge's per-network flags (start-up).
    void InitDefaultAdEnable();

    // Compiled-in defaults of the play-time limits, written to the preference store when the
    // keys are missing.
    static constexpr int32_t kDefaultUnauthAntiTime = 60;
    static constexpr int32_t kDefaultAuthAntiTime = 90;
    static constexpr int32_t kDefaultAuthAntiTimeWeekend = 180;
    static constexpr int32_t kDefaultAntiPeriodT1 = 8;
    static constexpr int32_t kDefaultAntiPeriodT2 = 22;
};

}  // namespace VornikLib
