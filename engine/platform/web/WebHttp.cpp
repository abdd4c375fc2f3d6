// The HTTP client of the browser build: the same interface as the desktop's curl client, on
// emscripten's fetch (the browser's XMLHttpRequest). The browser verifies certificates and
// follows redirects; everything runs on the one thread, so completions wait in a queue until
// pump() as on the desktop. An XMLHttpRequest cannot stop at a redirect, so the address the
// answer finally came from is checked against the address rule and an answer from outside it
// is refused (a page served over https never lets a plain-http hop through in the first place).
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <exception>
#include <map>

#include "engine/core/Log.h"
#include "engine/io/Http.h"
#include "engine/io/HttpAddress.h"
#include "engine/io/HttpCommon.h"
#include "engine/platform/web/WebUrl.h"

// emscripten's fetch_close frees a transfer without stopping its request, whose later events
// would write into the freed record; the request is stopped and its events dropped first.
// clang-format off
EM_JS(void, tangram_abort_fetch, (unsigned id), {
    if (typeof Fetch === 'undefined' || !Fetch.xhrs) return;
    var xhr = Fetch.xhrs[id - 1];
    if (!xhr) return;
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
    try { xhr.abort(); } catch (e) {}
});

// The address the answer of a finished request came from (after every redirect) into `out`;
// returns its length in bytes, which may exceed `capacity` (then call again with more room).
EM_JS(int, tangram_fetch_response_url, (unsigned id, char* out, int capacity), {
    if (typeof Fetch === 'undefined' || !Fetch.xhrs) return 0;
    var xhr = Fetch.xhrs[id - 1];
    var url = xhr && xhr.responseURL ? xhr.responseURL : "";
    stringToUTF8(url, out, capacity);
    return lengthBytesUTF8(url);
});
// clang-format on

namespace eng {
namespace {

struct Ready {
    int id;
    HttpResponse response;
};

void logFailure(const std::string& url, const std::string& error) {
    Log::warning("http: GET " + web::describeUrl(url) + " failed: " + error);
}

std::string responseUrl(emscripten_fetch_t* fetch) {
    std::string url(256, '\0');
    int length = tangram_fetch_response_url(fetch->id, url.data(), static_cast<int>(url.size()));
    if (length >= static_cast<int>(url.size())) {
        url.assign(static_cast<size_t>(length) + 1, '\0');
        length = tangram_fetch_response_url(fetch->id, url.data(), static_cast<int>(url.size()));
    }
    url.resize(static_cast<size_t>(std::max(0, std::min(length, static_cast<int>(url.size())))));
    return url;
}

HttpResponse failure(const std::string& url, std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    logFailure(url, response.error);
    return response;
}

}  // namespace

struct Http::State {
    struct Transfer {
        int id;
        HttpRequest request;
        emscripten_fetch_t* fetch = nullptr;
        double startedMs = 0;
        bool tooLarge = false;
    };

    std::map<int, Callback> callbacks;  // requests whose callback has not run nor been dropped
    std::map<int, Transfer> active;     // requests whose fetch is open
    std::deque<Ready> ready;
    bool stopping = false;
    int nextId = 1;
    int starting = 0;  // the request inside emscripten_fetch, which may finish it at once

    // The transfer a fetch belongs to.
    std::map<int, Transfer>::iterator find(emscripten_fetch_t* fetch) {
        return std::find_if(active.begin(), active.end(), [&](const auto& entry) {
            return entry.second.fetch == fetch || (!entry.second.fetch && entry.first == starting);
        });
    }

    void deliver(int id, HttpResponse response) {
        if (!callbacks.count(id)) return;
        ready.push_back({id, std::move(response)});
    }

    // Stops a transfer still in flight and forgets it; its callback is left to the caller.
    void abort(int id) {
        auto it = active.find(id);
        if (it == active.end()) return;
        emscripten_fetch_t* fetch = it->second.fetch;
        active.erase(it);
        if (!fetch) return;
        fetch->userData = nullptr;  // the close below reports an error nobody must handle
        tangram_abort_fetch(fetch->id);
        emscripten_fetch_close(fetch);
    }

    void finish(emscripten_fetch_t* fetch, bool succeeded);

