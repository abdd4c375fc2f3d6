/*
 * Runs the share, rating, more-games, leaderboard and object-lookup helpers and compares what
 * reaches a recording host with exact expected arguments. The fixture's host plays two parts:
 * setResult scripts the answer to a query such as the channel name, while calls and count show
 * what was sent. SetUp fills the service settings with the addresses that the expected texts are
 * built from, so a test that needs another answer or address replaces it before making the call
 * under test. The object-lookup test builds its own scene tree and uses the host just for the
 * channel checks at its end.
 */
#include <gtest/gtest.h>

#include "config/Configuration.h"
#include "config/ServiceFixture.h"
#include "config/ServiceSettings.h"
#include "engine/core/DeviceLanguage.h"
#include "services/Common.h"
#include "services/Leaderboard.h"
#include "services/MoreGame.h"
#include "services/Rate.h"
#include "services/Share.h"
#include "services/SocialShare.h"

using namespace VornikLib;

namespace {

class SharingTest : public testing_support::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        ServiceSettings& s = ServiceSettings::instance();
        s.storeSite = "https://store.example.com";
        s.makerWebSite = "https://maker.example.com";
        s.developerPage = "https://store.example.com/dev?id=maker";
        host->setResult("isShareAvailable", true);
    }
    void TearDown() override {
        // The language override is process-wide, so it is undone here or a later test would run in
        // the last locale used.
        eng::DeviceLanguage::reset();
        ServiceFixture::TearDown();
    }
    // Searches from the newest call back and stops at the first match, so earlier calls of the
    // same method are ignored. A method that was never called gives an empty list, which fails a
    // comparison instead of crashing.
    std::vector<std::string> lastArgs(const std::string& method) const {
        std::vector<std::string> out;
        for (auto it = host->calls().rbegin(); it != host->calls().rend(); ++it)
            if (it->method == method) {
                for (auto& a : it->args) out.push_back(eng::hostString(a));
                break;
            }
        return out;
    }
    eng::LogCapture log;
};

TEST_F(SharingTest, TheShareTextAndTheStorePageAreJoinedWithoutASpace) {
    const std::string page = "https://store.example.com/store/apps/details?id=com.quellar.orlune";
    struct Case {
        const char* locale;
        std::string text;
    };
    const Case cases[] = {
        {"zh_CN.UTF-8", "《Tessarine》 — 试试您能拼接出多少个图案！" + page},
        {"en_US", "Tessarine” — How many shapes can you fill?" + page},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        eng::DeviceLanguage::setOverride(c.locale);
        SocialShare::Share();
        EXPECT_EQ(lastArgs("share"), (std::vector<std::string>{"My Share", "", c.text}));
    }
    SocialShare::SendShareMsg("look ", "https://x");
    EXPECT_EQ(lastArgs("share"), (std::vector<std::string>{"My Share", "", "look https://x"}));
}

TEST_F(SharingTest, WithoutTheSharePluginNothingIsShared) {
    // Must come before the component is created, because the missing plugin is reported during the
    // component's first frame.
    host->setResult("isShareAvailable", false);
    auto& share = engine().createObject("Share").addComponent<Share>();
    loop->frame();
    EXPECT_TRUE(log.contains("sharePluginClass is null"));
    share.MenuKeyUp();
    SocialShare::Share();
    EXPECT_EQ(host->count("share"), 0);

    // The same component is used again on purpose: once the host answers true it shares, so the
    // earlier refusal must not stick.
    host->setResult("isShareAvailable", true);
    share.title = "t";
    share.content = "c";
    share.MenuKeyUp();
    EXPECT_EQ(lastArgs("share"), (std::vector<std::string>{"t", "", "c"}));
    EXPECT_TRUE(log.contains("share call start"));
    // The fixed invitation ends with makerWebSite from the settings, not with the store page.
    GPShare::OnShare();
    EXPECT_EQ(lastArgs("share"),
              (std::vector<std::string>{"我的分享！", "",
                                        "快来和我一起玩吧.  https://maker.example.com"}));
}

