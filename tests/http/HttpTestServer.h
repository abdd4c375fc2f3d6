#pragma once
// A local HTTP (or HTTPS) server on 127.0.0.1 with an ephemeral port and the endpoints the
// client tests need:
//   /json              a small JSON array
//   /malformed         bytes that are neither JSON nor UTF-8, with a NUL inside
//   /header            echoes the X-Probe request header, "(none)" when absent
//   /status/N          status N with the body "trouble"
//   /slow              waits until the server is destroyed, then answers "late"
//   /bytes/N           N bytes with a Content-Length
//   /chunked/N         N bytes streamed without a length
//   /endless           streams until the client gives up
//   /echo/N            answers N after a short pause
//   /redirect          302 to /json
//   /hops/N            a chain of N redirects ending in "landed"
//   /away?to=URL       302 to URL
//   /to-file           302 to a file:// URL of a local file holding fileMarker()
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace httptest {

class SelfSignedCertificate;

class HttpTestServer {
public:
    enum class Kind { Plain, Tls };
    explicit HttpTestServer(Kind kind = Kind::Plain);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    // The scheme and authority followed by `path`.
    std::string url(const std::string& path) const;
    const std::filesystem::path& markerFile() const { return markerFile_; }

    // Blocks until `count` requests in total have reached /slow.
    bool waitSlowEntered(int count, std::chrono::milliseconds timeout);

    static const std::string kJson;
    static const std::string kMalformed;
    static const std::string kFileMarker;

private:
    void route();

    std::unique_ptr<SelfSignedCertificate> certificate_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::string scheme_;
    std::filesystem::path markerFile_;

    std::mutex mutex_;
    std::condition_variable changed_;
    int slowEntered_ = 0;
    std::atomic<bool> released_{false};
};

// A port on 127.0.0.1 that nothing listens on.
int unusedPort();

}  // namespace httptest
