#include "ads/Ading.h"

#include "engine/core/Instances.h"

namespace VornikLib {

Ading& Ading::instance() { return eng::ProcessInstance<Ading>::get(); }

}  // namespace VornikLib
