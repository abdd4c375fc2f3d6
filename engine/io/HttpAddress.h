#pragma once
// The one rule for where a request may go, checked for the address a caller asks for and for
// every redirect the answer leads to: https anywhere, plain http only to this machine
// (127.0.0.1, localhost, [::1]) for tests and local servers. A plain-http hop elsewhere would
// let anyone on the way read or change the answer.
#include <string>

namespace eng::http_address {

inline bool allowed(const std::string& address) {
    if (address.rfind("https://", 0) == 0) return address.size() > 8;
    const std::string http = "http://";
    if (address.rfind(http, 0) != 0) return false;
    std::string rest = address.substr(http.size());
    std::string host = rest.substr(0, rest.find_first_of("/?#"));
    // Credentials in the authority would hide the real host.
    if (host.find('@') != std::string::npos) return false;
    if (host.rfind("[::1]", 0) == 0) return host.size() == 5 || host[5] == ':';
    std::string name = host.substr(0, host.find(':'));
    return name == "127.0.0.1" || name == "localhost";
}

}  // namespace eng::http_address
