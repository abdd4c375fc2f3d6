#include "config/Configuration.h"

#include "config/ServiceSettings.h"
#include "engine/core/Instances.h"

namespace VornikLib {

Configuration& Configuration::instance() { return eng::ProcessInstance<Configuration>::get(); }

Configuration::Configuration() { LEADERBOARD_ID[0] = ServiceSettings::instance().leaderboardId; }

}  // namespace VornikLib