TEST_F(SharingTest, RatingOpensTheStorePageOnlyWhenOneIsSet) {
    EXPECT_TRUE(Rate::RateStar());
    EXPECT_EQ(lastArgs("openURL"),
              (std::vector<std::string>{
                  "https://store.example.com/store/apps/details?id=com.quellar.orlune"}));
    ServiceSettings::instance().storeSite = "";
    EXPECT_FALSE(Rate::RateStar());
    // Being non-empty is not enough: this address is turned down just as the empty one is.
    ServiceSettings::instance().storeSite = "javascript:alert(1)";
    EXPECT_FALSE(Rate::RateStar());
    // Still 1 from the first call, so neither refused call reached the host.
    EXPECT_EQ(host->count("openURL"), 1);
}

TEST_F(SharingTest, TheMoreGamesLinkFollowsTheChannel) {
    struct Case {
        const char* channel;
        const char* method;
        const char* address;
    };
    // One row per outcome: googleplay opens developerPage, oppo calls a host method instead of
    // opening an address, and another or empty channel falls back to makerWebSite. A null address
    // means there is no openURL argument to check.
    const Case cases[] = {
        {"googleplay", "openURL", "https://store.example.com/dev?id=maker"},
        {"oppo", "JumpAppStore", nullptr},
        {"vivo", "openURL", "https://maker.example.com"},
        {"", "openURL", "https://maker.example.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        // Without this, openURL calls from earlier rows would add up and the count of 1 would fail
        // at the third row.
        host->clear();
        host->setResult("getChannelName", std::string(c.channel));
        MoreGame::MoreGameLink();
        EXPECT_EQ(host->count(c.method), 1);
        if (c.address) {
            EXPECT_EQ(lastArgs("openURL"), (std::vector<std::string>{c.address}));
        }
    }
    // The log is not cleared between rows, so this covers all four channels: one of them writes
    // the line, once.
    EXPECT_EQ(log.count("--open google play market"), 1);
}

TEST_F(SharingTest, ScoresGoToTheHostWithTheLeaderboardId) {
    engine().createObject("Leaderboard").addComponent<Leaderboard>();
    EXPECT_TRUE(log.contains("--AuthenticateToGameCenter"));
    Leaderboard::ReportPassedTotal(1234);
    ASSERT_EQ(host->count("submitScore"), 1);
    // Relies on submitScore being the newest host call, so it is read before ShowLeaderboard makes
    // another.
    const auto& args = host->calls().back().args;
    EXPECT_EQ(eng::hostString(args.at(0)), Configuration::instance().LEADERBOARD_ID[0]);
    // std::get throws if the argument holds another type, so the score has to be passed as a
    // 64-bit integer.
    EXPECT_EQ(std::get<int64_t>(args.at(1)), 1234);
    Leaderboard::ShowLeaderboard();
    EXPECT_EQ(host->count("showLeaderBoard"), 1);
}

// The tree is VornikUI with child A, which holds the first AdBreak, and then a second AdBreak
// directly under the root. Depth-first order reaches the deeper one first; a level-by-level search
// would return the other. A is inactive, which must not hide what is below it.
TEST_F(SharingTest, FindObjectSearchesInactiveDescendantsDepthFirst) {
    eng::GameObject& root = engine().createObject("VornikUI");
    eng::GameObject& a = engine().createObject("A", &root.transform());
    eng::GameObject& deep = engine().createObject("AdBreak", &a.transform());
    engine().createObject("AdBreak", &root.transform());
    a.setActive(false);
    EXPECT_EQ(Common::FindObject("VornikUI", "AdBreak"), &deep);
    // The root itself counts as a candidate, not just its descendants.
    EXPECT_EQ(Common::FindObject("VornikUI", "VornikUI"), &root);
    EXPECT_EQ(Common::FindObject("Missing", "AdBreak"), nullptr);
    EXPECT_EQ(Common::FindObject(nullptr, "AdBreak"), nullptr);
    // Inactive objects are found below the root, but the root has to be active itself.
    root.setActive(false);
    EXPECT_EQ(Common::FindObject("VornikUI", "AdBreak"), nullptr);

    host->setResult("getChannelName", std::string("huawei"));
    EXPECT_TRUE(Common::IsAdsStrict());
    // The channel comparison is case-sensitive, so the capital letter alone turns the answer to
    // false.
    host->setResult("getChannelName", std::string("Huawei"));
    EXPECT_FALSE(Common::IsAdsStrict());
}

}  // namespace
