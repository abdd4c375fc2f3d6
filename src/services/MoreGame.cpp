/*
 * Picks the destination of the more-games link from the advert bridge's channel, read anew on each
 * press, and passes banner requests to the adverts manager.
 */
#include "services/MoreGame.h"

#include "ads/AdBridge.h"
#include "ads/AdsManager.h"
#include "config/Configuration.h"
#include "config/ServiceSettings.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "services/UrlOpener.h"

namespace VornikLib {

void MoreGame::MoreGameLink() {
    const std::string channel = AdBridge::instance().GetChannel();
    const ServiceSettings& settings = ServiceSettings::instance();
    if (channel == Configuration::CHANNEL_GOOGLEPLAY) {
        eng::Log::info("--open google play market");
        UrlOpener::Open(settings.developerPage, "developer page");
    } else if (channel == Configuration::CHANNEL_OPPO) {
        // This branch uses no address from the settings; the host decides what to open.
        eng::HostBridge::current().call("JumpAppStore");
    } else {
        // Also taken when the channel is empty or unknown.
        UrlOpener::Open(settings.makerWebSite, "web site");
    }
}

void MoreGame::ShowBanner() { AdsManager::instance().ShowADBanner(BOTTOM_Y_0); }

}  // namespace VornikLib
