#pragma once
// The named cloud-save values of the process (in memory only on this platform).
#include <map>
#include <memory>
#include <string>

#include "services/GPGCloudSave.h"

namespace VornikLib {

class GPGCloudSaveManager {
public:
    static GPGCloudSaveManager& instance();

    // A new key makes its entry with the value; a known key gets the value as its content
    // (an entry of another type is replaced).
    void SetCloudSaveString(const std::string& key, const std::string& value) { Set(key, value); }
    void SetCloudSaveInt(const std::string& key, int32_t value) { Set(key, value); }
    void SetCloudSaveFloat(const std::string& key, float value) { Set(key, value); }
    // A new key makes its entry with the empty value. Nothing is loaded here, so the callback
    // is kept on the entry and not run.
    void GetCloudSaveString(const std::string& key, CloudLoadedCallBack<std::string> cb) {
        Get(key, std::move(cb));
    }
    void GetCloudSaveInt(const std::string& key, CloudLoadedCallBack<int32_t> cb) {
        Get(key, std::move(cb));
    }
    void GetCloudSaveFloat(const std::string& key, CloudLoadedCallBack<float> cb) {
        Get(key, std::move(cb));
    }

    // The entry of that key and type; nullptr when absent or of another type.
    template <class T>
    GPGCloudSave<T>* Find(const std::string& key) {
        auto it = cloudSaveDictionary.find(key);
        return it == cloudSaveDictionary.end() ? nullptr
                                               : dynamic_cast<GPGCloudSave<T>*>(it->second.get());
    }

    std::map<std::string, std::unique_ptr<GPGCloudSaveBase>> cloudSaveDictionary;

private:
    template <class T>
    GPGCloudSave<T>& Entry(const std::string& key) {
        if (GPGCloudSave<T>* e = Find<T>(key)) return *e;
        auto entry = std::make_unique<GPGCloudSave<T>>(key, T{});
        GPGCloudSave<T>& ref = *entry;
        cloudSaveDictionary[key] = std::move(entry);
        return ref;
    }
    template <class T>
    void Set(const std::string& key, T value) {
        Entry<T>(key).saveContent = std::move(value);
    }
    template <class T>
    void Get(const std::string& key, CloudLoadedCallBack<T> cb) {
        Entry<T>(key).loadedCallback = std::move(cb);
    }
};

// The game's entry point to the cloud-save values.
class CloudSaveBridge {
public:
    static CloudSaveBridge& instance();
    void SetInt(const std::string& key, int32_t value) {
        GPGCloudSaveManager::instance().SetCloudSaveInt(key, value);
    }
    void GetInt(const std::string& key, CloudLoadedCallBack<int32_t> cb) {
        GPGCloudSaveManager::instance().GetCloudSaveInt(key, std::move(cb));
    }
};

}  // namespace VornikLib
