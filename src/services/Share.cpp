/*
 * Passes share requests to SharePlugin, either with texts from the scene object or with the
 * maker's fixed message. GPShare also records its latest awakened component process-wide, though
 * its share methods are static and need none.
 */
#include "services/Share.h"

#include "config/ServiceSettings.h"
#include "engine/core/Handle.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "services/SharePlugin.h"

namespace VornikLib {

namespace {
eng::Handle<GPShare>& current() { return eng::processHandle<GPShare>(); }
}  // namespace

void Share::start() {
    eng::Log::info(SharePlugin::Available() ? "sharePluginClass is not null"
                                            : "sharePluginClass is null");
}

void Share::CallShare(const std::string& handline, const std::string& subject,
                      const std::string& text) {
    // The start and end lines frame the call whatever its outcome, because the result of share is
    // not used.
    eng::Log::info("share call start");
    SharePlugin::share(handline, subject, text);
    eng::Log::info("share call end");
}

GPShare* GPShare::instance() { return current().get(); }

void GPShare::awake() { current() = handle<GPShare>(); }

void GPShare::ShareToAndroid(const std::string& title, const std::string& msgText) {
    // This route has no subject, so an empty one fills the plug-in's second argument.
    SharePlugin::share(title, "", msgText);
}

void GPShare::OnShare() {
    ShareToAndroid("我的分享！", "快来和我一起玩吧.  " + ServiceSettings::instance().makerWebSite);
}

}  // namespace VornikLib
