/*
 * Bridges sharing to the host in both directions. A request goes out through share once the host
 * confirms support, and the host's later word on the outcome enters at OnResult, which logs it and
 * shows a tip.
 */
#include "services/SharePlugin.h"

#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "services/Common.h"
#include "widgets/TipPopup.h"

namespace VornikLib {

bool SharePlugin::Available() {
    return eng::hostBool(eng::HostBridge::current().call("isShareAvailable"));
}

// True means the request was handed to the host, not that the player shared; the outcome comes
// separately.
bool SharePlugin::share(const std::string& title, const std::string& subject,
                        const std::string& text) {
    if (!Available()) {
        eng::Log::warning("sharePluginClass is null: nothing shared");
        return false;
    }
    eng::HostBridge::current().call("share", {title, subject, text});
    return true;
}

std::string SharePlugin::ResultTip(const std::string& result, bool chinese) {
    if (result == "shared") return chinese ? "感谢分享！" : "Thanks for sharing!";
    if (result == "copied") return chinese ? "已复制到剪贴板" : "Copied to the clipboard";
    if (result == "cancelled") return chinese ? "已取消分享" : "Not shared";
    // Any other word lands here, including an empty one, which OnResult logs as "failed".
    return chinese ? "分享失败" : "Could not share";
}

void SharePlugin::OnResult(const std::string& result) {
    eng::Log::info("--share " + (result.empty() ? std::string("failed") : result));
    // With no tip object in the process the result is only logged.
    if (TipPopup* tip = TipPopup::instance())
        tip->PopTip(ResultTip(result, Common::instance().isChineseLanguge()));
}

}  // namespace VornikLib
