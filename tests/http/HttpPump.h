#pragma once
// Drives an Http client the way the frame loop does, for tests that have no frame loop.
#include <chrono>
#include <functional>
#include <optional>

#include "engine/io/Http.h"

namespace httptest {

constexpr auto kPatience = std::chrono::seconds(10);

// Pumps until `done` holds or `patience` runs out; returns whether `done` held.
inline bool pumpUntil(eng::Http& http, const std::function<bool()>& done,
                      std::chrono::milliseconds patience = kPatience) {
    auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        http.pump();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        http.waitReady(std::chrono::milliseconds(20));
    }
}

// One request through get() and pump(); nothing when no answer came in time.
inline std::optional<eng::HttpResponse> fetch(eng::Http& http, eng::HttpRequest request) {
    std::optional<eng::HttpResponse> result;
    int id = http.get(std::move(request), [&result](const eng::HttpResponse& r) { result = r; });
    if (!pumpUntil(http, [&result] { return result.has_value(); })) {
        http.cancel(id);  // the callback refers to this frame
        return std::nullopt;
    }
    return result;
}

}  // namespace httptest
