/*
 * Serves text resources from a process-wide map first and from files under the data folder second,
 * and holds the whole-file read and write helpers. One mutex guards the map, and loadText releases
 * it before touching the disk, so a slow read does not hold up other callers. The audio and sprite
 * methods only build paths and load nothing.
 */
#include "engine/io/Resources.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/io/Folders.h"

namespace eng {

namespace {
// Built on first call, so a text registered during another file's static initialisation still
// finds the lock and the map ready.
std::mutex& textMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, std::string>& texts() {
    static std::map<std::string, std::string> t;
    return t;
}
}  // namespace

std::optional<std::string> readFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "read error";
        return std::nullopt;
    }
    return ss.str();
}

bool writeFileAtomic(const std::string& path, const std::string& bytes, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    // Buffered bytes may fail to go out only at the flush or the close, so both results count.
    // Each call stands before `&& ok`, so the file is closed even after a failed write.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        if (error) *error = std::strerror(errno);
        std::remove(tmp.c_str());
        return false;
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        if (error) *error = ec.message();
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> Resources::loadText(const std::string& path) {
    {
        std::lock_guard lock(textMutex());
        auto it = texts().find(path);
        if (it != texts().end()) return it->second;
    }
    std::string base = Folders::dataPath() + "/Resources/" + path;
    // "UIPanelType" is tried as UIPanelType.json, then UIPanelType.txt, then the bare name; the
    // first readable file wins, even an empty one.
    for (const char* ext : {".json", ".txt", ""})
        if (auto text = readFile(base + ext)) return text;
    return std::nullopt;
}

void Resources::addText(const std::string& path, std::string text) {
    std::lock_guard lock(textMutex());
    texts()[path] = std::move(text);
}

void Resources::removeText(const std::string& path) {
    std::lock_guard lock(textMutex());
    texts().erase(path);
}

std::string Resources::audioClipFile(const std::string& path) {
    std::string base = Folders::dataPath() + "/" + path;
    std::error_code ec;
    if (std::filesystem::is_regular_file(base + ".ogg", ec)) return base + ".ogg";
    return base + ".wav";
}

std::string Resources::spriteFile(const std::string& path) {
    return Folders::dataPath() + "/" + path + ".png";
}

void Resources::reset() {
    std::lock_guard lock(textMutex());
    texts().clear();
}

}  // namespace eng
