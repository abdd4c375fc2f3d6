/*
 * Builds the addresses of the configuration server's requests and starts the GET behind a
 * PendingFetch. A caller passes a path to ServerUrl and, when the result is empty, hands the
 * reason to LogNoServer instead of starting a transfer. Otherwise it starts the request and polls
 * ready() before it reads the response. The client's callback and the waiting routine meet in one
 * shared answer slot.
 */
#include "config/ConfigFetch.h"

#include "ads/AdBridge.h"
#include "config/Configuration.h"
#include "config/ServiceSettings.h"
#include "engine/core/Log.h"
#include "engine/io/HttpService.h"

namespace VornikLib {

namespace {
constexpr size_t kLogLimit = 4096;
}

PendingFetch ConfigFetch::Start(eng::HttpRequest request) {
    PendingFetch pending;
    // The lambda holds its own shared_ptr to the slot, so the slot outlives a PendingFetch
    // destroyed before the answer comes.
    eng::HttpService::client().get(
        std::move(request),
        [answer = pending.answer_](const eng::HttpResponse& r) { *answer = r; });
    return pending;
}

std::string ConfigFetch::ServerUrl(const std::string& path, std::string* why) {
    const std::string& base = ServiceSettings::instance().configServer;
    if (base.empty()) {
        if (why) *why = "no configuration server is set";
        return "";
    }
    if (!ServiceSettings::IsAllowedServer(base)) {
        if (why) *why = "the configuration server must be an https address: " + base;
        return "";
    }
    return ServiceSettings::Join(base, path);
}

// Tells an unset server from a refused one by looking at the setting again, not by the text of the
// reason.
void ConfigFetch::LogNoServer(const std::string& why) {
    // A build without a server (the desktop game) simply keeps the defaults; a server that is
    // set but refused is a real misconfiguration.
    if (ServiceSettings::instance().configServer.empty())
        eng::Log::warning("tarn request error " + why);
    else
        eng::Log::error("tarn request error " + why);
}

std::string ConfigFetch::ConfigPath(bool test) {
    const std::string group = AdBridge::instance().GetChannel() == Configuration::CHANNEL_COPYRIGHT
                                  ? Configuration::CHANNEL_COPYRIGHT
                                  : Configuration::CHANNEL;
    return std::string(test ? "/client/configtestitem/" : "/client/configitem/") +
           Configuration::APP_NAME + "/" + group;
}

std::string ConfigFetch::AdDistributionPath(bool test) {
    if (test)
        return "/client/versionitemTest/" + Configuration::APP_NAME + "/" + Configuration::CHANNEL;
    return "/client/versionitem/v2/" + Configuration::APP_NAME + "/" + Configuration::CHANNEL +
           "/" + std::to_string(Configuration::AD_BANNER_VERSION) + "-" +
           std::to_string(Configuration::AD_INTER_VERSION) + "-" +
           std::to_string(Configuration::AD_VIDEO_VERSION);
}

std::string ConfigFetch::ForLog(const std::string& text) {
    // A text of 5000 bytes becomes its first 4096 bytes and "... (5000 bytes)".
    if (text.size() <= kLogLimit) return text;
    return text.substr(0, kLogLimit) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace VornikLib
