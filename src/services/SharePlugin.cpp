#include "services/SharePlugin.h"

#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"

namespace VornikLib {

bool SharePlugin::Available() {
    return eng::hostBool(eng::HostBridge::current().call("isShareAvailable"));
}

bool SharePlugin::share(const std::string& title, const std::string& subject,
                        const std::string& text) {
    if (!Available()) {
        eng::Log::warning("sharePluginClass is null: nothing shared");
        return false;
    }
    eng::HostBridge::current().call("share", {title, subject, text});
    return true;
}

}  // namespace VornikLib
