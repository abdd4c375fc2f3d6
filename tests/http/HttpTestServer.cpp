/*
 * Runs an httplib server on a loopback port picked by the system, in a thread of its own, and
 * gives each path one predictable behaviour. The constructor chooses plain or TLS, registers the
 * routes, binds, starts the accept loop and sets the port last, so a port of zero means that an
 * earlier step failed. Handlers run on pool threads and share a mutex, an arrival count and a
 * release flag with the test. The destructor raises that flag before it stops the server, because
 * waiting and streaming handlers end on it.
 */
#include "http/HttpTestServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "http/SelfSignedCertificate.h"

namespace httptest {

const std::string HttpTestServer::kJson = R"([{"conKey":"InterPeriod","conValue":"120"}])";
namespace {
constexpr char kMalformedBytes[] = "[{\"conKey\":\0\xff\xfe{";
}
// The length is passed explicitly because the bytes contain a NUL, at which a plain C string would
// end. sizeof also counts the closing zero of the literal, hence the minus one.
const std::string HttpTestServer::kMalformed(kMalformedBytes, sizeof(kMalformedBytes) - 1);
const std::string HttpTestServer::kFileMarker = "local-file-must-not-leak";

namespace {

// Longest time /slow keeps a pool thread; after it the handler answers even if the server is still
// in use.
constexpr auto kSlowLimit = std::chrono::seconds(5);

// The process id keeps test programs running side by side apart, and the counter does so for
// several servers within one program.
std::filesystem::path freshMarkerPath() {
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() /
           ("tangram-http-marker-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
            ".txt");
}

// Writes `total` bytes (or without end when `total` is 0) in pieces, with no Content-Length.
bool stream(httplib::DataSink& sink, size_t total, const std::atomic<bool>& released) {
    const std::string piece(4096, 's');
    size_t sent = 0;
    // A total of 10000 goes out as 4096, 4096 and 1808 bytes. The flag is read before each piece,
    // so an endless stream also stops when the server is destroyed. Since 0 means no end,
    // /chunked/0 behaves like /endless.
    while (!released && (total == 0 || sent < total)) {
        size_t n = total == 0 ? piece.size() : std::min(piece.size(), total - sent);
        // The write fails once the client has gone; returning false makes httplib give up the
        // answer.
        if (!sink.write(piece.data(), n)) return false;
        sent += n;
    }
    sink.done();
    return true;
}

}  // namespace

HttpTestServer::HttpTestServer(Kind kind) : markerFile_(freshMarkerPath()) {
    // A client that hangs up mid-answer must not kill the test program.
    std::signal(SIGPIPE, SIG_IGN);
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // request can refer to it.
    std::ofstream(markerFile_) << kFileMarker;

    if (kind == Kind::Tls) {
        // Declared before server_ in the class and so destroyed after it, which keeps the raw
        // pointers passed below valid for the server's whole life.
        certificate_ = std::make_unique<SelfSignedCertificate>();
        server_ =
            std::make_unique<httplib::SSLServer>(certificate_->certificate(), certificate_->key());
        scheme_ = "https";
    } else {
        server_ = std::make_unique<httplib::Server>();
        scheme_ = "http";
    }
    // Returning early leaves port_ at 0, so running() is false, and no thread has been started
    // that would need joining.
    if (!server_->is_valid()) return;
    // Many threads and no keep-alive, so parallel clients never queue behind idle connections.
    server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
    server_->set_keep_alive_max_count(1);
    // Done before the thread starts, so the routing table is not changed while requests are read
    // against it.
    route();

    int port = server_->bind_to_any_port("127.0.0.1");
    if (port <= 0) return;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only works once the accept loop runs.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    port_ = port;
}

HttpTestServer::~HttpTestServer() {
    {
        // The flag is atomic, yet the lock is needed: without it the change could fall between a
        // /slow handler's check and its sleep, and the handler would miss the wake-up and wait out
        // kSlowLimit.
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
    // Not joinable when the constructor returned early. The release above has to come first, since
    // the accept loop's thread ends only after the pool's handlers have finished.
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
    std::error_code ignored;
    std::filesystem::remove(markerFile_, ignored);
}

std::string HttpTestServer::url(const std::string& path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
}

bool HttpTestServer::waitSlowEntered(int count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The count covers the server's whole life, so a caller that expects one more arrival must add
    // those it has already seen.
    return changed_.wait_for(lock, timeout, [&] { return slowEntered_ >= count; });
}

void HttpTestServer::route() {
    using httplib::Request;
    using httplib::Response;
    auto& s = *server_;
    s.Get("/json",
          [](const Request&, Response& res) { res.set_content(kJson, "application/json"); });
    s.Get("/malformed",
          [](const Request&, Response& res) { res.set_content(kMalformed, "application/json"); });
    s.Get("/header", [](const Request& req, Response& res) {
        res.set_content(req.has_header("X-Probe") ? req.get_header_value("X-Probe") : "(none)",
                        "text/plain");
    });
    s.Get(R"(/status/(\d+))", [](const Request& req, Response& res) {
        res.status = std::stoi(req.matches[1]);
        res.set_content("trouble", "text/plain");
    });
    s.Get("/slow", [this](const Request&, Response& res) {
        std::unique_lock lock(mutex_);
        ++slowEntered_;
        changed_.notify_all();
        // Waiting gives up the mutex, so further /slow requests can be counted and
        // waitSlowEntered() can wake up meanwhile.
        changed_.wait_for(lock, kSlowLimit, [this] { return released_.load(); });
        res.set_content("late", "text/plain");
    });
    s.Get(R"(/bytes/(\d+))", [](const Request& req, Response& res) {
        res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "application/octet-stream");
    });
    s.Get(R"(/chunked/(\d+))", [this](const Request& req, Response& res) {
        // Captured by value below, because the provider runs after this handler has returned.
        size_t total = std::stoul(req.matches[1]);
        res.set_chunked_content_provider("application/octet-stream",
                                         [this, total](size_t, httplib::DataSink& sink) {
                                             return stream(sink, total, released_);
                                         });
    });
    s.Get("/endless", [this](const Request&, Response& res) {
        res.set_chunked_content_provider(
            "application/octet-stream",
            [this](size_t, httplib::DataSink& sink) { return stream(sink, 0, released_); });
    });
    s.Get(R"(/echo/(\d+))", [](const Request& req, Response& res) {
        // Keeps each answer open for a moment, so that requests sent together really overlap.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        res.set_content(req.matches[1], "text/plain");
    });
    s.Get("/redirect", [](const Request&, Response& res) { res.set_redirect("/json"); });
    s.Get(R"(/hops/(\d+))", [](const Request& req, Response& res) {
        // /hops/3 leads to /hops/2, /hops/1 and /hops/0, which answers "landed": three redirects
        // in four requests.
        int left = std::stoi(req.matches[1]);
        if (left == 0)
            res.set_content("landed", "text/plain");
        else
            res.set_redirect("/hops/" + std::to_string(left - 1));
    });
    s.Get("/away",
          [](const Request& req, Response& res) { res.set_redirect(req.get_param_value("to")); });
    s.Get("/to-file", [this](const Request&, Response& res) {
        res.set_redirect("file://" + markerFile_.string());
    });
}

int unusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one, which getsockname() then reads back. If either
    // call fails, the function returns 0.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);  // bound but never listening, and closed: connections are refused
    return port;
}

}  // namespace httptest
