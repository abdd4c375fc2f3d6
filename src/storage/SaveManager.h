#pragma once
// Reads and writes files of records under the engine's folders, fetches texts from the
// streaming-assets folder, and logs its failures through the root's developer log. Paths are
// plain concatenations, so file names start with "/". Writes report failure by returning
// false (logged) instead of throwing.
#include <optional>
#include <string>
#include <vector>

#include "storage/JsonTools.h"

namespace savemanager_detail {
// The root's Debug when the root exists, else the engine log.
void Debug(const std::string& msg);
bool Save(const std::string& name, const std::string& bytes);
std::optional<std::string> Load(const std::string& name);
std::optional<std::string> LoadList(const std::string& name);
bool FileExists(const std::string& name);
std::string WWWLoad(const std::string& path);
std::string RemoveSpaces(std::string text);
std::string CompressJson(const std::string& text);
}  // namespace savemanager_detail

template <class T>
class SaveManager {
public:
    static inline const std::string gameDataProjectFilePath = "/StreamingAssets";

    // Writes data folder + name, replacing the file; logs the path.
    static bool Save(const std::string& name, const std::string& bytes) {
        return savemanager_detail::Save(name, bytes);
    }
    // Persistent-data folder + name; nothing when absent or unreadable (logged).
    static std::optional<std::string> Load(const std::string& name) {
        return savemanager_detail::Load(name);
    }
    // Data folder + name; nothing when absent or unreadable (logged).
    static std::optional<std::string> LoadList(const std::string& name) {
        return savemanager_detail::LoadList(name);
    }
    static std::optional<std::vector<unsigned char>> LoadArray(const std::string& name) {
        auto bytes = LoadList(name);
        if (!bytes) return std::nullopt;
        return std::vector<unsigned char>(bytes->begin(), bytes->end());
    }
    // A text from a file location in the streaming-assets folder; "" on error (logged).
    static std::string WWWLoad(const std::string& path) {
        return savemanager_detail::WWWLoad(path);
    }

    bool FileExists(const std::string& name) const { return savemanager_detail::FileExists(name); }

    bool SaveData(const std::string& fileName, const T& data, bool isCompress) const {
        std::string text = JsonTools::ToJson(data);
        if (isCompress) text = savemanager_detail::RemoveSpaces(text);
        return Save(fileName, text);
    }
    bool SaveData(const std::string& fileName, const std::vector<T>& data, bool isCompress) const {
        std::string text = JsonTools::ToJson(data, true);
        if (isCompress) text = savemanager_detail::CompressJson(text);
        return Save(fileName, text);
    }
    bool SaveDataList(const std::string& fileName, const std::vector<T>& data,
                      bool isCompress) const {
        std::string text = JsonTools::ToJsonList(data);
        if (isCompress) text = savemanager_detail::RemoveSpaces(text);
        return Save(fileName, text);
    }

    // The "Item" of a streaming-assets text.
    T GetDataItem(const std::string& fileName) const {
        return JsonTools::GetItemFromJson<T>(WWWLoad(fileName), fileName);
    }
    // The "Items" of a persistent-data file; nothing when the file is missing.
    std::optional<std::vector<T>> GetData(const std::string& fileName) const {
        auto bytes = Load(fileName);
        if (!bytes) {
            savemanager_detail::Debug("---- stream is None");
            return std::nullopt;
        }
        return JsonTools::FromJson<T>(*bytes, fileName);
    }
    // The "Items" of a data-folder file.
    std::optional<std::vector<T>> GetDataArr(const std::string& fileName) const {
        auto bytes = LoadList(fileName);
        if (!bytes) {
            savemanager_detail::Debug("---- stream is None");
            return std::nullopt;
        }
        return JsonTools::FromJson<T>(*bytes, fileName);
    }
    // The "ItemList" of a data-folder file; empty when there is none.
    std::vector<T> GetDataList(const std::string& fileName) const {
        auto bytes = LoadList(fileName);
        if (!bytes) return {};
        return JsonTools::GetListFromJson<T>(*bytes, fileName);
    }
};
