#pragma once
// Builds the cross-promotion rows from the local list file "moregame.json": texts in the
// device language, icons from the persistent-data folder or else from the download server
// (kept there for next time). Rows are added as their icons arrive. Nothing in the game
// fetches the list; the rows are built once per process.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "services/MoreGameCellInfo.h"
#include "services/MoreGameInfo.h"

namespace VornikLib {

class ConfigDownload {
public:
    static inline const std::string configFileName = "moregame.json";

    // The icon base address (the "downloadServer" setting).
    static std::string icoUrl();
    // Whether the rows have been built in this process.
    static bool& isDone();

    static void MoreGameConfigCheck(const std::any& = {});
    static void AddMoreGameCell(const std::any& cellInfo);
    // The entries of a list file in the persistent-data folder; nothing (logged) when it
    // cannot be read or is not a list of entries.
    static std::optional<std::vector<MoreGameInfo>> GetConfigData(const std::string& fileName);

    // The address of an icon: the base followed by the name, percent-encoded.
    static std::string IconAddress(const std::string& name);
};

}  // namespace VornikLib
