#pragma once
// The share offered by the settings screen: the game's share text in the device language
// followed directly by the store page address.
#include <string>

#include "engine/core/Component.h"

namespace VornikLib {

class SocialShare : public eng::Component {
public:
    static SocialShare* instance();
    void awake() override;
    static void Share();
    static void SendShareMsg(const std::string& text, const std::string& url);
    // The text Share() sends.
    static std::string ShareText();
};

}  // namespace VornikLib
