/*
 * Creates the process-wide Configuration and passes its default ad flags to AdBridge.
 */
#include "config/Configuration.h"

#include "ads/AdBridge.h"
#include "config/ServiceSettings.h"
#include "engine/core/Instances.h"

namespace VornikLib {

Configuration& Configuration::instance() { return eng::ProcessInstance<Configuration>::get(); }

// Using ServiceSettings here loads it if needed; the id is copied once, at construction.
Configuration::Configuration() { LEADERBOARD_ID[0] = ServiceSettings::instance().leaderboardId; }

void Configuration::InitDefaultAdEnable() {
    for (int32_t i = 0; i < kNetworkCount; ++i)
        AdBridge::instance().SetAdEnable(i, adEnableAdnroid[static_cast<size_t>(i)]);
}

}  // namespace VornikLib
