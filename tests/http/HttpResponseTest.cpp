// What a single request yields: bodies, statuses, time-outs, size caps, redirects, refused
// schemes and headers, certificate checks and what the log may show. Every case runs through both
// get() with pump() and getBlocking(), which must agree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Http.h"
#include "http/HttpPump.h"
#include "http/HttpTestServer.h"

namespace {

using eng::Http;
using eng::HttpRequest;
using eng::HttpResponse;
using httptest::HttpTestServer;
using ::testing::ContainsRegex;
using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Matcher;
using ::testing::Not;
using ::testing::SizeIs;

// Leaves the status unchecked in rows that only settle the error and the body.
constexpr long kAnyStatus = -1;

// The last two fields have defaults, so most rows stop after the body matcher. A row that sets the
// time-out has to spell out the cap as well, because aggregate values are given in order.
struct OutcomeCase {
    std::string name;
    // A path on the test server, or a whole URL with {closed} (a port nothing listens on) and
    // {marker} (the local marker file) filled in.
    std::string target;
    bool ok;
    long status;
    // Matchers instead of plain strings, because some rows pin the exact text while others only
    // ask for a part of it or for any error at all.
    Matcher<const std::string&> error;
    Matcher<const std::string&> body;
    size_t maxBodyBytes = 1 << 20;
    long totalTimeoutMs = 5000;
};

// Replaces the first occurrence only and returns the text unchanged when the key is absent, so
// callers can apply it without checking first.
std::string replaced(std::string text, const std::string& key, const std::string& value) {
    auto at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

HttpRequest requestFor(const OutcomeCase& c, const HttpTestServer& server) {
    HttpRequest request;
    // The leading slash tells a path on the test server from a whole URL; "::nonsense::" takes the
    // second branch and passes through unaltered.
    if (c.target.starts_with("/")) {
        request.url = server.url(c.target);
    } else {
        // Asked for anew on each call, so the asynchronous and the blocking request of one case
        // may use different ports.
        request.url = replaced(c.target, "{closed}", std::to_string(httptest::unusedPort()));
        request.url = replaced(request.url, "{marker}", server.markerFile().string());
    }
    request.maxBodyBytes = c.maxBodyBytes;
    request.totalTimeoutMs = c.totalTimeoutMs;
    return request;
}

void expectOutcome(const OutcomeCase& c, const HttpResponse& response) {
    EXPECT_EQ(response.ok, c.ok);
    if (c.status != kAnyStatus) {
        EXPECT_EQ(response.status, c.status);
    }
    EXPECT_THAT(response.error, c.error);
    EXPECT_THAT(response.body, c.body);
    // Checked for every case, whatever its own matchers accept: the contents of the local file
    // must not turn up in any body.
    EXPECT_THAT(response.body, Not(HasSubstr(HttpTestServer::kFileMarker)));
}

TEST(HttpResponseTest, EachServerAnswerGivesItsOutcome) {
    HttpTestServer server;
    ASSERT_TRUE(server.running());
    // Limits are tested from both sides: with a cap of 1000, a body of 1000 bytes passes and one
    // of 1001 fails, whether its length is announced or not, and three hops land where four do
    // not. A body over the cap comes back empty, not cut short. The /slow row allows 300 ms, well
    // below the five seconds the server may hold the answer.
    const std::vector<OutcomeCase> cases = {
        {"json body", "/json", true, 200, IsEmpty(), Eq(HttpTestServer::kJson)},
        {"malformed body is kept byte for byte", "/malformed", true, 200, IsEmpty(),
         Eq(HttpTestServer::kMalformed)},
        {"server error", "/status/500", false, 500, Eq("status 500"), Eq("trouble")},
        {"not found", "/status/404", false, 404, Eq("status 404"), Eq("trouble")},
        {"answer slower than the time-out", "/slow", false, 0, Eq("timeout"), IsEmpty(), 1 << 20,
         300},
        {"announced body exactly at the cap", "/bytes/1000", true, 200, IsEmpty(), SizeIs(1000),
         1000},
        {"announced body one byte over the cap", "/bytes/1001", false, kAnyStatus,
         Eq("body too large"), IsEmpty(), 1000},
        {"streamed body exactly at the cap", "/chunked/1000", true, 200, IsEmpty(), SizeIs(1000),
         1000},
        {"streamed body one byte over the cap", "/chunked/1001", false, kAnyStatus,
         Eq("body too large"), IsEmpty(), 1000},
        // Without a cap enforced while streaming this would only end at the time-out.
        {"endless stream stops at the cap", "/endless", false, kAnyStatus, Eq("body too large"),
         IsEmpty(), 64 * 1024, 5000},
        {"redirect is followed", "/redirect", true, 200, IsEmpty(), Eq(HttpTestServer::kJson)},
        {"three redirects are followed", "/hops/3", true, 200, IsEmpty(), Eq("landed")},
        {"a fourth redirect is refused", "/hops/4", false, kAnyStatus, ContainsRegex("[Rr]edirect"),
         IsEmpty()},
        {"redirect to a file URL is refused", "/to-file", false, kAnyStatus, Not(IsEmpty()),
         IsEmpty()},
        {"file URL is refused", "file://{marker}", false, 0, Not(IsEmpty()), IsEmpty()},
        {"nothing listening", "http://127.0.0.1:{closed}/json", false, 0, Not(IsEmpty()),
         IsEmpty()},
        {"not a URL", "::nonsense::", false, 0, Not(IsEmpty()), IsEmpty()},
    };

    // One client serves all the cases, so a failed or aborted transfer must leave it fit for the
    // next.
    Http http;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto async = httptest::fetch(http, requestFor(c, server));
        // Ends the test here, since the next line dereferences the optional.
        ASSERT_TRUE(async.has_value()) << "no callback";
        expectOutcome(c, *async);
        expectOutcome(c, Http::getBlocking(requestFor(c, server)));
    }
}

// Every hop follows the rule of the first request: https anywhere, plain http only to this
// machine. The refused targets are never looked up nor contacted.
TEST(HttpResponseTest, RedirectsFollowTheAddressRule) {
    HttpTestServer server;
    // Only ever a redirect target: every case starts at the plain server, and the https row is
    // sent on to this one.
    HttpTestServer tls(HttpTestServer::Kind::Tls);
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(tls.running());
    const std::string port = std::to_string(server.port());
    // The exact text matters. Names under .invalid never resolve, so a client that did follow the
    // redirect would fail too, but with a different error.
    const std::string refused = "redirect to a disallowed address";
    const std::vector<OutcomeCase> cases = {
        {"plain http to another host", "/away?to=http://tangram-redirect.invalid/json", false, 302,
         Eq(refused), IsEmpty()},
        {"credentials in front of another host",
         "/away?to=http://127.0.0.1@tangram-redirect.invalid/json", false, 302, Eq(refused),
         IsEmpty()},
        {"upper-case scheme to another host", "/away?to=HTTP://tangram-redirect.invalid/json",
         false, 302, Eq(refused), IsEmpty()},
        {"plain http to this machine by name", "/away?to=http://localhost:" + port + "/json", true,
         200, IsEmpty(), Eq(HttpTestServer::kJson)},
        // Followed: the refusal comes from the certificate check of the https hop.
        {"https to another server", "/away?to=" + tls.url("/json"), false, kAnyStatus,
         HasSubstr("certificate"), IsEmpty()},
        {"relative target on the same server", "/away?to=/hops/1", true, 200, IsEmpty(),
         Eq("landed")},
    };
    Http http;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto async = httptest::fetch(http, requestFor(c, server));
        ASSERT_TRUE(async.has_value()) << "no callback";
        expectOutcome(c, *async);
        expectOutcome(c, Http::getBlocking(requestFor(c, server)));
    }
}

