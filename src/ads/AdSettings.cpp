/*
 * Provides the one process-wide AdSettings object through eng::ProcessInstance.
 */
#include "ads/AdSettings.h"

#include "engine/core/Instances.h"

namespace VornikLib {

AdSettings& AdSettings::instance() { return eng::ProcessInstance<AdSettings>::get(); }

}  // namespace VornikLib
