/*
 * An address passes IsWebAddress before Open hands it to the host, and true from Open means only
 * that the host was asked.
 */
#include "services/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"

namespace VornikLib {

bool UrlOpener::IsWebAddress(const std::string& url) {
    for (const char* scheme : {"https://", "http://"}) {
        std::string s = scheme;
        if (url.size() > s.size() && url.compare(0, s.size(), s) == 0) {
            // Control characters and spaces have no place in an address handed to the system.
            for (unsigned char c : url)
                if (c <= 0x20 || c == 0x7f) return false;
            return true;
        }
    }
    return false;
}

bool UrlOpener::Open(const std::string& url, const std::string& what) {
    if (url.empty()) {
        eng::Log::warning("--" + what + " not opened: no address is set");
        return false;
    }
    if (!IsWebAddress(url)) {
        eng::Log::warning("--" + what + " not opened: not a web address");
        return false;
    }
    eng::HostBridge::current().call("openURL", {url});
    return true;
}

}  // namespace VornikLib
