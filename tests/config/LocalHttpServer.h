#pragma once
// A plain HTTP server on 127.0.0.1 (ephemeral port) whose answers each test sets per path:
// status, body, content type and an optional hold before answering. A held answer is
// released when the server is destroyed, so a test never waits for it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace testing_support {

class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::chrono::milliseconds hold{0};
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool running() const { return port_ > 0; }
    // "http://127.0.0.1:<port>"
    std::string base() const;
    std::string url(const std::string& path) const { return base() + path; }

    // The answer for a path; paths without one get 404.
    void set(const std::string& path, Answer answer);
    // Requests that reached a path so far.
    int hits(const std::string& path) const;
    int totalHits() const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::map<std::string, Answer> answers_;
    std::map<std::string, int> hits_;
};

}  // namespace testing_support
