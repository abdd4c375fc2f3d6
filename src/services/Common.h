#pragma once
// Process-wide switches of the service library and the language test.
namespace VornikLib {

class Common {
public:
    static Common& instance();
    // True exactly when the device's language is Chinese (any script).
    bool isChineseLanguge() const;
};

}  // namespace VornikLib
