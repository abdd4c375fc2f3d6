/*
 * Runs the list's downloads and icon loads as routines that wait over frames instead of blocking.
 * Each StartDownload checks the file name and starts its Transfer, which fetches or reads the
 * bytes, stores or decodes them, runs the handler on success and finally destroys its own scene
 * object. A downloaded icon is saved under a name that the loader can later read back through the
 * same DataSave path rule.
 */
#include "services/MoreGameTransfers.h"

#include "config/ConfigFetch.h"
#include "config/ServiceSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/PngCodec.h"
#include "services/DataSave.h"

namespace VornikLib {

namespace {

// Gives null when the bytes do not decode; the source text is passed along to the decoder. The
// image is shared because a row may keep it after the transfer has ended.
std::shared_ptr<eng::Image> decodeIcon(const std::string& bytes, const std::string& source) {
    auto image =
        eng::PngCodec::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), source);
    return image ? std::make_shared<eng::Image>(std::move(*image)) : nullptr;
}

// An empty path is how DataSave turns a name down.
bool refused(const std::string& saveName) { return DataSave::PathOf(saveName).empty(); }

// Destroys the whole object and not just the component, so a transfer must not share its object
// with anything that should live on.
void done(eng::Component& c) { eng::Engine::get().destroy(c.gameObject()); }

}  // namespace

// On false no routine starts, so the handler never runs and the object is not destroyed here; the
// caller still has it.
bool MoreGameConfigDownload::StartDownload(const std::string& url, const std::string& saveName,
                                           WebDownloadCallback callback) {
    if (refused(saveName)) return false;
    startRoutine(Transfer(url, saveName, std::move(callback)));
    return true;
}

// The parameters are taken by value because the routine outlives the call to StartDownload, and
// references to the caller's strings would dangle after the first wait.
eng::Routine MoreGameConfigDownload::Transfer(std::string url, std::string saveName,
                                              WebDownloadCallback callback) {
    PendingFetch fetch = ConfigFetch::Start(ServiceSettings::instance().request(url));
    while (!fetch.ready()) co_await eng::nextFrame();
    // Refers into fetch, which lives in the routine's frame until the end.
    const eng::HttpResponse& r = fetch.response();
    if (!r.ok) {
        eng::Log::error("--download " + saveName + " failed: " + r.error);
    } else {
        eng::Log::info("--download " + saveName + " completed!");
        // The file is saved before the handler runs, so the handler can read it. An empty body
        // leaves an earlier file alone, yet the handler still runs.
        if (!r.body.empty()) DataSave::SaveJsonToLocal(saveName, r.body);
        if (callback) callback(std::any());
    }
    done(*this);
}

bool MoreGameImageDownload::StartDownload(const std::string& url, const std::string& saveName,
                                          WebDownloadCallback callback,
                                          std::shared_ptr<MoreGameCellInfo> cellInfo) {
    if (refused(saveName)) return false;
    startRoutine(Transfer(url, saveName, std::move(callback), std::move(cellInfo)));
    return true;
}

eng::Routine MoreGameImageDownload::Transfer(std::string url, std::string saveName,
                                             WebDownloadCallback callback,
                                             std::shared_ptr<MoreGameCellInfo> cellInfo) {
    PendingFetch fetch = ConfigFetch::Start(ServiceSettings::instance().request(url, true));
    while (!fetch.ready()) co_await eng::nextFrame();
    const eng::HttpResponse& r = fetch.response();
    // A failed request and an undecodable picture both skip the handler, but only the failed
    // request is logged here.
    if (!r.ok) {
        eng::Log::error("--download " + saveName + " failed: " + r.error);
    } else if (auto icon = decodeIcon(r.body, url)) {
        eng::Log::info("--download " + saveName + " completed!");
        // The icon is set before the handler runs, so the handler finds the row complete.
        if (cellInfo) cellInfo->tex = icon;
        // Stores the received bytes as they came, and only after they have decoded, so a body that
        // is no picture does not replace a saved icon.
        DataSave::SaveDataToLocal(saveName, r.body);
        // The result holds a std::shared_ptr<MoreGameCellInfo>, and a handler must cast to exactly
        // that type. With no row it holds a null pointer, not an empty std::any.
        if (callback) callback(cellInfo);
    }
    done(*this);
}

bool MoreGameImageLoader::StartDownload(const std::string& fileName, WebDownloadCallback callback,
                                        std::shared_ptr<MoreGameCellInfo> cellInfo) {
    // The path is resolved once here and handed to the routine, which no longer needs the plain
    // name.
    std::string path = DataSave::PathOf(fileName);
    if (path.empty()) return false;
    startRoutine(Transfer(path, std::move(callback), std::move(cellInfo)));
    return true;
}

eng::Routine MoreGameImageLoader::Transfer(std::string path, WebDownloadCallback callback,
                                           std::shared_ptr<MoreGameCellInfo> cellInfo) {
    // The file is read on the frame after the request, like a transfer.
    co_await eng::nextFrame();
    std::string error;
    auto bytes = eng::readFile(path, &error);
    if (!bytes) {
        eng::Log::error("Could not read " + path + ": " + error);
    } else if (auto icon = decodeIcon(*bytes, path)) {
        if (cellInfo) cellInfo->tex = icon;
        if (callback) callback(cellInfo);
    }
    // Reached after success and failure alike, and last, since the component is given up here.
    done(*this);
}

}  // namespace VornikLib
