/*
 * Calls the desktop host by method name, steps a headless loop and compares the reports that come
 * back with the expected sequence. Loading, countdowns and rewards run on simulated time at 60
 * frames a second, so waiting means running frames. Reports are delivered on a frame too, which is
 * why the tests step the loop between an action and its check. `use` replaces host and loop
 * together whenever a test needs other settings or a clean start; otherwise the state carries on
 * from one step to the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "host/DesktopHost.h"

namespace ads_test {
namespace {

using eng::DesktopHost;

// A desktop host as the current host, its reports recorded as the game would receive them.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override { use(DesktopHost::Settings{}); }
    // The loop is released while the shared instances still exist, and they are reset afterwards.
    void TearDown() override {
        loop.reset();
        eng::Instances::resetAll();
    }
    // Drops the old loop before its host is replaced, then makes the new host current before the
    // next loop starts. The reports are cleared last, so a test sees only what it caused itself.
    void use(DesktopHost::Settings settings) {
        loop.reset();
        host = std::make_shared<DesktopHost>(settings);
        host->setListener([this](const eng::HostCallback& r) { reports.push_back(r); });
        eng::HostBridge::setCurrent(host);
        loop = std::make_unique<eng::HeadlessLoop>();
        reports.clear();
    }
    // Converts seconds to whole frames. Adding a half rounds to the nearest, so a float product
    // just below a whole number does not lose a frame: 1.4 gives 84 frames and 5.1 gives 306.
    void seconds(float s) { loop->frames(static_cast<int>(s * 60 + 0.5f)); }
    // Keeps the order of arrival and drops the arguments, so one comparison checks both which
    // reports came and in what sequence.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& r : reports) out.push_back(r.name);
        return out;
    }
    bool ready(const char* method) { return eng::hostBool(host->call(method, {int32_t{0}})); }

    std::shared_ptr<DesktopHost> host;
    std::unique_ptr<eng::HeadlessLoop> loop;
    std::vector<eng::HostCallback> reports;
};

TEST_F(DesktopHostTest, InterstitialLoadsShowsAndClosesLikeANetwork) {
    host->call("loadInter", {int32_t{0}});
    // The repeated request is absorbed: a single onInterLoaded is expected further down.
    host->call("loadInter", {int32_t{0}});  // a second request while one is on its way
    // The two waits close in on the loading time: nothing after 84 frames, loaded after 96, so it
    // lies between 1.4 and 1.6 seconds.
    seconds(1.4f);
    EXPECT_FALSE(ready("isInterReady"));
    EXPECT_TRUE(reports.empty());
    seconds(0.2f);
    EXPECT_TRUE(ready("isInterReady"));
    EXPECT_EQ(names(), std::vector<std::string>{"onInterLoaded"});

    host->call("showInter", {int32_t{0}});
    // Showing uses up the loaded advert, so another one has to be requested before the next show.
    EXPECT_FALSE(ready("isInterReady"));
    EXPECT_EQ(host->card().kind, DesktopHost::CardKind::Interstitial);
    EXPECT_EQ(host->card().secondsLeft(), 3);
    EXPECT_EQ(reports.size(), 1u);  // the opened report waits for the next frame
    loop->frame();
    EXPECT_EQ(names().back(), "onInterOpened");
    EXPECT_FALSE(host->closeCard());  // the countdown runs first
    seconds(3);
    EXPECT_TRUE(host->closeCard());
    loop->frame();
    EXPECT_EQ(names(),
              (std::vector<std::string>{"onInterLoaded", "onInterOpened", "onInterClosed"}));
    EXPECT_EQ(host->card().kind, DesktopHost::CardKind::None);
}

// Both cases close the video successfully; only the reward differs. After 2 seconds (120 frames)
// there is none, while after 5.1 seconds (306 frames) onVideoRewarded comes between the opened and
// closed reports.
TEST_F(DesktopHostTest, VideoRewardsOnlyAFullWatch) {
    struct Case {
        float watched;
        bool rewarded;
    } cases[] = {{2, false}, {5.1f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watched);
        // The host is shared by the two cases, so the first case's reports must be removed before
        // the second is compared.
        reports.clear();
        host->call("loadVideo", {int32_t{0}});
        seconds(2.6f);
        ASSERT_TRUE(ready("isVideoReady"));
        host->call("showVideo", {int32_t{0}});
        seconds(c.watched);
        EXPECT_TRUE(host->closeCard());
        loop->frame();
        std::vector<std::string> expected = {"onVideoLoaded", "onVideoOpened"};
        if (c.rewarded) expected.push_back("onVideoRewarded");
        expected.push_back("onVideoClosed");
        EXPECT_EQ(names(), expected);
    }
}

TEST_F(DesktopHostTest, ShowsThatCannotSucceedReportFailure) {
    host->call("showInter", {int32_t{0}});
    host->call("showVideo", {int32_t{0}});
    loop->frame();
    EXPECT_EQ(names(), (std::vector<std::string>{"onInterFailed", "onVideoFailed"}));
    // The second argument of a failure report carries the reason as text.
    EXPECT_EQ(eng::hostString(reports[0].args[1]), "no advert loaded");

    host->call("loadInter", {int32_t{0}});
    host->call("loadVideo", {int32_t{0}});
    // Long enough for both adverts to load, so the refusal below cannot come from a missing video.
    seconds(3);
    host->call("showInter", {int32_t{0}});
    // The interstitial's opened report is still waiting for a frame at this point. Clearing
    // removes the two loaded reports but not that one, which is why onInterOpened appears in the
    // list below.
    reports.clear();
    host->call("showVideo", {int32_t{0}});  // one advert at a time
    loop->frame();
    EXPECT_EQ(names(), (std::vector<std::string>{"onInterOpened", "onVideoFailed"}));
    EXPECT_TRUE(ready("isVideoReady"));  // the refused show keeps the loaded video
}

TEST_F(DesktopHostTest, FillRateDecidesLoadsAndTheSeedRepeatsThem) {
    // Makes twenty load attempts on a new host and returns them as a string, '1' for filled and
    // '0' for not. The new host matters: it starts the random sequence from the seed again, so two
    // runs with equal arguments can be compared character by character.
    auto run = [&](float fill, uint32_t seed) {
        DesktopHost::Settings s;
        s.fillRate = fill;
        s.seed = seed;
        use(s);
        std::string outcome;
        for (int i = 0; i < 20; ++i) {
            host->call("loadInter", {int32_t{0}});
            seconds(1.6f);
            bool filled = ready("isInterReady");
            outcome += filled ? '1' : '0';
            // A filled advert has to be shown and closed before the next attempt. Otherwise the
            // following ready check would see the old advert and not the new load's outcome.
            if (filled) {
                host->call("showInter", {int32_t{0}});
                seconds(3);
                host->closeCard();
            }
        }
        return outcome;
    };
    EXPECT_EQ(run(0, 1), std::string(20, '0'));
    EXPECT_EQ(run(1, 1), std::string(20, '1'));
    // At half fill both outcomes must occur within the twenty attempts, and the same seed must
    // give the same string again.
    std::string half = run(0.5f, 3);
    EXPECT_NE(half.find('0'), std::string::npos);
    EXPECT_NE(half.find('1'), std::string::npos);
    EXPECT_EQ(run(0.5f, 3), half);
}

// No test step closes a card here. The waits run slightly past the 3-second countdown and the
// 5-second video, and the host ends both adverts itself. The video is loaded up front and stays
// ready while the interstitial is shown.
TEST_F(DesktopHostTest, AutoCloseEndsAdvertsAsSoonAsTheyMay) {
    DesktopHost::Settings s;
    s.autoClose = true;
    use(s);
    host->call("loadInter", {int32_t{0}});
    host->call("loadVideo", {int32_t{0}});
    seconds(3);
    host->call("showInter", {int32_t{0}});
    seconds(3.1f);
    EXPECT_EQ(host->card().kind, DesktopHost::CardKind::None);
    host->call("showVideo", {int32_t{0}});
    seconds(5.1f);
    loop->frame();
    EXPECT_EQ(names(), (std::vector<std::string>{"onInterLoaded", "onVideoLoaded", "onInterOpened",
                                                 "onInterClosed", "onVideoOpened",
                                                 "onVideoRewarded", "onVideoClosed"}));
}

TEST_F(DesktopHostTest, SplashAdvertCompletesByItself) {
    host->call("showSplashAd");
    EXPECT_EQ(host->card().kind, DesktopHost::CardKind::Splash);
    // After 114 frames nothing has been reported and after 126 the splash is complete, without a
    // press or a close call.
    seconds(1.9f);
    EXPECT_TRUE(reports.empty());
    seconds(0.2f);
    EXPECT_EQ(names(), std::vector<std::string>{"onSplashAdComplete"});
}

// Runs each dialog answer on its own host: `button` is the index pressed, `reports` is what must
// follow, and `quits` says whether the engine is asked to stop. Closing a dialog without any
// report is a valid answer, as the third verification button shows.
TEST_F(DesktopHostTest, DialogsAnswerWithTheHostsReports) {
    struct Case {
        const char* method;
        eng::HostArgs args;
        size_t button;
        std::vector<std::string> reports;
        bool quits;
    } cases[] = {
        {"ShowPolicy", {}, 0, {"onPolicyAgree", "onPermissionsChecked"}, false},
        {"startVerified", {}, 0, {"onUserVerified"}, false},
        {"startVerified", {}, 1, {"onUserVerified"}, false},
        {"startVerified", {}, 2, {}, false},
        {"showLeftTimeDialog", {int32_t{5}}, 0, {}, false},
        {"underageTimeOut", {int32_t{2}}, 0, {}, true},
        {"demoTimeOut", {}, 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.button));
        // A new host and loop for each case keep an earlier quit request or open dialog from
        // deciding the next one.
        use(DesktopHost::Settings{});
        host->call(c.method, c.args);
        EXPECT_TRUE(eng::hostBool(host->call("hasOpenedDialogs")));
        ASSERT_NE(host->dialog(), nullptr);
        EXPECT_FALSE(host->dialog()->text.empty());
        // An index past the last button is refused and leaves the dialog open, so the real press
        // below still finds it.
        EXPECT_FALSE(host->pressDialogButton(9));
        EXPECT_TRUE(host->pressDialogButton(c.button));
        loop->frame();
        EXPECT_EQ(names(), c.reports);
        EXPECT_FALSE(eng::hostBool(host->call("hasOpenedDialogs")));
        EXPECT_EQ(loop->engine().quitRequested(), c.quits);
    }
    // The first two verification buttons send the same report name, so the table cannot tell them
    // apart; the argument does.
    use(DesktopHost::Settings{});
    host->call("startVerified");
    host->pressDialogButton(1);
    loop->frame();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(eng::hostInt(reports[0].args.at(0)), 1);  // a minor
}

TEST_F(DesktopHostTest, DialogsWaitTheirTurnAndSayWhatTheyWereAskedFor) {
    host->call("startVerified");
    host->call("showLeftTimeDialog", {int32_t{30}});
    EXPECT_EQ(host->dialog()->kind, DesktopHost::DialogKind::Verification);
    // Answering the first dialog brings up the waiting one at once, with no frame in between.
    host->pressDialogButton(2);
    ASSERT_NE(host->dialog(), nullptr);
    EXPECT_EQ(host->dialog()->kind, DesktopHost::DialogKind::LeftTime);
    // The number passed with the call must reach the player's text.
    EXPECT_NE(host->dialog()->text.find("30"), std::string::npos);

    DesktopHost::Settings s;
    s.quitOnTimeOut = false;
    use(s);
    host->call("underageTimeOut", {int32_t{0}});
    host->pressDialogButton(0);
    EXPECT_FALSE(loop->engine().quitRequested());
}

TEST_F(DesktopHostTest, WhatOnlyAPhoneOpensIsAnsweredWithANotice) {
    struct Case {
        const char* method;
        eng::HostArgs args;
        const char* title;
        const char* inText;  // the text names what the phone would show
    } cases[] = {
        {"JumpAppStore", {}, "App store", "page"},
        {"showLeaderBoard", {}, "Leaderboard", "page"},
    };
    EXPECT_TRUE(eng::hostBool(host->call("isShareAvailable")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        use(DesktopHost::Settings{});
        eng::LogCapture log;
        host->call(c.method, c.args);
        EXPECT_FALSE(log.contains("no such host method"));
        ASSERT_NE(host->dialog(), nullptr);
        EXPECT_EQ(host->dialog()->kind, DesktopHost::DialogKind::Page);
        EXPECT_EQ(host->dialog()->title, c.title);
        EXPECT_NE(host->dialog()->text.find(c.inText), std::string::npos);
        EXPECT_TRUE(host->pressDialogButton(0));
        loop->frame();
        EXPECT_EQ(host->dialog(), nullptr);
        EXPECT_TRUE(reports.empty());
    }
}

// The offset is exactly zero at rest. Three frames into the shake the two axes together must
// exceed 0.5, with neither beyond 8 either way. Another 18 frames later, 0.35 seconds after the
// call, it must be exactly zero again.
TEST_F(DesktopHostTest, VibrationShakesTheScreenBriefly) {
    EXPECT_EQ(host->shakeOffset(), eng::Vec2{});
    host->call("StartShock", {std::vector<int64_t>{1, 20}, int32_t{-1}});
    loop->frames(3);
    eng::Vec2 early = host->shakeOffset();
    EXPECT_GT(std::abs(early.x) + std::abs(early.y), 0.5f);
    EXPECT_LE(std::abs(early.x), 8.0f);
    EXPECT_LE(std::abs(early.y), 8.0f);
    seconds(0.3f);
    EXPECT_EQ(host->shakeOffset(), eng::Vec2{});
}

TEST_F(DesktopHostTest, AnswersComeFromItsSettings) {
    EXPECT_EQ(eng::hostString(host->call("getChannelName")), "desktop");
    EXPECT_TRUE(eng::hostBool(host->call("isSDKEnable")));
    EXPECT_FALSE(eng::hostBool(host->call("isFastClick")));
    host->call("setChartboost", {std::string("id"), std::string("signature")});
    host->call("showBanner", {int32_t{0}});
    EXPECT_TRUE(host->bannerVisible());
    host->call("removeBanner", {int32_t{0}});
    EXPECT_FALSE(host->bannerVisible());
    // Calls that are merely noted are listed in the order they came. showBanner is not among them,
    // although removeBanner is noted and also hides the banner.
    EXPECT_EQ(host->notedCalls(), (std::vector<std::string>{"setChartboost", "removeBanner"}));
    eng::LogCapture log;
    // An unknown method does not throw: its answer reads as false and the log names the method.
    EXPECT_FALSE(eng::hostBool(host->call("isSomethingElse")));
    EXPECT_TRUE(log.contains("no such host method isSomethingElse"));
}

// One unsuitable entry does not spoil the rest. A fill rate of 3 is limited to 1, while a text for
// autoClose and a negative seed are logged and leave the defaults false and 1. An unknown name is
// logged and skipped.
TEST_F(DesktopHostTest, SettingsReadFromJsonSkipWhatDoesNotFit) {
    eng::LogCapture log;
    auto s = DesktopHost::Settings::fromJson(
        R"({"channel":"huawei","fillRate":3,"videoDuration":2,"autoClose":"yes","speed":4,"seed":-1})",
        "test settings");
    EXPECT_EQ(s.channel, "huawei");
    EXPECT_FLOAT_EQ(s.fillRate, 1);
    EXPECT_FLOAT_EQ(s.videoDuration, 2);
    EXPECT_FALSE(s.autoClose);
    EXPECT_EQ(s.seed, 1u);
    EXPECT_TRUE(log.contains("test settings: autoClose has the wrong type"));
    EXPECT_TRUE(log.contains("test settings: unknown setting speed"));
    EXPECT_TRUE(log.contains("test settings: seed has the wrong type"));

    // Emptied so that the checks below concern only the missing file and the broken text. Both
    // fall back to default settings and leave a line that names their source.
    log.clear();
    auto missing = DesktopHost::Settings::fromFile("/nonexistent/DesktopHost.json");
    EXPECT_EQ(missing.channel, "desktop");
    EXPECT_TRUE(log.contains("/nonexistent/DesktopHost.json"));
    auto broken = DesktopHost::Settings::fromJson("[1,2", "broken.json");
    EXPECT_EQ(broken.channel, "desktop");
    EXPECT_TRUE(log.contains("broken.json is not a JSON object"));
}

TEST_F(DesktopHostTest, ShippedSettingsFileReadsCleanly) {
    eng::LogCapture log;
    auto s = DesktopHost::Settings::fromFile(eng::Folders::dataPath() + "/Config/DesktopHost.json");
    EXPECT_EQ(s.channel, "desktop");
    // Any logged line fails the test, so a misspelt or mistyped entry in the file is noticed. The
    // message reads the first line only on failure, when the list is known not to be empty.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

}  // namespace
}  // namespace ads_test
