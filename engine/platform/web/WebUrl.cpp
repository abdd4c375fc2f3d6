/*
 * Takes addresses apart for the check before a request and for the form written to logs. Both
 * public functions rely on split(), which lower-cases the scheme, ends the authority at the first
 * '/', '?' or '#' and drops credentials.
 */
#include "engine/platform/web/WebUrl.h"

#include <cctype>

namespace eng::web {
namespace {

std::string lower(std::string text) {
    // tolower is undefined for negative values, which a plain char above 0x7f can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Splits "scheme://authority/path?query#fragment"; false when there is no "scheme://".
bool split(const std::string& url, std::string& scheme, std::string& authority, std::string& path) {
    size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return false;
    scheme = lower(url.substr(0, colon));
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    size_t start = colon + 3;
    size_t end = url.find_first_of("/?#", start);
    authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    path.clear();
    if (end != std::string::npos && url[end] == '/') {
        size_t stop = url.find_first_of("?#", end);
        path = url.substr(end, stop == std::string::npos ? std::string::npos : stop - end);
    }
    // Credentials sit before the last '@' of the authority.
    size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    return true;
}

}  // namespace

bool isHttpUrl(const std::string& url) {
    std::string scheme, authority, path;
    if (!split(url, scheme, authority, path)) return false;
    if (scheme != "http" && scheme != "https") return false;
    if (authority.empty() || authority[0] == ':') return false;
    // Blanks and control characters are refused anywhere in the address, query and fragment
    // included.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

std::string describeUrl(const std::string& url) {
    std::string scheme, authority, path;
    if (!split(url, scheme, authority, path)) return "(unreadable address)";
    return scheme + "://" + lower(authority) + path;
}

}  // namespace eng::web
