#pragma once
// One GET transfer on a curl easy handle: the safety settings, the capped body sink and the
// mapping of curl's outcome to an HttpResponse. Internal to the HTTP client; only Http.cpp uses
// it, so the rest of the code base never sees curl.
#include <curl/curl.h>

#include <string>

#include "engine/io/Http.h"

namespace eng {

class HttpTransfer {
public:
    HttpTransfer(int id, HttpRequest request);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Configures the handle. False when the request is refused before any network traffic;
    // refusal() then tells why.
    bool prepare();
    const HttpResponse& refusal() const { return refusal_; }

    int id() const { return id_; }
    CURL* handle() const { return easy_; }

    // Builds the response from curl's result and logs a failure.
    HttpResponse finish(CURLcode code);

    // A failed response that never reached the network, logged like any failure.
    static HttpResponse failure(const std::string& url, std::string error);

    // Scheme, host, port and path of a URL: what log lines may show of it.
    static std::string describe(const std::string& url);

    // Initialises curl once per process.
    static void initCurl();

private:
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    // Whether the target of a redirect (a Location header of the answer to the current hop)
    // passes the address rule; an unreadable target does not.
    bool redirectAllowed(const std::string& location) const;

    int id_;
    HttpRequest request_;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string body_;
    bool tooLarge_ = false;
    long hopStatus_ = 0;  // status of the answer whose headers are arriving
    bool redirectRefused_ = false;
    char errorText_[CURL_ERROR_SIZE] = {};
    HttpResponse refusal_;
};

}  // namespace eng
