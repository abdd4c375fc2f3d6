/*
 * Runs one download as a routine: StartDownload checks the address and the file name, then
 * Transfer waits for the answer, saves the body and reports through the callback.
 */
#include "config/DataDownload.h"

#include "config/ConfigFetch.h"
#include "config/ServiceSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/DataSave.h"

namespace VornikLib {

bool DataDownload::StartDownload(const std::string& url, const std::string& saveName,
                                 DownloadCallback callback, std::any info) {
    if (url.empty()) {
        eng::Log::error("--download " + saveName + " failed: no address");
        return false;
    }
    if (DataSave::PathOf(saveName).empty()) return false;
    startRoutine(Transfer(url, saveName, std::move(callback), std::move(info)));
    return true;
}

// The arguments are taken by value because the routine can still be waiting after StartDownload
// has returned.
eng::Routine DataDownload::Transfer(std::string url, std::string saveName,
                                    DownloadCallback callback, std::any info) {
    PendingFetch fetch = ConfigFetch::Start(ServiceSettings::instance().request(url, true));
    while (!fetch.ready()) co_await eng::nextFrame();
    const eng::HttpResponse& response = fetch.response();
    if (response.ok) {
        eng::Log::info("--download " + saveName + " completed!");
        succeeded_ = DataSave::SaveDataToLocal(saveName, response.body);
        // A failed save skips the callback too; succeeded_ is already set when the callback runs.
        if (succeeded_ && callback) callback(info);
    } else {
        eng::Log::error("--download " + saveName + " failed: " + response.error);
    }
    // Reached after success and failure alike, so the scene object goes away either way.
    eng::Engine::get().destroy(gameObject());
}

}  // namespace VornikLib
