/*
 * Maps a network index to its enumerator name.
 */
#include "ads/AdType.h"

namespace VornikLib {

const std::string& AdTypeName(int32_t type) {
    // Order must follow AdType: 8 gives "AD_BYTEDANCE". Static storage keeps the returned
    // references valid.
    static const std::array<std::string, AD_NUM> names = {
        "AD_GDT",   "AD_ADMOB",    "AD_CHARTBOOST", "AD_APPLOVIN", "AD_IRONSRC",   "AD_VUNGLE",
        "AD_UNITY", "AD_FACEBOOK", "AD_BYTEDANCE",  "AD_UPLTV",    "AD_COMPETITOR"};
    static const std::string none = "AD_NONE";
    if (type < 0 || type >= AD_NUM) return none;
    return names[static_cast<size_t>(type)];
}

}  // namespace VornikLib
