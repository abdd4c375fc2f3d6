#pragma once
// The one-shot transfers of the cross-promotion list, each on its own scene object that it
// destroys when done: the list file, an icon from the download server, an icon from the
// persistent-data folder. File names are plain names inside the persistent-data folder; a
// name that would leave it is refused before any traffic or file access.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "services/MoreGameCellInfo.h"

namespace VornikLib {

using WebDownloadCallback = std::function<void(const std::any& result)>;

// Saves a non-empty body as text under its name and runs the handler with nothing.
class MoreGameConfigDownload : public eng::Component {
public:
    bool StartDownload(const std::string& url, const std::string& saveName,
                       WebDownloadCallback callback);

private:
    eng::Routine Transfer(std::string url, std::string saveName, WebDownloadCallback callback);
};

// Fills the row's icon from the picture, keeps the bytes under the name and runs the handler
// with the row. A body that is not a picture fills nothing and runs no handler.
class MoreGameImageDownload : public eng::Component {
public:
    bool StartDownload(const std::string& url, const std::string& saveName,
                       WebDownloadCallback callback, std::shared_ptr<MoreGameCellInfo> cellInfo);

private:
    eng::Routine Transfer(std::string url, std::string saveName, WebDownloadCallback callback,
                          std::shared_ptr<MoreGameCellInfo> cellInfo);
};

// Fills the row's icon from a file of the persistent-data folder and runs the handler.
class MoreGameImageLoader : public eng::Component {
public:
    bool StartDownload(const std::string& fileName, WebDownloadCallback callback,
                       std::shared_ptr<MoreGameCellInfo> cellInfo);

private:
    eng::Routine Transfer(std::string path, WebDownloadCallback callback,
                          std::shared_ptr<MoreGameCellInfo> cellInfo);
};

}  // namespace VornikLib
