#pragma once
// Address checks of the browser's HTTP client, kept free of the browser so they are tested on
// the desktop too.
#include <string>

namespace eng::web {

// True for an absolute http:// or https:// address with a host (scheme in any case).
bool isHttpUrl(const std::string& url);

// Scheme, host, port and path of an address: what a log line may show of it. User name,
// password, query and fragment are left out, as they may carry secrets.
std::string describeUrl(const std::string& url);

}  // namespace eng::web
