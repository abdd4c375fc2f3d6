// The browser HTTP client's address checks: what it will fetch and what a log line shows.
#include <gtest/gtest.h>

#include "engine/platform/web/WebUrl.h"

namespace {

TEST(WebUrl, OnlyAbsoluteHttpAddressesWithAHostAreFetched) {
    const struct {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://config.example.com/api/v1?x=1", true},
        {"HTTP://example.com", true},
        {"http://127.0.0.1:8080/a", true},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript://alert(1)", false},
        {"//example.com/path", false},
        {"example.com/path", false},
        {"https://", false},
        {"https://:443/path", false},
        {"https://exa mple.com/", false},
        {"https://example.com/\r\nX-Injected: 1", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::web::isHttpUrl(c.url), c.ok) << c.url;
}

TEST(WebUrl, DescriptionsLeaveOutCredentialsQueryAndFragment) {
    const struct {
        const char* url;
        const char* shown;
    } cases[] = {
        {"https://user:secret@Config.Example.com:8443/v1/get?token=abc#frag",
         "https://config.example.com:8443/v1/get"},
        {"http://example.com?key=1", "http://example.com"},
        {"https://example.com/a/b#x", "https://example.com/a/b"},
        {"https://a@b@example.com/p", "https://example.com/p"},
        {"not a url", "(unreadable address)"},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::web::describeUrl(c.url), c.shown) << c.url;
}

}  // namespace
