#pragma once
// Asynchronous HTTP GET on a background worker. Completed transfers wait in a queue until the
// owner calls pump(), so callbacks always run on the thread that pumps (the main thread).
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct HttpRequest {
    std::string url;
    // Extra request headers as (name, value); an empty value removes a header sent by default.
    // Names and values must not contain line breaks.
    std::vector<std::pair<std::string, std::string>> headers;
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    // Transfers whose body would exceed this many bytes are aborted.
    size_t maxBodyBytes = 1 << 20;
};

struct HttpResponse {
    // True only for a completed transfer with a 2xx status within the caps.
    bool ok = false;
    // The last status received, 0 when no response arrived.
    long status = 0;
    // The body of a completed transfer (also of an error status); empty when the transfer failed.
    std::string body;
    // Why ok is false: "timeout", "body too large", "status 500", "cancelled", "shut down",
    // "invalid header" or the transfer library's message.
    std::string error;
};

class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    Http();
    // Stops the worker; callbacks still queued are dropped without running.
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Starts a transfer and returns its id (never 0). `done` runs exactly once from a later
    // pump(), unless the request is cancelled first. Callable from any thread.
    int get(HttpRequest request, Callback done);

    // Runs the callbacks of the transfers completed so far on the calling thread and returns
    // how many ran. Callbacks may call get() and cancel().
    int pump();

    // Blocks until at least `count` callbacks are ready to pump; false if the time-out passes
    // first. For tools and tests that have no frame loop.
    bool waitReady(std::chrono::milliseconds timeout, size_t count = 1);

    // Drops the callback of a request not yet delivered and aborts its transfer. Unknown or
    // already delivered ids are ignored.
    void cancel(int id);

    // Aborts every transfer and stops the worker. Requests in flight and any made later
    // complete with the error "shut down" on the next pump(). Safe to call more than once.
    void shutdown();

    // One transfer on the calling thread, for tools.
    static HttpResponse getBlocking(HttpRequest request);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace eng
