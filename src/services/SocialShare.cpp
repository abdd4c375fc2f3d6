/*
 * Builds the game's share message and sends it through GPShare under a fixed title. ShareText
 * picks the Chinese or English description by device language, and Share sends what it returns.
 */
#include "services/SocialShare.h"

#include "config/Configuration.h"
#include "config/ServiceSettings.h"
#include "engine/core/Handle.h"
#include "engine/core/Instances.h"
#include "services/Common.h"
#include "services/Share.h"

namespace VornikLib {

namespace {
eng::Handle<SocialShare>& current() { return eng::processHandle<SocialShare>(); }
}  // namespace

SocialShare* SocialShare::instance() { return current().get(); }

void SocialShare::awake() { current() = handle<SocialShare>(); }

std::string SocialShare::ShareText() {
    const std::string& text = Common::instance().isChineseLanguge()
                                  ? Configuration::SHARE_DESCRIPTION_CN
                                  : Configuration::SHARE_DESCRIPTION_EN;
    // Nothing is put between the two parts, so the description must bring its own trailing space
    // or line break.
    return text + ServiceSettings::instance().storePage();
}

void SocialShare::Share() { GPShare::ShareToAndroid("My Share", ShareText()); }

// Text and address are joined just as directly here, so any separator is up to the caller.
void SocialShare::SendShareMsg(const std::string& text, const std::string& url) {
    GPShare::ShareToAndroid("My Share", text + url);
}

}  // namespace VornikLib
