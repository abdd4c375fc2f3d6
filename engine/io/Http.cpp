/*
 * Runs GET requests on one worker thread and hands the responses back to the thread that calls
 * pump(). get() stores the callback under a new id and queues the request; the worker moves it
 * into curl's multi handle, and deliver() queues the finished response for pump(). The callbacks
 * map decides what is still wanted: once an id is gone from it, a late response is discarded
 * wherever it is. shutdown() stops and joins the worker before the multi handle is freed.
 */
#include "engine/io/Http.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/io/HttpCommon.h"
#include "engine/io/HttpTransfer.h"

namespace eng {
namespace {

// The worker sleeps at most this long when curl has nothing sooner to do.
constexpr int kIdlePollMs = 1000;
// Like a browser: more requests to one host wait for a free connection instead of flooding it.
constexpr long kConnectionsPerHost = 6;

struct Pending {
    int id;
    HttpRequest request;
};

// Carries no callback: that stays in the callbacks map until pump() takes it, so cancel() can
// still drop it at this stage.
struct Ready {
    int id;
    HttpResponse response;
};

}  // namespace

// Everything the caller side and the worker share. `mutex` guards the fields up to `nextId`.
// `multi` is driven by the worker alone, except curl_multi_wakeup, which is called with `mutex`
// held and only while `stopping` is false, so it never races the clean-up in shutdown().
struct Http::State {
    std::mutex mutex;
    std::condition_variable readyChanged;
    std::map<int, Callback> callbacks;  // requests whose callback has not run nor been dropped
    std::deque<Pending> incoming;
    // Ids cancelled after the worker took their request; those still in incoming are erased there
    // instead.
    std::vector<int> aborts;
    std::deque<Ready> ready;
    bool stopping = false;
    int nextId = 1;

    // Separate from mutex because shutdown() holds it while joining the worker, which needs mutex
    // to finish.
    std::mutex shutdownMutex;
    CURLM* multi = nullptr;
    std::thread worker;

    void deliver(int id, HttpResponse response) {
        {
            std::lock_guard lock(mutex);
            if (!callbacks.count(id)) return;  // cancelled meanwhile
            ready.push_back({id, std::move(response)});
            readyChanged.notify_all();
        }
        // A frame loop asleep at rest pumps the callback at once.
        MainThread::wake();
    }

    // Call with mutex held. Responses cancelled after they were queued stay in ready until pump()
    // discards them, so ready.size() could be too high.
    size_t deliverable() const {
        return std::count_if(ready.begin(), ready.end(),
                             [this](const Ready& r) { return callbacks.count(r.id) > 0; });
    }

    void run();
};

void Http::State::run() {
    std::map<int, std::unique_ptr<HttpTransfer>> active;
    for (;;) {
        std::deque<Pending> starting;
        std::vector<int> aborting;
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            // Swapping the queues out lets curl work without the lock, so get() and cancel() do
            // not wait for network activity.
            starting.swap(incoming);
            aborting.swap(aborts);
        }
        for (int id : aborting) {
            auto it = active.find(id);
            if (it == active.end()) continue;
            // A handle must leave the multi handle before it is cleaned up, and erasing the
            // transfer cleans it up.
            curl_multi_remove_handle(multi, it->second->handle());
            active.erase(it);
        }
        for (auto& pending : starting) {
            // Copied first because the request is moved into the transfer, while the failure path
            // below still needs the address.
            const std::string url = pending.request.url;
            auto transfer = std::make_unique<HttpTransfer>(pending.id, std::move(pending.request));
            if (!transfer->prepare()) {
                deliver(pending.id, transfer->refusal());
                continue;
            }
            if (curl_multi_add_handle(multi, transfer->handle()) != CURLM_OK) {
                deliver(pending.id, HttpTransfer::failure(url, "transfer setup failed"));
                continue;
            }
            active[pending.id] = std::move(transfer);
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The message is invalid once its handle is removed, so the handle and the result code
            // are copied out beforehand.
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;
            HttpTransfer* transfer = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
            curl_multi_remove_handle(multi, easy);
            if (!transfer) continue;
            int id = transfer->id();
            // finish() reads the status from the easy handle, so it must run before erase()
            // destroys the transfer.
            HttpResponse response = transfer->finish(code);
            active.erase(id);
            deliver(id, std::move(response));
        }
        // Sleeps until there is socket activity, a curl timer, a wakeup or the time limit. A
        // wakeup sent before this call makes it return at once, so a request queued since the swap
        // above is not left waiting.
        curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
    }

