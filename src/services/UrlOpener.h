#pragma once
// Hands a web address to the operating system through the host ("openURL"). Only http and
// https addresses from the settings are opened; anything else is refused and logged.
#include <string>

namespace VornikLib {

class UrlOpener {
public:
    // False when the address is empty or not a web address; `what` names it in the log.
    static bool Open(const std::string& url, const std::string& what);
    static bool IsWebAddress(const std::string& url);
};

}  // namespace VornikLib
