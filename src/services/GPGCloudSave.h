#pragma once
// A named value meant for the player's online game account. Nothing is transferred on this
// platform: the value is kept in memory and can be turned into bytes and back (JSON text, so
// the form round-trips within the application).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "storage/JsonTools.h"

namespace VornikLib {

template <class T>
using CloudLoadedCallBack = std::function<void(const T&)>;

class GPGCloudSaveBase {
public:
    virtual ~GPGCloudSaveBase() = default;
    std::string saveName;
    bool m_saving = false;
    // Whether the platform's local user is signed in: never here.
    static bool Authenticated() { return false; }
};

template <class T>
class GPGCloudSave : public GPGCloudSaveBase {
public:
    GPGCloudSave() = default;
    GPGCloudSave(std::string name, T content) : saveContent(std::move(content)) {
        saveName = std::move(name);
    }

    std::vector<uint8_t> ToBytes() const {
        std::string text = JsonTools::Value(saveContent).dump();
        return std::vector<uint8_t>(text.begin(), text.end());
    }
    // Nothing for bytes that are not a value of T.
    static std::optional<T> FromBytes(const std::vector<uint8_t>& bytes) {
        auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        T value{};
        if (j.is_discarded() || !JsonTools::Read(j, value)) return std::nullopt;
        return value;
    }
    void MergeWith(const T& other) { saveContent = other; }

    void ProcessCloudData(const std::vector<uint8_t>& bytes) {
        if (bytes.empty()) {
            eng::Log::info("No data saved to the cloud yet...");
            return;
        }
        eng::Log::info("Decoding cloud data from bytes.");
        auto value = FromBytes(bytes);
        if (!value) {
            eng::Log::warning("Cloud data of " + saveName + " could not be decoded");
            return;
        }
        eng::Log::info("Merging with existing game progress.");
        MergeWith(*value);
        if (loadedCallback) loadedCallback(saveContent);
    }

    T saveContent{};
    CloudLoadedCallBack<T> loadedCallback;
};

}  // namespace VornikLib
