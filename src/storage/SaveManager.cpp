/*
 * Does the file work behind the SaveManager template, so the template itself needs no file-system
 * code. Save and LoadList work in the data folder while Load reads the persistent-data folder, so
 * a file written by Save is read back through LoadList. Failures come back as false, nothing or an
 * empty string, never as an error the caller must catch here.
 */
#include "storage/SaveManager.h"

#include <filesystem>

#include "app/GameFacade.h"
#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/io/Resources.h"
#include "puzzle/Tools.h"

namespace savemanager_detail {

void Debug(const std::string& msg) {
    if (GameFacade* f = GameFacade::Instance())
        f->Debug(msg);
    else
        eng::Log::info(msg);
}

bool Save(const std::string& name, const std::string& bytes) {
    std::string path = eng::Folders::dataPath() + name;
    std::string error;
    if (!eng::writeFileAtomic(path, bytes, &error)) {
        eng::Log::error("Could not write " + path + ": " + error);
        return false;
    }
    Debug("Save " + path);
    return true;
}

static std::optional<std::string> readIfExists(const std::string& path, bool logPath) {
    // The error-code form of exists does not throw. A check that fails returns false, so such a
    // file counts as absent and is not logged.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    if (logPath) Debug(path);
    std::string error;
    auto text = eng::readFile(path, &error);
    if (!text) Debug("file coldnot be read:" + error);
    return text;
}

std::optional<std::string> Load(const std::string& name) {
    return readIfExists(eng::Folders::persistentDataPath() + name, false);
}

std::optional<std::string> LoadList(const std::string& name) {
    return readIfExists(eng::Folders::dataPath() + name, true);
}

bool FileExists(const std::string& name) {
    // No slash is added before the name: "/a.json" becomes the data folder plus
    // "/StreamingAssets/a.json".
    std::string path = eng::Folders::dataPath() + "/StreamingAssets" + name;
    std::error_code ec;
    bool exists = std::filesystem::exists(path, ec);
    // A file that is merely absent leaves the error code clear, so this branch is for checks that
    // really failed.
    if (ec) {
        Debug(name + " file coldnot be read:" + ec.message());
        return false;
    }
    if (exists) Debug("FileExists :" + path);
    return exists;
}

// The path is used as given, with no folder put before it.
std::string WWWLoad(const std::string& path) {
    std::string error;
    auto text = eng::readFile(path, &error);
    if (!text) {
        Debug("error : " + path + "    reason: " + error);
        return "";
    }
    // Whole files: for debugging only.
    eng::Log::debug("t_WWW.text=  " + *text);
    return *text;
}

// Spaces inside string values are data, so only those between tokens go.
std::string RemoveSpaces(std::string text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is taken as it is, so an escaped quote does not end
            // the string. {"a b": 1} becomes {"a b":1}; tabs and line breaks are kept everywhere.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == ' ') {
            continue;
        }
        out += c;
    }
    return out;
}

std::string CompressJson(const std::string& text) { return Tools::CompressedJsonProcess(text); }

}  // namespace savemanager_detail
