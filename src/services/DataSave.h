#pragma once
// Plain files in the persistent-data folder: downloaded configuration and images. The game's
// twin, WebDataSave, hands its calls to this one.
#include <optional>
#include <string>

namespace VornikLib {

class DataSave {
public:
    static inline const std::string gameDataProjectFilePath = "/StreamingAssets/";
    static bool SaveDataToLocal(const std::string& filename, const std::string& bytes);
    static bool SaveJsonToLocal(const std::string& filename, const std::string& bytes);
    static bool IsFileExists(const std::string& filename);
    static std::optional<std::string> LoadJson(const std::string& name);
    // The persistent-data path of a file; empty (and logged) for a name that would leave the
    // folder (separators, "..", an absolute path).
    static std::string PathOf(const std::string& filename);
};

}  // namespace VornikLib
