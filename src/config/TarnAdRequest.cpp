/*
 * Fetches the ad distribution from the configuration server and hands it to AdsManager. Request
 * builds the address, waits frame by frame, turns the response into text through
 * DownloadHandlerJson and passes it to ApplyBody, which parses the body before it stores or
 * applies anything. The test variant uses another address and can show its outcome as a tip.
 */
#include "config/TarnAdRequest.h"

#include "ads/AdsManager.h"
#include "config/ConfigDocument.h"
#include "config/ConfigFetch.h"
#include "config/DownloadHandlerJson.h"
#include "config/ServiceSettings.h"
#include "engine/core/Handle.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "widgets/TipPopup.h"

namespace VornikLib {

namespace {

eng::Handle<TarnAdRequest>& current() { return eng::processHandle<TarnAdRequest>(); }

void showTip(const std::string& text) {
    if (TipPopup* tip = TipPopup::instance()) tip->PopTip(text);
}

}  // namespace

TarnAdRequest* TarnAdRequest::instance() { return current().get(); }

void TarnAdRequest::start() { current() = handle<TarnAdRequest>(); }

eng::Routine TarnAdRequest::GetRequest() { return Request(false); }

eng::Routine TarnAdRequest::GetTestRequest() { return Request(true); }

bool TarnAdRequest::ApplyBody(const std::string& body) {
    std::string wrapped = ConfigDocument::WrapAdDistribution(body);
    eng::Log::info(ConfigFetch::ForLog(wrapped));
    std::string why;
    auto items = ConfigDocument::ReadAdDistribution(body, &why);
    // Leaving before both writes keeps the stored text and the values in AdsManager as they were.
    if (!items) {
        eng::Log::error("tarn request error distribution body rejected, nothing applied: " + why);
        return false;
    }
    // The wrapped form is stored because objects joined by commas are not a JSON document:
    // {"a":1},{"a":2} becomes {"Items":[{"a":1},{"a":2}]}.
    eng::PrefStore::instance().setString(AdsManager::AD_DIST_SAVE, wrapped);
    AdsManager::instance().SetAdValue(*items);
    return true;
}

eng::Routine TarnAdRequest::Request(bool test) {
    std::string why;
    std::string url = ConfigFetch::ServerUrl(ConfigFetch::AdDistributionPath(test), &why);
    if (test) eng::Log::info("--url tarn request " + url);
    if (url.empty()) {
        ConfigFetch::LogNoServer(why);
        // ResetAD sets adTestGet when the diagnostics come on while adTestOpen is set.
        if (test && adTestGet) showTip("fail");
        co_return;
    }
    PendingFetch fetch = ConfigFetch::Start(ServiceSettings::instance().request(url));
    while (!fetch.ready()) co_await eng::nextFrame();
    const eng::HttpResponse& response = fetch.response();
    bool applied = false;
    if (!response.ok) {
        eng::Log::error("tarn request error " + response.error);
    } else {
        eng::Log::info("tarn request success");
        applied = ApplyBody(DownloadHandlerJson::GetContent(response));
    }
    // A transfer that succeeded but whose body was rejected also shows "fail".
    if (test && adTestGet) showTip(applied ? "success" : "fail");
}

}  // namespace VornikLib
