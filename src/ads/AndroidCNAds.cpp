#include "ads/AndroidCNAds.h"

#include <cstdint>

#include "engine/core/Instances.h"
#include "engine/host/HostBridge.h"

namespace VornikLib {

namespace {
// The current host is looked up on every call: the platform may replace it at any time.
eng::HostValue callHost(const char* method) {
    return eng::HostBridge::current().call(method, {int32_t{0}});
}
}  // namespace

AndroidCNAds& AndroidCNAds::instance() { return eng::ProcessInstance<AndroidCNAds>::get(); }

bool AndroidCNAds::BannerReady() { return eng::hostBool(callHost("isBannerReady")); }
void AndroidCNAds::ShowBanner() { callHost("showBanner"); }
bool AndroidCNAds::InterReady() { return eng::hostBool(callHost("isInterReady")); }
void AndroidCNAds::InterShow() { callHost("showInter"); }
void AndroidCNAds::InterPreLoad() { callHost("loadInter"); }
bool AndroidCNAds::VideoReady() { return eng::hostBool(callHost("isVideoReady")); }
void AndroidCNAds::ShowVideo() { callHost("showVideo"); }
void AndroidCNAds::VideoPreLoad() { callHost("loadVideo"); }

}  // namespace VornikLib
