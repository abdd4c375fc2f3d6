#pragma once
// A one-shot file transfer on its own scene object: fetches an address, writes the bytes under
// a plain file name in the persistent-data folder, runs the callback with the caller's object
// and destroys its scene object. A name that would leave the folder is refused before any
// traffic; a failed transfer writes nothing and runs no callback.
#include <any>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace VornikLib {

using DownloadCallback = std::function<void(const std::any& info)>;

class DataDownload : public eng::Component {
public:
    // False (logged) when the transfer cannot start: no address, or a refused file name.
    bool StartDownload(const std::string& url, const std::string& saveName,
                       DownloadCallback callback, std::any info = {});
    // Whether the last finished transfer wrote its file.
    bool succeeded() const { return succeeded_; }

private:
    eng::Routine Transfer(std::string url, std::string saveName, DownloadCallback callback,
                          std::any info);
    bool succeeded_ = false;
};

}  // namespace VornikLib
