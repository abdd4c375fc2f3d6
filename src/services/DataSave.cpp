/*
 * Reads, writes and tests files directly inside the persistent-data folder. Every method that
 * takes a name passes it through PathOf first and gives up when the result is empty, so new
 * methods here should do the same.
 */
#include "services/DataSave.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/io/Resources.h"

namespace VornikLib {

std::string DataSave::PathOf(const std::string& filename) {
    // Only a whole name of "." or ".." is refused; "a..b" passes. A NUL would cut the path short
    // in system calls.
    bool unsafe = filename.empty() || filename == "." || filename == ".." ||
                  filename.find('/') != std::string::npos ||
                  filename.find('\\') != std::string::npos ||
                  filename.find('\0') != std::string::npos;
    if (unsafe) {
        eng::Log::error("Refused file name \"" + filename + "\": it would leave the data folder");
        return "";
    }
    // The path operator discards the folder when its right side is absolute, so the separator test
    // has to come first.
    return (std::filesystem::path(eng::Folders::persistentDataPath()) / filename).string();
}

bool DataSave::SaveDataToLocal(const std::string& filename, const std::string& bytes) {
    std::string path = PathOf(filename);
    if (path.empty()) return false;
    std::string error;
    if (!eng::writeFileAtomic(path, bytes, &error)) {
        eng::Log::error("Could not write " + path + ": " + error);
        return false;
    }
    return true;
}

bool DataSave::SaveJsonToLocal(const std::string& filename, const std::string& bytes) {
    return SaveDataToLocal(filename, bytes);
}

bool DataSave::IsFileExists(const std::string& filename) {
    std::string path = PathOf(filename);
    if (path.empty()) return false;
    std::error_code ec;
    bool exists = std::filesystem::exists(path, ec);
    // A file that is merely absent sets no error; ec means that the test itself failed, which is
    // answered as not existing.
    if (ec) {
        eng::Log::info("file coldnot be read:" + ec.message());
        return false;
    }
    return exists;
}

std::optional<std::string> DataSave::LoadJson(const std::string& name) {
    std::string path = PathOf(name);
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    // An absent file is an ordinary outcome and returns nothing without a log line; only a failed
    // read is logged.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::string error;
    auto text = eng::readFile(path, &error);
    if (!text) eng::Log::info("file coldnot be read:" + error);
    return text;
}

}  // namespace VornikLib