    // deliver() locks mutex itself, so this loop has to finish before the lock below is taken.
    for (auto& [id, transfer] : active) {
        curl_multi_remove_handle(multi, transfer->handle());
        deliver(id, HttpResponse{false, 0, {}, "shut down"});
    }
    std::lock_guard lock(mutex);
    for (auto& pending : incoming) {
        if (callbacks.count(pending.id))
            ready.push_back({pending.id, HttpResponse{false, 0, {}, "shut down"}});
    }
    incoming.clear();
    readyChanged.notify_all();
}

Http::Http() : state_(std::make_unique<State>()) {
    HttpTransfer::initCurl();
    state_->multi = curl_multi_init();
    if (!state_->multi) {
        Log::error("http: could not start the transfer worker");
        // With no worker to answer, get() then completes each request with the "shut down" error.
        state_->stopping = true;
        return;
    }
    curl_multi_setopt(state_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
    // The worker holds a plain pointer to the state, so it must be joined before state_ is
    // destroyed; the destructor does this through shutdown().
    state_->worker = std::thread([state = state_.get()] { state->run(); });
}

Http::~Http() { shutdown(); }

int Http::get(HttpRequest request, Callback done) {
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.callbacks[id] = std::move(done);
    if (s.stopping) {
        // Queued rather than called here, so even this failure reaches the callback through
        // pump().
        s.ready.push_back({id, HttpResponse{false, 0, {}, "shut down"}});
        s.readyChanged.notify_all();
        return id;
    }
    s.incoming.push_back({id, std::move(request)});
    curl_multi_wakeup(s.multi);
    return id;
}

int Http::pump() {
    State& s = *state_;
    size_t queued;
    {
        std::lock_guard lock(s.mutex);
        queued = s.ready.size();
    }
    // Only what was ready on entry, taken one at a time, so a callback that cancels another
    // request still prevents that request's callback from running in this same pump.
    int ran = 0;
    // The fixed count also ends the loop after shutdown, when a callback that calls get() adds a
    // ready response at once. With three queued and the first callback cancelling the third, the
    // loop runs three times and returns 2.
    for (size_t i = 0; i < queued; ++i) {
        Ready item;
        Callback callback;
        {
            std::lock_guard lock(s.mutex);
            if (s.ready.empty()) break;
            item = std::move(s.ready.front());
            s.ready.pop_front();
            auto it = s.callbacks.find(item.id);
            if (it == s.callbacks.end()) continue;
            // Taken out and erased under the lock but run after it is released, so the callback
            // can call get() or cancel() without deadlock.
            callback = std::move(it->second);
            s.callbacks.erase(it);
        }
        ++ran;
        http_common::runHandler(callback, item.response);
    }
    return ran;
}

// Leaves the responses queued: the caller still has to pump(). A count of 0 returns true at once.
bool Http::waitReady(std::chrono::milliseconds timeout, size_t count) {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    return s.readyChanged.wait_for(lock, timeout, [&] { return s.deliverable() >= count; });
}

void Http::cancel(int id) {
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    // Erasing the callback is what cancels; the rest only saves work. If the response is already
    // in ready, the worker ignores the abort id and pump() skips the entry.
    if (s.callbacks.erase(id) == 0) return;
    auto queued = std::find_if(s.incoming.begin(), s.incoming.end(),
                               [id](const Pending& p) { return p.id == id; });
    if (queued != s.incoming.end()) {
        s.incoming.erase(queued);
        return;
    }
    // The multi handle may already be freed by now, so it must not be woken.
    if (s.stopping) return;
    s.aborts.push_back(id);
    curl_multi_wakeup(s.multi);
}

void Http::shutdown() {
    State& s = *state_;
    // A second caller waits here until the first has finished, then finds no thread to join and no
    // handle to free.
    std::lock_guard once(s.shutdownMutex);
    {
        std::lock_guard lock(s.mutex);
        if (!s.stopping && s.multi) curl_multi_wakeup(s.multi);
        s.stopping = true;
    }
    // Joined without holding mutex, which the worker takes on its way out.
    if (s.worker.joinable()) s.worker.join();
    if (s.multi) {
        curl_multi_cleanup(s.multi);
        s.multi = nullptr;
    }
}

HttpResponse Http::getBlocking(HttpRequest request) {
    HttpTransfer::initCurl();
    // The id is 0 because no callback or queue is involved; curl runs the transfer on this thread,
    // bounded by the request's own time-outs.
    HttpTransfer transfer(0, std::move(request));
    if (!transfer.prepare()) return transfer.refusal();
    return transfer.finish(curl_easy_perform(transfer.handle()));
}

}  // namespace eng
