/*
 * Finds the locale name and reduces it to an English language name. An override wins over the
 * environment, which is read again on each call, and displayLanguage() works from whatever
 * locale() returns.
 */
#include "engine/core/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>

namespace eng {

namespace {
std::string& overrideLocale() {
    static std::string s;
    return s;
}
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}
}  // namespace

std::string DeviceLanguage::locale() {
    if (!overrideLocale().empty()) return overrideLocale();
    std::string language = env("LANGUAGE");
    if (!language.empty()) {
        auto colon = language.find(':');
        // Without a colon substr takes the whole value, so "de:en" gives "de" and "fr" gives "fr".
        std::string first = language.substr(0, colon);
        // A value that begins with a colon has no first entry, and the variables below decide.
        if (!first.empty()) return first;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string v = env(name);
        if (!v.empty()) return v;
    }
    return "";
}

std::string DeviceLanguage::displayLanguage() {
    std::string loc = locale();
    std::string code;
    for (char c : loc) {
        // Stops at the first character that is no letter: "zh_TW.UTF-8" gives "zh".
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const std::map<std::string, std::string> names = {
        {"zh", "Chinese"},    {"en", "English"}, {"ja", "Japanese"}, {"ko", "Korean"},
        {"fr", "French"},     {"de", "German"},  {"es", "Spanish"},  {"it", "Italian"},
        {"pt", "Portuguese"}, {"ru", "Russian"}, {"ar", "Arabic"},   {"hi", "Hindi"}};
    auto it = names.find(code);
    return it == names.end() ? "English" : it->second;
}

void DeviceLanguage::init(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lang") == 0 && i + 1 < argc) {
            setOverride(argv[i + 1]);
        } else if (std::strncmp(argv[i], "--lang=", 7) == 0) {
            // Skips the seven characters of "--lang=". A later choice on the command line replaces
            // an earlier one.
            setOverride(argv[i] + 7);
        }
    }
}

void DeviceLanguage::setOverride(const std::string& locale) { overrideLocale() = locale; }

void DeviceLanguage::reset() { overrideLocale().clear(); }

}  // namespace eng
