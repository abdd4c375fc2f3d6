#pragma once
// Plain files in the persistent-data folder: downloaded configuration and images.
#include <optional>
#include <string>

class WebDataSave {
public:
    static inline const std::string gameDataProjectFilePath = "/StreamingAssets/";
    static WebDataSave& Instance();

    static bool SaveImageToLocal(const std::string& filename, const std::string& bytes);
    static bool SaveJsonToLocal(const std::string& filename, const std::string& bytes);
    static bool IsFileExists(const std::string& filename);
    static std::optional<std::string> LoadJson(const std::string& name);
    // The persistent-data path of a file; empty (and logged) for a name that would leave the
    // folder (separators, "..", an absolute path).
    static std::string PathOf(const std::string& filename);
};
