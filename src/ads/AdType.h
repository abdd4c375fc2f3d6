#pragma once
// Ad network indices and the small enumerations of the advertising interfaces.
#include <array>
#include <cstdint>
#include <string>

namespace VornikLib {

// The value is the network index passed to the host everywhere.
enum AdType : int32_t {
    AD_NONE = -1,
    AD_GDT = 0,
    AD_ADMOB = 1,
    AD_CHARTBOOST = 2,
    AD_APPLOVIN = 3,
    AD_IRONSRC = 4,
    AD_VUNGLE = 5,
    AD_UNITY = 6,
    AD_FACEBOOK = 7,
    AD_BYTEDANCE = 8,
    AD_UPLTV = 9,
    AD_COMPETITOR = 10,
    AD_NUM = 11,
};

// Network keys in index order: a key's position is its AdType value.
inline const std::array<std::string, AD_NUM> AD_NAME = {
    "gdt",   "admob",    "chartboost", "applovin", "ironsrc",   "vungle",
    "unity", "facebook", "bytedance",  "upltv",    "competitor"};

// The enumerator's own name ("AD_ADMOB"); "AD_NONE" for anything out of range.
const std::string& AdTypeName(int32_t type);

enum BannerAlign : int32_t { BOTTOM_Y_0 = 0, BOTTOM_Y_15 = 1 };
enum Platform : int32_t { IOS = 0, ANDROID = 1 };
enum GenAdType : int32_t { GEN_IOS_CN = 0, GEN_IOS_EN = 1, GEN_ANDROID = 2 };

// Priority levels the unit-code settings are named after.
enum AdLv : int32_t { SUP = 1, HIG = 2, MID = 3, LOW = 4 };

}  // namespace VornikLib
