/*
 * Serves canned answers from a background thread while the test thread sets them and reads the hit
 * counts. The handler, the setters and the counters share the maps under one mutex. The
 * constructor returns once the server is listening or the bind has failed, and the destructor
 * wakes held answers before it joins the thread.
 */
#include "config/LocalHttpServer.h"

#include <httplib.h>

#include <csignal>

namespace testing_support {

LocalHttpServer::LocalHttpServer() : server_(std::make_unique<httplib::Server>()) {
    // A client that hangs up mid-answer must not end the test program.
    std::signal(SIGPIPE, SIG_IGN);
    // Eight workers let other paths be answered while one request is being held.
    server_->new_task_queue = [] { return new httplib::ThreadPool(8); };
    server_->set_keep_alive_max_count(1);
    server_->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        Answer answer;
        bool known = false;
        {
            std::unique_lock lock(mutex_);
            ++hits_[req.path];
            auto it = answers_.find(req.path);
            if (it != answers_.end()) {
                // Copied so that the response can be built after the lock is gone, even if a test
                // replaces the answer meanwhile.
                answer = it->second;
                known = true;
            }
            // The wait gives up the mutex while it sleeps, so set() and hits() still work during a
            // hold.
            if (known && answer.hold.count() > 0)
                released_.wait_for(lock, answer.hold, [this] { return stopping_; });
        }
        if (!known) {
            res.status = 404;
            res.set_content("no such path", "text/plain");
            return;
        }
        res.status = answer.status;
        res.set_content(answer.body, answer.contentType);
    });
    int port = server_->bind_to_any_port("127.0.0.1");
    // port_ stays 0 here, which makes running() false.
    if (port <= 0) return;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    port_ = port;
}

LocalHttpServer::~LocalHttpServer() {
    {
        // Set under the mutex so that a handler between its check and its sleep can't miss the
        // wake-up.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string LocalHttpServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

void LocalHttpServer::set(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

int LocalHttpServer::hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

int LocalHttpServer::totalHits() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& [path, count] : hits_) n += count;
    return n;
}

}  // namespace testing_support