    static State* owner(emscripten_fetch_t* fetch) { return static_cast<State*>(fetch->userData); }
    static void onSuccess(emscripten_fetch_t* fetch);
    static void onError(emscripten_fetch_t* fetch);
    static void onProgress(emscripten_fetch_t* fetch);
};

void Http::State::onSuccess(emscripten_fetch_t* fetch) {
    if (State* s = owner(fetch)) s->finish(fetch, true);
}

void Http::State::onError(emscripten_fetch_t* fetch) {
    if (State* s = owner(fetch)) s->finish(fetch, false);
}

void Http::State::onProgress(emscripten_fetch_t* fetch) {
    State* s = owner(fetch);
    if (!s) return;
    auto it = s->find(fetch);
    if (it == s->active.end()) return;
    Transfer& t = it->second;
    // An announced length over the cap fails before the body arrives; a body of unknown length
    // fails once it has grown past the cap.
    uint64_t received = fetch->dataOffset + fetch->numBytes;
    uint64_t cap = t.request.maxBodyBytes;
    if (cap > 0 && (fetch->totalBytes > cap || received > cap)) {
        int id = t.id;
        std::string url = t.request.url;
        s->abort(id);
        s->deliver(id, failure(url, "body too large"));
    }
}

void Http::State::finish(emscripten_fetch_t* fetch, bool succeeded) {
    auto it = find(fetch);
    if (it == active.end()) return;
    Transfer t = std::move(it->second);
    active.erase(it);

    HttpResponse response;
    response.status = fetch->status;
    uint64_t cap = t.request.maxBodyBytes;
    const std::string landed = succeeded || fetch->status != 0 ? responseUrl(fetch) : "";
    if (!landed.empty() && landed != t.request.url && !http_address::allowed(landed)) {
        response.status = 0;
        response.error = "redirect to a disallowed address";
    } else if (cap > 0 && fetch->numBytes > cap) {
        response.status = 0;
        response.error = "body too large";
    } else if (succeeded || fetch->status != 0) {
        response.ok = fetch->status >= 200 && fetch->status <= 299;
        if (!response.ok) response.error = "status " + std::to_string(fetch->status);
        if (fetch->data && fetch->numBytes > 0)
            response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    } else {
        // The browser tells a script nothing about why a request failed; a failure at the
        // time-out is taken for one.
        double elapsed = emscripten_get_now() - t.startedMs;
        response.error = elapsed + 50 >= static_cast<double>(t.request.totalTimeoutMs)
                             ? "timeout"
                             : "network error (refused, unreachable or not allowed)";
    }
    fetch->userData = nullptr;
    emscripten_fetch_close(fetch);
    if (!response.ok) logFailure(t.request.url, response.error);
    deliver(t.id, std::move(response));
}

Http::Http() : state_(std::make_unique<State>()) {}

Http::~Http() { shutdown(); }

int Http::get(HttpRequest request, Callback done) {
    State& s = *state_;
    int id = s.nextId++;
    s.callbacks[id] = std::move(done);
    if (s.stopping) {
        s.ready.push_back({id, HttpResponse{false, 0, {}, "shut down"}});
        return id;
    }
    if (!web::isHttpUrl(request.url)) {
        s.deliver(id, failure(request.url, "unsupported address"));
        return id;
    }
    std::vector<std::string> headerText;
    for (const auto& [name, value] : request.headers) {
        if (!http_common::validHeader(name, value)) {
            s.deliver(id, failure(request.url, "invalid header"));
            return id;
        }
        // The browser decides its default headers; an empty value cannot remove one.
        if (value.empty()) continue;
        headerText.push_back(name);
        headerText.push_back(value);
    }
    std::vector<const char*> headers;
    for (const std::string& text : headerText) headers.push_back(text.c_str());
    headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Always from the network: the fetch library's own IndexedDB cache is not used.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(0L, request.totalTimeoutMs));
    attr.requestHeaders = headers.size() > 1 ? headers.data() : nullptr;
    attr.userData = &s;
    attr.onsuccess = &State::onSuccess;
    attr.onerror = &State::onError;
    attr.onprogress = &State::onProgress;

    State::Transfer& t = s.active[id];
    t.id = id;
    t.startedMs = emscripten_get_now();
    t.request = std::move(request);
    s.starting = id;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, t.request.url.c_str());
    s.starting = 0;
    if (!fetch) {
        std::string url = t.request.url;
        s.active.erase(id);
        s.deliver(id, failure(url, "transfer setup failed"));
        return id;
    }
    // A request the browser refused at once has already finished (and closed its fetch).
    auto it = s.active.find(id);
    if (it != s.active.end()) it->second.fetch = fetch;
    return id;
}

int Http::pump() {
    State& s = *state_;
    size_t queued = s.ready.size();
    // Only what was ready on entry, taken one at a time, so a callback that cancels another
    // request still prevents that request's callback from running in this same pump.
    int ran = 0;
    for (size_t i = 0; i < queued && !s.ready.empty(); ++i) {
        Ready item = std::move(s.ready.front());
        s.ready.pop_front();
        auto it = s.callbacks.find(item.id);
        if (it == s.callbacks.end()) continue;
        Callback callback = std::move(it->second);
        s.callbacks.erase(it);
        ++ran;
        http_common::runHandler(callback, item.response);
    }
    return ran;
}

bool Http::waitReady(std::chrono::milliseconds, size_t count) {
    // The page's one thread cannot wait for the network: only what has arrived counts.
    State& s = *state_;
    size_t deliverable = std::count_if(s.ready.begin(), s.ready.end(), [&s](const Ready& r) {
        return s.callbacks.count(r.id) > 0;
    });
    return deliverable >= count;
}

void Http::cancel(int id) {
    State& s = *state_;
    if (s.callbacks.erase(id) == 0) return;
    s.abort(id);
}

void Http::shutdown() {
    State& s = *state_;
    if (s.stopping) return;
    s.stopping = true;
    std::vector<int> inFlight;
    for (const auto& [id, transfer] : s.active) inFlight.push_back(id);
    for (int id : inFlight) {
        s.abort(id);
        s.deliver(id, HttpResponse{false, 0, {}, "shut down"});
    }
}

HttpResponse Http::getBlocking(HttpRequest request) {
    // A page's main thread may not block on the network.
    return failure(request.url, "blocking transfers are not available in the browser");
}

}  // namespace eng
