/*
 * Reaches for the ads manager in awake, so it exists before start requests the banner.
 */
#include "ads/BannerShow.h"

#include "ads/AdsManager.h"

namespace VornikLib {

void BannerShow::awake() { AdsManager::instance(); }

void BannerShow::start() { AdsManager::instance().ShowADBanner(BOTTOM_Y_0); }

}  // namespace VornikLib
