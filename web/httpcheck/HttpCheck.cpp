// A small page program for the browser test of the fetch-based HTTP client: it makes the
// requests below against the page's own origin (argv[1]), where the test answers them, and
// prints one "HTTPCHECK {json}" line per request as its callback runs, then "HTTPCHECK done".
#include <emscripten/emscripten.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/io/Http.h"

namespace {

eng::Http* client = nullptr;
int outstanding = 0;
int idleFrames = 0;

void report(const std::string& name, const eng::HttpResponse& r) {
    nlohmann::json line{
        {"name", name}, {"ok", r.ok}, {"status", r.status}, {"body", r.body}, {"error", r.error}};
    std::printf("HTTPCHECK %s\n", line.dump().c_str());
    --outstanding;
}

void request(const std::string& name, eng::HttpRequest r) {
    ++outstanding;
    client->get(std::move(r), [name](const eng::HttpResponse& resp) { report(name, resp); });
}

void frame() {
    client->pump();
    // A cancelled request never reports; the check ends a while after the last answer.
    if (outstanding <= 1 && ++idleFrames > 120) {
        std::printf("HTTPCHECK done\n");
        emscripten_cancel_main_loop();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string origin = argc > 1 ? argv[1] : "";
    client = new eng::Http();
    auto at = [&](const std::string& path) {
        eng::HttpRequest r;
        r.url = origin + path;
        return r;
    };
    request("ok", at("check/ok"));
    request("missing", at("check/missing"));
    eng::HttpRequest big = at("check/big");
    big.maxBodyBytes = 1000;
    request("big", big);
    eng::HttpRequest slow = at("check/slow");
    slow.totalTimeoutMs = 300;
    request("slow", slow);
    eng::HttpRequest header = at("check/header");
    header.headers = {{"X-Check", "yes"}};
    request("header", header);
    eng::HttpRequest bad = at("check/bad");
    bad.headers = {{"X-Check", "a\r\nX-Injected: 1"}};
    request("badHeader", bad);
    request("away", at("check/away"));
    request("near", at("check/near"));
    eng::HttpRequest ftp;
    ftp.url = "ftp://example.invalid/file";
    request("scheme", ftp);
    ++outstanding;
    int cancelled = client->get(at("check/cancelled"),
                                [](const eng::HttpResponse& r) { report("cancelled", r); });
    client->cancel(cancelled);
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
