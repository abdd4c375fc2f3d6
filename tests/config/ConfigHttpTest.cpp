/*
 * Runs the configuration, distribution and download clients over real HTTP against a server on
 * this machine. A test sets the answer for a path, starts a component, steps frames until its
 * coroutines have ended, and then checks settings, preferences, host calls, server hits and the
 * log. Counting hits separates a request that was refused before sending from one that was sent
 * and whose answer was rejected. The last tests look at the settings alone: their environment
 * overrides and which server addresses are accepted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ads/AdRequestTimer.h"
#include "ads/AdsManager.h"
#include "ads/ApplicationMonitor.h"
#include "config/ConfigFetch.h"
#include "config/Configuration.h"
#include "config/DataDownload.h"
#include "config/LocalHttpServer.h"
#include "config/ResetAD.h"
#include "config/ServiceFixture.h"
#include "config/ServiceSettings.h"
#include "config/TarnAdRequest.h"
#include "config/TarnConfigRequest.h"
#include "engine/io/Resources.h"
#include "services/Common.h"
#include "widgets/TipPopup.h"

using testing_support::LocalHttpServer;
using namespace VornikLib;

namespace {

const char* kConfigPath = "/client/configitem/orlune/androidcn";
// All values are strings, as the service sends them. The key starting with vivo_ belongs to the
// channel name that SetUp makes the host return, and it switches the play-time limits on.
const char* kGoodBody =
    R"([{"conKey":"InterPeriod","conValue":"120"},{"conKey":"vivo_anti","conValue":"1"},)"
    R"({"conKey":"AdTimer_P1","conValue":"60"},{"conKey":"AuthAntiTime","conValue":"100"}])";

// The settings a configuration answer can change, to see that a refused one changed none.
struct Snapshot {
    float interPeriod;
    bool anti, realName, splash;
    int p1, authTime, huaweiTimes;
    bool refilled;
    bool storedLimit;
    // The defaulted comparison covers every field, so a field added here is compared without
    // further code once take() fills it.
    bool operator==(const Snapshot&) const = default;

    static Snapshot take() {
        const Configuration& c = Configuration::instance();
        // The values are matched to the fields by position, so this order has to follow the
        // declarations above.
        return {c.InterShowPeriod,
                c.AntiEnable,
                c.RealNameEnable,
                TarnConfigRequest::results().SplashFetch,
                AdRequestTimer::state().adP1CheckTime,
                c.AuthAntiTime,
                c.HuaweiAdsReqTimes,
                ApplicationMonitor::state().adFirstLoaded,
                eng::PrefStore::instance().hasKey("AuthAntiTime")};
    }
};

class ConfigHttpTest : public testing_support::ServiceFixture {
protected:
    void SetUp() override {
        // The base class goes first because the host and engine used below come from it.
        ServiceFixture::SetUp();
        ASSERT_TRUE(server.running());
        ServiceSettings& s = ServiceSettings::instance();
        s.configServer = server.base();
        s.connectTimeoutMs = 2000;
        // A short total timeout keeps the slow-server case quick, and the small body limit below
        // lets 8 KB count as oversized.
        s.totalTimeoutMs = 400;
        s.maxBodyBytes = 4096;
        host->setResult("getChannelName", std::string("vivo"));
        engine().createObject("AdRequestTimer").addComponent<AdRequestTimer>();
    }

    // Starts the configuration client and steps frames until its request has ended.
    void fetchConfiguration() {
        engine().createObject("TarnConfigRequest").addComponent<TarnConfigRequest>();
        // This frame has to run before the wait. Until the component has started there are no
        // coroutines, and the condition would hold at once with nothing sent.
        loop->frame();
        ASSERT_TRUE(runUntil([&] { return engine().runningRoutineCount() == 0; }));
    }

    LocalHttpServer server;
    eng::LogCapture log;
};

TEST_F(ConfigHttpTest, AServedConfigurationAppliesAndStartsTheFirstRefill) {
    server.set(kConfigPath, {200, kGoodBody});
    fetchConfiguration();
    EXPECT_EQ(server.hits(kConfigPath), 1);
    const Configuration& c = Configuration::instance();
    EXPECT_EQ(c.InterShowPeriod, 120);
    EXPECT_TRUE(c.AntiEnable);
    EXPECT_EQ(AdRequestTimer::state().adP1CheckTime, 60);
    EXPECT_EQ(prefs().getInt("AuthAntiTime"), 100);
    // A successful configuration also starts the first advert load, which is why this flag and a
    // single loadInter call are expected together.
    EXPECT_TRUE(ApplicationMonitor::state().adFirstLoaded);
    EXPECT_EQ(host->count("loadInter"), 1);
    // The log shows the body wrapped in an object with one Items member, although the server sent
    // a bare array.
    EXPECT_TRUE(log.contains(std::string("{\"Items\":") + kGoodBody + "}"));
}

TEST_F(ConfigHttpTest, FailedOrRefusedAnswersChangeNothing) {
    struct Case {
        const char* what;
        LocalHttpServer::Answer answer;
        const char* logged;
    };
    // The 500 and 404 answers carry a valid body, so only the status can cause their refusal. The
    // oversized body is valid JSON too, since leading spaces are allowed, and fails purely on
    // length: more than 8192 bytes against a limit of 4096.
    const Case cases[] = {
        {"malformed body", {200, "[{\"conKey\":\"InterPeriod\",\"conValue\":\"12"}, "rejected"},
        {"not a list", {200, R"({"conKey":"InterPeriod","conValue":"120"})"}, "not a JSON array"},
        {"empty body", {200, ""}, "rejected"},
        {"error status", {500, kGoodBody}, "tarn request error status 500"},
        {"not found", {404, kGoodBody}, "tarn request error status 404"},
        {"slow server",
         {200, kGoodBody, "application/json", std::chrono::seconds(5)},
         "tarn request error timeout"},
        {"oversized body",
         {200, std::string(8192, ' ') + kGoodBody},
         "tarn request error body too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from fresh settings. The server belongs to the test object and keeps
        // running, so its hit counts carry over and are compared with hitsBefore.
        TearDown();
        SetUp();
        // Taken after SetUp and before the request, so any difference later comes from the answer.
        const Snapshot before = Snapshot::take();
        server.set(kConfigPath, c.answer);
        const int hitsBefore = server.hits(kConfigPath);
        log.clear();
        auto started = std::chrono::steady_clock::now();
        fetchConfiguration();
        // Three seconds is less than the five the slow server waits, so passing shows that the
        // client gave up by itself.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
        // Exactly one more hit: the request did reach the server, and a failure isn't retried.
        EXPECT_EQ(server.hits(kConfigPath), hitsBefore + 1);
        EXPECT_EQ(Snapshot::take(), before);
        EXPECT_EQ(host->count("loadInter"), 0);
        EXPECT_TRUE(log.contains(c.logged));
    }
}

TEST_F(ConfigHttpTest, WithoutAUsableServerNothingIsSent) {
    struct Case {
        const char* server;
        const char* logged;
        eng::LogLevel level;  // no server is how a build without one runs: not an error
    };
    // The last address only looks local: the part before the @ is a user name, and the host merely
    // begins with the loopback digits.
    const Case cases[] = {
        {"", "tarn request error no configuration server is set", eng::LogLevel::Warning},
        {"http://config.invalid", "must be an https address", eng::LogLevel::Error},
        {"ftp://127.0.0.1", "must be an https address", eng::LogLevel::Error},
        {"http://user@127.0.0.1.evil", "must be an https address", eng::LogLevel::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        log.clear();
        ServiceSettings::instance().configServer = c.server;
        const Snapshot before = Snapshot::take();
        fetchConfiguration();
        // The refusal happens before any connection, so even the running test server sees nothing.
        EXPECT_EQ(server.totalHits(), 0);
        EXPECT_EQ(Snapshot::take(), before);
        EXPECT_TRUE(log.contains(c.logged));
        // The level is checked on the matching lines only, because other messages may be logged
        // beside them.
        for (const eng::LogLine& line : log.lines())
            if (line.text.find(c.logged) != std::string::npos) {
                EXPECT_EQ(line.level, c.level);
            }
    }
}

TEST_F(ConfigHttpTest, TheCopyrightChannelHasItsOwnDocument) {
    host->setResult("getChannelName", std::string("copyright"));
    server.set("/client/configitem/orlune/copyright",
               {200, R"([{"conKey":"InterPeriod","conValue":"33"}])"});
    fetchConfiguration();
    EXPECT_EQ(Configuration::instance().InterShowPeriod, 33);
}

TEST_F(ConfigHttpTest, TheDiagnosticsSwitchFetchesTheTestConfigurationASecondLater) {
    // Stored only so that its removal can be seen. The switch deletes this key both when turning
    // diagnostics on and when turning them off.
    prefs().setInt("CommentDone", 1);
    server.set("/client/configtestitem/orlune/androidcn",
               {200, R"([{"conKey":"AuthAntiTime","conValue":"5"}])"});
    auto& reset = engine().createObject("ResetAD").addComponent<ResetAD>();
    loop->frame();
    reset.AdLogSwitch();
    EXPECT_TRUE(Common::instance().logOpen);
    EXPECT_FALSE(prefs().hasKey("CommentDone"));
    ASSERT_EQ(host->count("facebookTrack"), 1);
    // Thirty frames are half a second, so the delayed fetch must not have been sent yet.
    loop->frames(30);
    EXPECT_EQ(server.totalHits(), 0);
    // The hit alone isn't enough, because the server counts it before the client has applied the
    // answer. The coroutine and the delayed call must be over as well.
    ASSERT_TRUE(runUntil([&] {
        return server.totalHits() == 1 && engine().runningRoutineCount() == 0 &&
               !reset.isInvoking("GetKVConfig");
    }));
    // Diagnostics skip the range check; no refill follows a test configuration.
    EXPECT_EQ(Configuration::instance().AuthAntiTime, 5);
    EXPECT_FALSE(ApplicationMonitor::state().adFirstLoaded);
    EXPECT_TRUE(log.contains("--get kv config"));

    prefs().setInt("CommentDone", 1);
    reset.AdLogSwitch();
    EXPECT_FALSE(Common::instance().logOpen);
    EXPECT_FALSE(prefs().hasKey("CommentDone"));
    // A second and a half is longer than the delay, so an unchanged hit count shows that switching
    // off schedules no fetch.
    loop->frames(90);
    EXPECT_EQ(server.totalHits(), 1);
}

TEST_F(ConfigHttpTest, ADistributionDocumentIsStoredAndAppliedOnlyWhenWellFormed) {
    const std::string path = "/client/versionitem/v2/orlune/androidcn/3-3-3";
    auto& request = engine().createObject("TarnAdRequest").addComponent<TarnAdRequest>();
    loop->frame();
    ASSERT_EQ(TarnAdRequest::instance(), &request);

    server.set(path, {200, R"({"v":1,"inters":[{"i":1,"n":"admob","a":3,"g":1}]})"});
    // The test starts the coroutine itself, so it decides when each of the two requests is sent.
    request.startRoutine(request.GetRequest());
    ASSERT_TRUE(runUntil([&] { return engine().runningRoutineCount() == 0; }));
    EXPECT_EQ(AdsManager::instance().inters_amount[AD_ADMOB].a, 3);
    // The stored text is the answer wrapped as the only element of an Items array, not the bare
    // document.
    EXPECT_EQ(prefs().getString(AdsManager::AD_DIST_SAVE),
              R"({"Items":[{"v":1,"inters":[{"i":1,"n":"admob","a":3,"g":1}]}]})");
    EXPECT_TRUE(log.contains("tarn request success"));

    // The good answer has just stored this key. Without deleting it, the check after the bad
    // answer couldn't tell a refusal from a leftover.
    prefs().deleteKey(AdsManager::AD_DIST_SAVE);
    // This is valid JSON of the wrong shape: inters is an object where a list is needed.
    server.set(path, {200, R"({"v":1,"inters":{"n":"admob"}})"});
    request.startRoutine(request.GetRequest());
    ASSERT_TRUE(runUntil([&] { return engine().runningRoutineCount() == 0; }));
    EXPECT_FALSE(prefs().hasKey(AdsManager::AD_DIST_SAVE));
    // The second hit shows that the document was fetched and then refused, not that the request
    // was never made.
    EXPECT_EQ(server.hits(path), 2);
}

TEST_F(ConfigHttpTest, TheTestDistributionRequestShowsItsOutcomeAsATip) {
    const std::string path = "/client/versionitemTest/orlune/androidcn";
    eng::GameObject& tipText = engine().createObject("TipText");
    // The tip text starts hidden and is handed to the popup as a handle, so the popup has an
    // object to show.
    tipText.setActive(false);
    auto& tip = engine().createObject("TipPopup").addComponent<TipPopup>();
    tip.popUp = tipText.handle();
    auto& request = engine().createObject("TarnAdRequest").addComponent<TarnAdRequest>();
    loop->frame();
    request.GetAdConfigTest();

    server.set(path, {200, R"({"v":1})"});
    request.startRoutine(request.GetTestRequest());
    ASSERT_TRUE(runUntil([&] { return engine().runningRoutineCount() == 0; }));
    EXPECT_EQ(tip.text, "success");
    EXPECT_TRUE(log.contains("--url tarn request " + server.url(path)));

    // The same path now fails, and the tip must change from "success" to "fail", so a text left
    // from the first request can't pass.
    server.set(path, {503, ""});
    request.startRoutine(request.GetTestRequest());
    ASSERT_TRUE(runUntil([&] { return engine().runningRoutineCount() == 0; }));
    EXPECT_EQ(tip.text, "fail");
}

TEST_F(ConfigHttpTest, DownloadsStayInsideThePersistentFolder) {
    server.set("/file.bin", {200, "payload", "application/octet-stream"});
    int called = 0;
    auto& d = engine().createObject("DataDownload").addComponent<DataDownload>();
    // The 7 is handed back to the callback as std::any. The cast must name the exact type, int, or
    // it throws.
    ASSERT_TRUE(d.StartDownload(
        server.url("/file.bin"), "saved.bin",
        [&](const std::any& info) { called = std::any_cast<int>(info); }, 7));
    // The download object destroys itself when finished. The handle is taken while it still exists
    // and turns false afterwards, and d must not be used after that point.
    eng::Handle<eng::GameObject> object = d.gameObject().handle();
    ASSERT_TRUE(runUntil([&] { return !object; }));
    EXPECT_EQ(called, 7);
    EXPECT_EQ(eng::readFile(dir->file("saved.bin")).value_or(""), "payload");
    EXPECT_TRUE(log.contains("--download saved.bin completed!"));

    // Only a plain file name is accepted. A parent folder, an absolute path, a subfolder, the bare
    // dots and an empty name are all refused.
    for (const char* name : {"../escape.bin", "/tmp/escape.bin", "sub/escape.bin", "..", ""}) {
        SCOPED_TRACE(name);
        auto& refused = engine().createObject("DataDownload").addComponent<DataDownload>();
        EXPECT_FALSE(refused.StartDownload(server.url("/file.bin"), name, nullptr));
    }
    // Still the single hit of the first download, so the names were refused before anything was
    // requested.
    EXPECT_EQ(server.hits("/file.bin"), 1);
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(dir->path()).parent_path() / "escape.bin"));
}

TEST(ServiceSettingsTest, TheEnvironmentOverridesTheFile) {
    // The settings read the environment when the instance is created, so any earlier instance has
    // to go before the variables can take effect.
    eng::Instances::resetAll();
    setenv("TANGRAM_CONFIG_SERVER", "https://config.example.net", 1);
    setenv("TANGRAM_HTTP_TOTAL_TIMEOUT_MS", "1234", 1);
    // This isn't a number, so the limit stays at its default of 262144 bytes.
    setenv("TANGRAM_HTTP_MAX_BODY_BYTES", "many", 1);
    const ServiceSettings& s = ServiceSettings::instance();
    EXPECT_EQ(s.configServer, "https://config.example.net");
    EXPECT_EQ(s.totalTimeoutMs, 1234);
    EXPECT_EQ(s.maxBodyBytes, 256u * 1024);
    EXPECT_EQ(ConfigFetch::ServerUrl("/client/configitem/orlune/androidcn", nullptr),
              "https://config.example.net/client/configitem/orlune/androidcn");
    // Environment variables belong to the whole process. They are removed before the next reset so
    // that neither the checks below nor later tests pick them up.
    unsetenv("TANGRAM_CONFIG_SERVER");
    unsetenv("TANGRAM_HTTP_TOTAL_TIMEOUT_MS");
    unsetenv("TANGRAM_HTTP_MAX_BODY_BYTES");
    eng::Instances::resetAll();
    // The shipped settings name no server.
    EXPECT_EQ(ServiceSettings::instance().configServer, "");
    EXPECT_EQ(ServiceSettings::instance().leaderboardId.size(), 18u);
    eng::Instances::resetAll();
}

TEST(ServiceSettingsTest, OnlyHttpsOrThisMachineServesAsAServer) {
    struct Case {
        const char* address;
        bool allowed;
    };
    // Plain http is accepted only when the whole host is this machine. Starting with the loopback
    // address isn't enough, and in the @ case localhost is merely a user name. An https address
    // still needs a host after the scheme.
    const Case cases[] = {
        {"https://config.example.net", true},
        {"https://", false},
        {"http://127.0.0.1:8080", true},
        {"http://localhost/x", true},
        {"http://[::1]:99", true},
        {"http://127.0.0.1.nip.io", false},
        {"http://localhost@evil.net", false},
        {"http://example.net", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServiceSettings::IsAllowedServer(c.address), c.allowed) << c.address;
    // Exactly one slash joins the parts, whether both sides bring one or neither does.
    EXPECT_EQ(ServiceSettings::Join("https://a/", "/p"), "https://a/p");
    EXPECT_EQ(ServiceSettings::Join("https://a", "p"), "https://a/p");
}

}  // namespace
