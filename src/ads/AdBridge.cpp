/*
 * Forwards game requests to the current host by call name and converts the replies to plain types.
 * The advert lock is kept by Ading and the load priorities by CompetitorSetup, so the only state
 * held here is the per-network enable array.
 */
#include "ads/AdBridge.h"

#include "ads/Ading.h"
#include "ads/CompetitorSetup.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"

namespace VornikLib {

namespace {
// Looked up on every call, not cached, so a host installed later through HostBridge is the one
// that answers.
eng::HostBridge& host() { return eng::HostBridge::current(); }
// Accepts 0 to AD_NUM - 1, that is 0 to 10; AD_NONE (-1) and AD_NUM itself fail. Both array
// accesses rely on this check before their cast to size_t.
bool validIndex(int32_t index) { return index >= 0 && index < AD_NUM; }
}  // namespace

AdBridge& AdBridge::instance() { return eng::ProcessInstance<AdBridge>::get(); }

void AdBridge::SetAdEnable(int32_t index, int32_t value) {
    if (!validIndex(index)) {
        eng::Log::warning("--ad enable: no network with index " + std::to_string(index));
        return;
    }
    adEnableAndroid[static_cast<size_t>(index)] = value;
}

// An index out of range reads as 0, the same as a network whose flag was never set, and unlike the
// setter it logs nothing.
int32_t AdBridge::IsAdEnable(int32_t index) const {
    return validIndex(index) ? adEnableAndroid[static_cast<size_t>(index)] : 0;
}

void AdBridge::LockAding() { Ading::instance().Lock(); }
void AdBridge::UnlockAding() { Ading::instance().Unlock(); }
bool AdBridge::IsAding() const { return Ading::instance().ading; }

std::string AdBridge::GetChannel() const { return eng::hostString(host().call("getChannelName")); }

std::string AdBridge::GetBuildNumber() const { return std::to_string(BUILD_NUMBER); }

bool AdBridge::IsSDKEnable() const { return eng::hostBool(host().call("isSDKEnable")); }
bool AdBridge::IsOpenedDailogFront() const {
    return eng::hostBool(host().call("hasOpenedDialogs"));
}
bool AdBridge::IsFastClick() const { return eng::hostBool(host().call("isFastClick")); }

void AdBridge::DemoTimeOut() { host().call("demoTimeOut"); }
void AdBridge::UnderageTimeOut(int32_t reason) { host().call("underageTimeOut", {reason}); }
void AdBridge::ShowLeftTimeDialog(int32_t minutes) { host().call("showLeftTimeDialog", {minutes}); }
void AdBridge::ShowAntiAddiAuth() { host().call("doGetVerifiedInfo"); }

void AdBridge::ShowUserAgreement() { host().call("clickRules"); }
void AdBridge::ShowPrivacyPolicy() { host().call("clickPrivacy"); }
void AdBridge::ShowFeedback() { host().call("clickFeedback"); }
void AdBridge::JumpAppStore() { host().call("JumpAppStore"); }

// The style parameter is left unnamed because every style sends the same call. The explicit
// int64_t and int32_t fix the argument types the host receives.
void AdBridge::ImpactFeedBack(int32_t) {
    host().call("StartShock", {std::vector<int64_t>{1, 20}, int32_t{-1}});
}

void AdBridge::SetInterLoadPriority(int32_t priority) {
    CompetitorSetup::SetInterLoadPriority(priority);
}
void AdBridge::SetVideoLoadPriority(int32_t priority) {
    CompetitorSetup::SetVideoLoadPriority(priority);
}

}  // namespace VornikLib
