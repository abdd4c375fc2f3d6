/*
 * Passes addresses and shares to functions the page sets on Module, and brings a share's later
 * answer back to its callback. share() stores the callback under a fresh token before it calls the
 * page, because the page may answer before that call returns. tangram_share_done then hands token
 * and result to answer(), which takes the callback out of the table and runs it.
 */
#include "engine/platform/web/WebHostSystem.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"

// clang-format off
EM_JS(int, tangram_open_url, (const char* url), {
    var open = Module['tangramOpenUrl'];
    if (!open) return 0;
    try {
        // Only an explicit false counts as refused; a page function that returns nothing is taken
        // to have opened the address.
        return open(UTF8ToString(url)) === false ? 0 : 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, tangram_share, (int token, const char* title, const char* text), {
    var done = function (result) {
        Module['ccall']('tangram_share_done', null, ['number', 'string'], [token, String(result)]);
    };
    var share = Module['tangramShare'];
    if (!share) {
        done('failed');
        return;
    }
    try {
        share(UTF8ToString(title), UTF8ToString(text), done);
    } catch (e) {
        done('failed');
    }
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void tangram_share_done(int token, const char* result) {
    eng::web::WebHostSystem::answer(token, result ? result : "");
}

namespace eng::web {

std::map<int, HostSystem::ShareDone>& WebHostSystem::pending() {
    static std::map<int, ShareDone> p;
    return p;
}

// The table is static, so unanswered callbacks would outlive the object; once cleared, a late
// answer finds no token.
WebHostSystem::~WebHostSystem() { pending().clear(); }

bool WebHostSystem::openUrl(const std::string& url) {
    if (tangram_open_url(url.c_str())) return true;
    Log::warning("host: the page could not open the address");
    return false;
}

void WebHostSystem::share(const std::string& title, const std::string& text, ShareDone done) {
    static int nextToken = 1;
    int token = nextToken++;
    pending()[token] = std::move(done);
    tangram_share(token, title.c_str(), text.c_str());
}

void WebHostSystem::answer(int token, const std::string& result) {
    auto it = pending().find(token);
    if (it == pending().end()) return;
    // Moved out and erased before it runs, so the callback may start another share and a repeated
    // answer finds nothing.
    ShareDone done = std::move(it->second);
    pending().erase(it);
    ShareResult r = result == "shared"      ? ShareResult::Shared
                    : result == "copied"    ? ShareResult::Copied
                    : result == "cancelled" ? ShareResult::Cancelled
                                            : ShareResult::Failed;
    if (done) done(r);
}

}  // namespace eng::web
