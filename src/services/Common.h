#pragma once
// Process-wide switches of the service library, the language test and small look-ups shared
// by its components.
#include <string>

namespace eng {
class GameObject;
}

namespace VornikLib {

class Common {
public:
    static Common& instance();

    // Diagnostics: range checks of the remote configuration are skipped and the status line
    // is drawn while this is on.
    bool logOpen = false;
    // The ad test switch ("AdTest" of the remote configuration).
    bool adTestOpen = false;

    // True exactly when the device's language is Chinese (any script).
    bool isChineseLanguge() const;
    // The first object of that name among the parent and all its descendants, inactive ones
    // included, depth first; nullptr when the parent is absent. The parent is looked up by
    // name among active objects.
    static eng::GameObject* FindObject(const std::string& parentName, const std::string& name);
    static eng::GameObject* FindObject(eng::GameObject* parent, const std::string& name);
    // The "huawei" channel is strict about advert requests.
    static bool IsAdsStrict();
    void Init() {}
    void InitStore() {}
};

}  // namespace VornikLib
