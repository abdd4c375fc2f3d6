// How the asynchronous client hands back answers: only from pump() on the pumping thread,
// never after cancel(), all of many parallel requests, and cleanly at shut-down.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/Http.h"
#include "http/HttpPump.h"
#include "http/HttpTestServer.h"

namespace {

using eng::Http;
using eng::HttpRequest;
using eng::HttpResponse;
using httptest::HttpTestServer;
using httptest::kPatience;
using httptest::pumpUntil;

// The other request fields keep their defaults, so a test that needs another limit sets it on the
// returned copy, as the shut-down test does with its time-out.
HttpRequest at(const HttpTestServer& server, const std::string& path) {
    HttpRequest request;
    request.url = server.url(path);
    return request;
}

// Each test gets a fresh server, so its count of /slow arrivals starts at zero. As a fixture
// member the server also outlives every client declared in a test body.
class HttpAsyncTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp() makes googletest skip the test body, so no test builds a URL from
    // port 0.
    void SetUp() override { ASSERT_TRUE(server.running()); }
    HttpTestServer server;
};

TEST_F(HttpAsyncTest, CallbacksRunOnlyInsidePumpOnThePumpingThread) {
    Http http;
    constexpr int kRequests = 3;
    // Needs no lock as long as the tested rule holds: the callbacks that fill it then run on the
    // same thread that reads it.
    std::vector<std::thread::id> ranOn;
    // Requests may come from any thread; answers still arrive on the one that pumps.
    std::thread other([&] {
        for (int i = 0; i < kRequests; ++i)
            http.get(at(server, "/json"), [&ranOn](const HttpResponse&) {
                ranOn.push_back(std::this_thread::get_id());
            });
    });
    // After the join all three get() calls have returned, so the wait below covers every request.
    other.join();

    ASSERT_TRUE(http.waitReady(kPatience, kRequests));
    EXPECT_TRUE(ranOn.empty()) << "a callback ran before pump()";
    // pump() returns how many callbacks it ran: three answers are ready, so the first call gives 3
    // and the second, further down, gives 0.
    EXPECT_EQ(http.pump(), kRequests);
    ASSERT_EQ(ranOn.size(), static_cast<size_t>(kRequests));
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(http.pump(), 0);
}

TEST_F(HttpAsyncTest, CancelledRequestNeverCallsBack) {
    struct Stage {
        const char* name;
        const char* path;
        // Brings the request to the stage at which it is cancelled.
        std::function<void(Http&, HttpTestServer&, int slowSoFar)> reach;
    };
    const std::vector<Stage> stages = {
        {"before the transfer starts", "/json", [](Http&, HttpTestServer&, int) {}},
        {"while the transfer runs", "/slow",
         [](Http&, HttpTestServer& s, int slowSoFar) {
             ASSERT_TRUE(s.waitSlowEntered(slowSoFar + 1, kPatience));
         }},
        {"after the answer is queued", "/json",
         [](Http& h, HttpTestServer&, int) { ASSERT_TRUE(h.waitReady(kPatience)); }},
    };

    // The server's count of /slow arrivals is a running total that is never reset. A stage
    // therefore waits for one more than came before it: with 0 earlier arrivals it waits for 1.
    int slowSoFar = 0;
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.name);
        Http http;
        bool cancelledRan = false;
        int id = http.get(at(server, stage.path),
                          [&cancelledRan](const HttpResponse&) { cancelledRan = true; });
        stage.reach(http, server, slowSoFar);
        if (std::string(stage.path) == "/slow") ++slowSoFar;
        http.cancel(id);
        http.cancel(id);  // twice is harmless

        // The client stays usable, and a later answer gives a stray callback time to show.
        auto after = httptest::fetch(http, at(server, "/json"));
        ASSERT_TRUE(after.has_value());
        EXPECT_TRUE(after->ok);
        // fetch() stops pumping as soon as its own answer is in, so one more pump runs whatever
        // was queued behind it.
        http.pump();
        EXPECT_FALSE(cancelledRan);
    }
}