TEST(HttpResponseTest, HeadersAreSentOrTheRequestIsRefused) {
    HttpTestServer server;
    ASSERT_TRUE(server.running());
    // An empty error belongs to the one accepted header. For the refused ones the empty body
    // counts as well: had the request gone out without its header, the server would have answered
    // "(none)".
    struct HeaderCase {
        std::string name;
        std::pair<std::string, std::string> header;
        bool ok;
        std::string error;
        std::string body;
    };
    // A line break or colon would let a value smuggle in headers of its own.
    const std::vector<HeaderCase> cases = {
        {"header reaches the server", {"X-Probe", "probe-value"}, true, "", "probe-value"},
        {"line break in the value", {"X-Probe", "a\r\nX-Evil: 1"}, false, "invalid header", ""},
        {"bare line feed in the value", {"X-Probe", "a\nX-Evil: 1"}, false, "invalid header", ""},
        {"colon in the name", {"X-Probe: a", "b"}, false, "invalid header", ""},
        {"empty name", {"", "b"}, false, "invalid header", ""},
    };
    Http http;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        request.url = server.url("/header");
        request.headers = {c.header};
        auto async = httptest::fetch(http, request);
        ASSERT_TRUE(async.has_value());
        // The list holds copies of both responses, so one set of checks covers the asynchronous
        // and the blocking way, and the blocking request is made once.
        for (const HttpResponse& response : {*async, Http::getBlocking(request)}) {
            EXPECT_EQ(response.ok, c.ok);
            EXPECT_EQ(response.error, c.error);
            EXPECT_EQ(response.body, c.body);
        }
    }
}

