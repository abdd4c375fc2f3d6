#pragma once
// A GET through the process-wide HTTP client that a routine waits for frame by frame, and the
// addresses of the configuration server's requests.
#include <memory>
#include <optional>
#include <string>

#include "engine/io/Http.h"

namespace VornikLib {

// The answer of a transfer in flight. Copies share it; the client's callback may arrive after
// the waiting routine has ended, which is harmless.
class PendingFetch {
public:
    bool ready() const { return answer_->has_value(); }
    // Only once ready().
    const eng::HttpResponse& response() const { return **answer_; }

private:
    friend class ConfigFetch;
    std::shared_ptr<std::optional<eng::HttpResponse>> answer_ =
        std::make_shared<std::optional<eng::HttpResponse>>();
};

class ConfigFetch {
public:
    // Starts the transfer; a routine waits for it with
    //   while (!fetch.ready()) co_await eng::nextFrame();
    // (not eng::until with a lambda capturing the fetch: built with GCC 12, that lambda's
    // copy is freed too early and the address sanitizer stops the program).
    static PendingFetch Start(eng::HttpRequest request);

    // The address of a path on the configuration server. Empty, with `why` set, when no server
    // is set or the setting is not an allowed server address.
    static std::string ServerUrl(const std::string& path, std::string* why);
    // Logs why ServerUrl gave nothing: a warning when no server is set (the defaults stay in
    // force), an error for a setting that is not an allowed server.
    static void LogNoServer(const std::string& why);

    // "/client/configitem/orlune/<group>", or the test variant "/client/configtestitem/...".
    static std::string ConfigPath(bool test);
    // "/client/versionitem/v2/orlune/androidcn/3-3-3", or
    // "/client/versionitemTest/orlune/androidcn".
    static std::string AdDistributionPath(bool test);

    // Longer bodies are shortened in log lines.
    static std::string ForLog(const std::string& text);
};

}  // namespace VornikLib
