#pragma once
// What the two implementations of eng::Http (curl on the desktop, fetch in the browser) share:
// the check of a request's headers and the guarded call of a response handler.
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Http.h"

namespace eng::http_common {

// A header name is printable ASCII without spaces or ':'; a value holds no line break or NUL,
// so no header can smuggle in another.
inline bool validHeader(const std::string& name, const std::string& value) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (c <= ' ' || c >= 0x7f || c == ':') return false;
    for (char c : value)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

// Runs a response handler; what it throws is logged and goes no further.
inline void runHandler(const Http::Callback& callback, const HttpResponse& response) {
    if (!callback) return;
    try {
        callback(response);
    } catch (const std::exception& e) {
        Log::error(std::string("http: a response handler failed: ") + e.what());
    } catch (...) {
        Log::error("http: a response handler failed");
    }
}

}  // namespace eng::http_common
