/*
 * Turns the local list file into rows for the cross-promotion list. MoreGameConfigCheck makes one
 * row per entry and hands it, with AddMoreGameCell as the callback, to a component that loads or
 * downloads the icon. The callback appends the row to MoreGameDataSource, so rows are listed in
 * callback order and not in file order. A process-wide flag prevents a second pass from adding
 * them again.
 */
#include "services/ConfigDownload.h"

#include <cctype>
#include <memory>

#include "config/ServiceSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "services/Common.h"
#include "services/DataSave.h"
#include "services/MoreGameDataSource.h"
#include "services/MoreGameTransfers.h"

namespace VornikLib {

namespace {
// A type of its own gives the flag its own ProcessInstance.
struct DoneFlag {
    bool value = false;
};
}  // namespace

std::string ConfigDownload::icoUrl() { return ServiceSettings::instance().downloadServer; }

bool& ConfigDownload::isDone() { return eng::ProcessInstance<DoneFlag>::get().value; }

// No separator is inserted, so the base must end with its own. "icon 1.png" is appended as
// "icon%201.png", and a slash would become "%2F".
std::string ConfigDownload::IconAddress(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return icoUrl() + encoded;
}

std::optional<std::vector<MoreGameInfo>> ConfigDownload::GetConfigData(
    const std::string& fileName) {
    auto text = DataSave::LoadJson(fileName);
    if (!text) return std::nullopt;
    std::string why;
    auto list = MoreGameInfo::ReadList(*text, &why);
    if (!list) eng::Log::error("--" + fileName + " not read, no game listed: " + why);
    return list;
}

void ConfigDownload::AddMoreGameCell(const std::any& cellInfo) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a foreign
    // or empty payload is ignored.
    if (auto* row = std::any_cast<std::shared_ptr<MoreGameCellInfo>>(&cellInfo); row && *row)
        MoreGameDataSource::instance().cellList.push_back(*row);
}

void ConfigDownload::MoreGameConfigCheck(const std::any&) {
    if (isDone() || !DataSave::IsFileExists(configFileName)) return;
    auto entries = GetConfigData(configFileName);
    if (!entries) return;
    // Set only once the list has been read, so a missing or malformed file can be tried again by a
    // later call. An empty array counts as read. Entries skipped below are not retried, since the
    // flag is already set.
    isDone() = true;
    const bool chinese = Common::instance().isChineseLanguge();
    const std::string base = icoUrl();
    eng::Engine& engine = eng::Engine::get();
    for (const MoreGameInfo& e : *entries) {
        auto row = std::make_shared<MoreGameCellInfo>();
        row->title = chinese ? e.titlecn : e.titleen;
        row->subTitle = chinese ? e.subtitlecn : e.subtitleen;
        row->appid = e.appid;
        // Both languages use the Chinese icon.
        row->iconName = e.imgcn;
        // A name refused by PathOf drops the row here; otherwise IsFileExists would report false
        // and the name would go on to the download branch.
        if (DataSave::PathOf(e.imgcn).empty()) continue;
        if (DataSave::IsFileExists(e.imgcn)) {
            eng::Log::info(e.imgcn + " exist local");
            engine.createObject("MoreGameImageLoader")
                .addComponent<MoreGameImageLoader>()
                .StartDownload(e.imgcn, AddMoreGameCell, row);
        } else {
            eng::Log::info(e.imgcn + " not exist local");
            // Without a usable server the row is dropped, not listed without its icon.
            if (base.empty() || !ServiceSettings::IsAllowedServer(base)) {
                eng::Log::warning("--icon " + e.imgcn + " not fetched: no usable download server");
                continue;
            }
            engine.createObject("MoreGameImageDownload")
                .addComponent<MoreGameImageDownload>()
                .StartDownload(IconAddress(e.imgcn), e.imgcn, AddMoreGameCell, row);
        }
    }
}

}  // namespace VornikLib
