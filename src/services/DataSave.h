#pragma once
// The service library's twin of the game's plain-file store in the persistent-data folder.
#include <optional>
#include <string>

#include "storage/WebDataSave.h"

namespace VornikLib {

class DataSave {
public:
    static inline const std::string gameDataProjectFilePath = "/StreamingAssets/";
    static bool SaveDataToLocal(const std::string& filename, const std::string& bytes) {
        return WebDataSave::SaveImageToLocal(filename, bytes);
    }
    static bool SaveJsonToLocal(const std::string& filename, const std::string& bytes) {
        return WebDataSave::SaveJsonToLocal(filename, bytes);
    }
    static bool IsFileExists(const std::string& filename) {
        return WebDataSave::IsFileExists(filename);
    }
    static std::optional<std::string> LoadJson(const std::string& name) {
        return WebDataSave::LoadJson(name);
    }
};

}  // namespace VornikLib
