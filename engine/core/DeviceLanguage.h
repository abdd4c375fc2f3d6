#pragma once
// The device's language. On the desktop it comes from an explicit choice (--lang), else the
// environment: LANGUAGE (first entry), LC_ALL, LC_MESSAGES, LANG.
#include <string>

namespace eng {

class DeviceLanguage {
public:
    // The locale name, e.g. "zh_TW.UTF-8", "en_US"; empty when nothing says.
    static std::string locale();
    // The language's name in English: "Chinese", "English", "Japanese", ... ("English" when
    // unknown or unset).
    static std::string displayLanguage();
    // Takes "--lang xx" or "--lang=xx" from the command line.
    static void init(int argc, char** argv);
    static void setOverride(const std::string& locale);
    static void reset();
};

}  // namespace eng
