#include "services/Common.h"

#include "engine/core/DeviceLanguage.h"
#include "engine/core/Instances.h"

namespace VornikLib {

Common& Common::instance() { return eng::ProcessInstance<Common>::get(); }

bool Common::isChineseLanguge() const { return eng::DeviceLanguage::displayLanguage() == "Chinese"; }

}  // namespace VornikLib
