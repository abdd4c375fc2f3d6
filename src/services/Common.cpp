/*
 * Answers small questions for the other services: the device language, where an object sits in the
 * scene tree, and whether the advert channel is a strict one.
 */
#include "services/Common.h"

#include "ads/AdBridge.h"
#include "config/Configuration.h"
#include "engine/core/DeviceLanguage.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"

namespace VornikLib {

Common& Common::instance() { return eng::ProcessInstance<Common>::get(); }

bool Common::isChineseLanguge() const {
    return eng::DeviceLanguage::displayLanguage() == "Chinese";
}

eng::GameObject* Common::FindObject(const std::string& parentName, const std::string& name) {
    if (!eng::Engine::exists()) return nullptr;
    // A name that is not found arrives as a null parent, which the other overload accepts.
    return FindObject(eng::Engine::get().find(parentName), name);
}

eng::GameObject* Common::FindObject(eng::GameObject* parent, const std::string& name) {
    if (!parent || parent->isDestroyed()) return nullptr;
    if (parent->name == name) return parent;
    // Each child's whole subtree is searched before its next sibling, so a deep match under the
    // first child wins over the second child itself.
    for (eng::Transform* child : parent->transform().children())
        if (eng::GameObject* found = FindObject(&child->gameObject(), name)) return found;
    return nullptr;
}

bool Common::IsAdsStrict() {
    return AdBridge::instance().GetChannel() == Configuration::CHANNEL_HUAWEI;
}

}  // namespace VornikLib