TEST(HttpResponseTest, UnverifiedCertificateIsRefused) {
    HttpTestServer server(HttpTestServer::Kind::Tls);
    ASSERT_TRUE(server.running());
    HttpRequest request;
    request.url = server.url("/json");

    Http http;
    auto async = httptest::fetch(http, request);
    ASSERT_TRUE(async.has_value());
    for (const HttpResponse& response : {*async, Http::getBlocking(request)}) {
        EXPECT_FALSE(response.ok);
        // Asks for the word in the error, so that a connection failing for some other reason does
        // not pass as a refused certificate.
        EXPECT_THAT(response.error, HasSubstr("certificate"));
        EXPECT_THAT(response.body, IsEmpty());
    }
}

TEST(HttpResponseTest, LogNamesHostAndPathButNoSecrets) {
    HttpTestServer server;
    ASSERT_TRUE(server.running());
    const std::string withQuery = server.url("/status/500?token=query-s3cret");
    const std::string withUser = replaced(server.url("/status/503"), "://", "://user:pass-s3cret@");

    // Starts before the client exists, so whatever is logged from its construction onwards is
    // captured too.
    eng::LogCapture log;
    Http http;
    // Two failing requests and one that succeeds, so the log is checked for both outcomes.
    for (const std::string& url : {withQuery, withUser, server.url("/json")}) {
        HttpRequest request;
        request.url = url;
        request.headers = {{"Authorization", "Bearer header-s3cret"}};
        ASSERT_TRUE(httptest::fetch(http, request).has_value());
    }

    const std::string port = std::to_string(server.port());
    // The expected texts have neither query nor user part: the URL must be logged in this reduced
    // form, still complete enough to find the failing request.
    EXPECT_TRUE(log.contains("http://127.0.0.1:" + port + "/status/500"));
    EXPECT_TRUE(log.contains("http://127.0.0.1:" + port + "/status/503"));
    // Together these cover each place a private value could come from: "s3cret" is in the query,
    // the password and the header, "token" is the query's name, "user" the login, and the last two
    // are text from the response bodies.
    for (const char* secret : {"s3cret", "token", "user", "trouble", "InterPeriod"})
        EXPECT_FALSE(log.contains(secret)) << secret;
}

}  // namespace
