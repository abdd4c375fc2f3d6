#include "engine/io/HttpTransfer.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/io/HttpAddress.h"
#include "engine/io/HttpCommon.h"

namespace eng {
namespace {

constexpr long kMaxRedirects = 3;

// Pulls one part out of a parsed URL; empty when the URL has none.
std::string urlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string result = text;
    curl_free(text);
    return result;
}

// Only http and https, for the first request and for every redirect.
bool restrictSchemes(CURL* easy) {
#if LIBCURL_VERSION_NUM >= 0x075500
    return curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
#else
    const long allowed = CURLPROTO_HTTP | CURLPROTO_HTTPS;
    return curl_easy_setopt(easy, CURLOPT_PROTOCOLS, allowed) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, allowed) == CURLE_OK;
#endif
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

void logFailure(const std::string& url, const std::string& error) {
    Log::warning("http: GET " + HttpTransfer::describe(url) + " failed: " + error);
}

}  // namespace

void HttpTransfer::initCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpTransfer::HttpTransfer(int id, HttpRequest request) : id_(id), request_(std::move(request)) {}

HttpTransfer::~HttpTransfer() {
    if (easy_) curl_easy_cleanup(easy_);
    if (headers_) curl_slist_free_all(headers_);
}

bool HttpTransfer::prepare() {
    for (const auto& [name, value] : request_.headers) {
        if (!http_common::validHeader(name, value)) {
            refusal_ = failure(request_.url, "invalid header");
            return false;
        }
        curl_slist* grown = curl_slist_append(headers_, (name + ": " + value).c_str());
        if (!grown) {
            refusal_ = failure(request_.url, "out of memory");
            return false;
        }
        headers_ = grown;
    }

    easy_ = curl_easy_init();
    if (!easy_) {
        refusal_ = failure(request_.url, "transfer setup failed");
        return false;
    }
    // The settings that keep the transfer safe must all take effect, or nothing is sent.
    bool safe =
        restrictSchemes(easy_) && curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, request_.connectTimeoutMs) == CURLE_OK &&
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, request_.totalTimeoutMs) == CURLE_OK;
    if (!safe) {
        refusal_ = failure(request_.url, "transfer setup failed");
        return false;
    }
    // An announced Content-Length above the cap fails before any body byte arrives; onBody
    // covers bodies of unknown length.
    if (request_.maxBodyBytes > 0)
        curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request_.maxBodyBytes));
    curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    // Worker threads must not get signals for DNS time-outs.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, "tangram");
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    // curl follows redirects to any http or https address; each target is checked against the
    // address rule as its Location header arrives, before curl goes there.
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    if (headers_) curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    return true;
}

size_t HttpTransfer::onBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    const size_t bytes = size * count;
    if (bytes > transfer->request_.maxBodyBytes - transfer->body_.size()) {
        transfer->tooLarge_ = true;
        return 0;  // anything but `bytes` aborts the transfer at once
    }
    transfer->body_.append(data, bytes);
    return bytes;
}

size_t HttpTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    const size_t bytes = size * count;
    const std::string line(data, bytes);
    if (startsWithNoCase(line, "http/")) {
        // The status line of each answer, also of each redirect: "HTTP/1.1 302 Found".
        size_t space = line.find(' ');
        transfer->hopStatus_ = space == std::string::npos ? 0 : std::atol(line.c_str() + space + 1);
    } else if (transfer->hopStatus_ >= 300 && transfer->hopStatus_ <= 399 &&
               startsWithNoCase(line, "location:")) {
        if (!transfer->redirectAllowed(trimmed(line.substr(9)))) {
            transfer->redirectRefused_ = true;
            return 0;  // aborts the transfer before curl follows
        }
    }
    return bytes;
}

bool HttpTransfer::redirectAllowed(const std::string& location) const {
    if (location.empty()) return true;  // nothing to follow
    char* current = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &current);
    CURLU* url = curl_url();
    if (!url) return false;
    // A relative target is resolved against the address of the current hop, as curl does.
    bool allowed = false;
    if (current && curl_url_set(url, CURLUPART_URL, current, 0) == CURLUE_OK &&
        curl_url_set(url, CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        char* target = nullptr;
        if (curl_url_get(url, CURLUPART_URL, &target, 0) == CURLUE_OK && target) {
            allowed = http_address::allowed(target);
            curl_free(target);
        }
    }
    curl_url_cleanup(url);
    return allowed;
}

HttpResponse HttpTransfer::finish(CURLcode code) {
    HttpResponse response;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.status);
    if (redirectRefused_) {
        response.error = "redirect to a disallowed address";
    } else if (code == CURLE_OK) {
        response.ok = response.status >= 200 && response.status <= 299;
        if (!response.ok) response.error = "status " + std::to_string(response.status);
        response.body = std::move(body_);
    } else if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "body too large";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        response.error = "timeout";
    } else {
        response.error = errorText_[0] ? errorText_ : curl_easy_strerror(code);
    }
    body_.clear();
    if (!response.ok) logFailure(request_.url, response.error);
    return response;
}

HttpResponse HttpTransfer::failure(const std::string& url, std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    logFailure(url, response.error);
    return response;
}

std::string HttpTransfer::describe(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return "(unknown address)";
    std::string text = "(unreadable address)";
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        // Deliberately leaves out user, password, query and fragment: they may carry secrets.
        text = urlPart(parsed, CURLUPART_SCHEME) + "://" + urlPart(parsed, CURLUPART_HOST);
        std::string port = urlPart(parsed, CURLUPART_PORT);
        if (!port.empty()) text += ":" + port;
        text += urlPart(parsed, CURLUPART_PATH);
    }
    curl_url_cleanup(parsed);
    return text;
}

}  // namespace eng
