// The bridges' process-wide instances and their few out-of-line operations.
#include "ads/AdBridge.h"
#include "ads/AdmobBridge.h"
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

// Each accessor returns the object eng::ProcessInstance holds for its type, so callers share one
// bridge and its state instead of building their own.
AdmobBridge& AdmobBridge::instance() { return eng::ProcessInstance<AdmobBridge>::get(); }
ChartboostBridge& ChartboostBridge::instance() {
    return eng::ProcessInstance<ChartboostBridge>::get();
}
ApplovinBridge& ApplovinBridge::instance() { return eng::ProcessInstance<ApplovinBridge>::get(); }
IronsrcBridge& IronsrcBridge::instance() { return eng::ProcessInstance<IronsrcBridge>::get(); }
VungleBridge& VungleBridge::instance() { return eng::ProcessInstance<VungleBridge>::get(); }
UnityAdsBridge& UnityAdsBridge::instance() { return eng::ProcessInstance<UnityAdsBridge>::get(); }
FBAudienceBridge& FBAudienceBridge::instance() {
    return eng::ProcessInstance<FBAudienceBridge>::get();
}
BytedanceBridge& BytedanceBridge::instance() {
    return eng::ProcessInstance<BytedanceBridge>::get();
}
UPLTVBridge& UPLTVBridge::instance() { return eng::ProcessInstance<UPLTVBridge>::get(); }
CompetitorBridge& CompetitorBridge::instance() {
    return eng::ProcessInstance<CompetitorBridge>::get();
}

// The only effect is AdBridge's LockAding, taken while Disable() is false; no host method is
// called from here.
void ApplovinBridge::InterShow() {
    if (!Disable()) AdBridge::instance().LockAding();
}

// Takes the same lock as InterShow under the same condition, so AdBridge sees no difference
// between the two requests.
void ApplovinBridge::ShowVideo() {
    if (!Disable()) AdBridge::instance().LockAding();
}

// Disable() compares the enable flag with 0 exactly, so a flag of 1 or another non-zero value logs
// the line and 0 leaves the call silent.
void UnityAdsBridge::Init() {
    if (!Disable()) eng::Log::info("--unity ads init!");
}

}  // namespace VornikLib
