/*
 * Claims the single-instance slot in awake, where Instance reads it back, and forwards the
 * preloads: interstitials to AdsManager, videos to VideoAD's static call.
 */
#include "ads/VornikDontDestroy.h"

#include "ads/AdsManager.h"
#include "ads/VideoAD.h"
#include "engine/core/SingleInstance.h"

namespace VornikLib {

VornikDontDestroy* VornikDontDestroy::Instance() {
    return eng::SingleInstance<VornikDontDestroy>::instance();
}

void VornikDontDestroy::awake() { eng::SingleInstance<VornikDontDestroy>::claim(*this); }

void VornikDontDestroy::PreLoadInter() { AdsManager::instance().PreLoadInter(); }

void VornikDontDestroy::PreLoadVideo() { VideoAD::PreLoadVideo(); }

}  // namespace VornikLib