TEST_F(HttpAsyncTest, CallbackCancellingAnotherQueuedAnswerStopsIt) {
    Http http;
    int ran = 0;
    // The callbacks capture both ids by reference, because an id is known only when its get()
    // returns. Callbacks wait for pump(), so both ids are set before either is read.
    int first = 0;
    int second = 0;
    first = http.get(at(server, "/json"), [&](const HttpResponse&) {
        ++ran;
        http.cancel(second);
    });
    second = http.get(at(server, "/json"), [&](const HttpResponse&) {
        ++ran;
        http.cancel(first);
    });
    // Both answers wait in the same pump; whichever runs first must stop the other.
    ASSERT_TRUE(http.waitReady(kPatience, 2));
    // Although two answers were ready, the cancelled one is neither run nor counted. The second
    // pump() returning 0 shows it was dropped and not merely put off.
    EXPECT_EQ(http.pump(), 1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(http.pump(), 0);
}

TEST_F(HttpAsyncTest, ManyParallelRequestsAllComplete) {
    Http http;
    // More than the 32 threads of the server's pool, so some requests have to wait their turn
    // there while others are in progress.
    constexpr int kRequests = 40;
    // One list per request: a callback that ran twice would leave a second element instead of
    // overwriting the first.
    std::map<int, std::vector<std::string>> bodies;
    for (int i = 0; i < kRequests; ++i) {
        http.get(at(server, "/echo/" + std::to_string(i)), [&bodies, i](const HttpResponse& r) {
            EXPECT_TRUE(r.ok) << r.error;
            bodies[i].push_back(r.body);
        });
    }
    ASSERT_TRUE(pumpUntil(http, [&] { return bodies.size() == kRequests; }));
    // The map's size counts distinct requests and would not reveal a repeated callback, so a last
    // pump() gives a late duplicate the chance to land in its list.
    http.pump();
    for (int i = 0; i < kRequests; ++i)
        EXPECT_THAT(bodies[i], ::testing::ElementsAre(std::to_string(i))) << "request " << i;
}

TEST_F(HttpAsyncTest, CallbackMayStartTheNextRequest) {
    Http http;
    std::vector<std::string> chain;
    // Held in a named std::function so that the lambda can hand itself to the next get(). Each
    // answer starts the next request from inside pump(): "0" makes the size 1 and asks for
    // /echo/1, then /echo/2, and at size 3 the chain ends.
    std::function<void(const HttpResponse&)> next = [&](const HttpResponse& r) {
        chain.push_back(r.body);
        if (chain.size() < 3) http.get(at(server, "/echo/" + std::to_string(chain.size())), next);
    };
    http.get(at(server, "/echo/0"), next);
    ASSERT_TRUE(pumpUntil(http, [&] { return chain.size() == 3; }));
    EXPECT_THAT(chain, ::testing::ElementsAre("0", "1", "2"));
}

TEST_F(HttpAsyncTest, FailingCallbackDoesNotStopTheOthers) {
    eng::LogCapture log;
    Http http;
    bool secondRan = false;
    http.get(at(server, "/json"), [](const HttpResponse&) { throw std::runtime_error("boom"); });
    http.get(at(server, "/json"), [&](const HttpResponse&) { secondRan = true; });
    // With both answers ready, the throwing callback and the other one fall into the same pump()
    // call, which is the case that matters here.
    ASSERT_TRUE(http.waitReady(kPatience, 2));
    EXPECT_NO_THROW(http.pump());
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(log.contains("boom"));
}

TEST_F(HttpAsyncTest, ShutdownAbortsTransfersAndAnswersLaterRequests) {
    Http http;
    HttpRequest slow = at(server, "/slow");
    // Far longer than kPatience, so the request's own time-out cannot be what ends the transfer.
    slow.totalTimeoutMs = 60000;
    std::vector<std::string> errors;
    auto record = [&errors](const HttpResponse& r) {
        EXPECT_FALSE(r.ok);
        errors.push_back(r.error);
    };
    http.get(slow, record);
    ASSERT_TRUE(server.waitSlowEntered(1, kPatience));

    // Returns without waiting for the server, which only answers at the end of the test.
    http.shutdown();
    http.shutdown();
    // A request made after shut-down is still answered through pump(), with the same error as the
    // aborted one, so a caller is not left waiting.
    http.get(at(server, "/json"), record);
    ASSERT_TRUE(pumpUntil(http, [&] { return errors.size() == 2; }));
    EXPECT_THAT(errors, ::testing::Each(::testing::Eq("shut down")));
}

TEST_F(HttpAsyncTest, DestroyingTheClientDropsItsCallbacks) {
    // The callbacks share ownership of the counter, so it stays valid however long a copy of them
    // lives.
    auto ran = std::make_shared<int>(0);
    {
        Http http;
        http.get(at(server, "/slow"), [ran](const HttpResponse&) { ++*ran; });
        http.get(at(server, "/json"), [ran](const HttpResponse&) { ++*ran; });
        // These two waits put the client in both states before it is destroyed: one transfer still
        // running and one answer queued but not pumped.
        ASSERT_TRUE(server.waitSlowEntered(1, kPatience));
        ASSERT_TRUE(http.waitReady(kPatience));
    }
    EXPECT_EQ(*ran, 0);
}

}  // namespace
