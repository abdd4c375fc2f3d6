// The hint and skip offers: a rewarded video grants one, a countdown then holds the video
// button, and with no video the floating tip says there is none.
#include "PopupFixture.h"
#include "ads/VideoAD.h"
#include "engine/core/Transform.h"
#include "host/DesktopHost.h"
#include "screens/MovieFreePanel.h"
#include "screens/SkipOfferPanel.h"
#include "widgets/TipPopup.h"

namespace popup_test {
namespace {

struct Offer {
    const char* name;
    UIPanelType type;
    const char* position;
    int (GameFacade::*count)() const;
    const char* title;
};
const Offer kOffers[] = {
    {"hint offer", UIPanelType::MovieFree, "Reward hit", &GameFacade::promptNum, "Hints"},
    {"skip offer", UIPanelType::SkipOffer, "reward skip", &GameFacade::skipNum, "Skip"},
};

class VideoOffer : public PopupFixture {
protected:
    // An offer over a puzzle in play, as the game screen opens it (pop-ups left open close).
    void Open(const Offer& o) {
        while (ui().GetTopPanel() && top() != UIPanelType::Game) ui().PopPanel();
        if (top() != UIPanelType::Game) OpenPuzzle(ModeType::Medium, 1, 4);
        ui().PushPanel(o.type);
        sim->frame();
        audio->clearPlayed();
    }
    MovieFreeOffer& offer(const Offer& o) { return panel<MovieFreeOffer>(o.type); }
    int Count(const Offer& o) { return (facade().*o.count)(); }
    void Rewarded() { host->fire("onVideoRewarded", {int32_t{0}, std::string("watched")}); }
    eng::GameObject* MovieChild(const Offer& o, const char* name) {
        eng::Transform* t = offer(o).movieBtn->transform().find(name);
        return t ? &t->gameObject() : nullptr;
    }
    std::string Number(const Offer& o) {
        return MovieChild(o, "number")->getComponent<eng::ui::Text>()->text;
    }
};

TEST_F(VideoOffer, WithNoVideoTheTipSaysSoAndNothingElseChanges) {
    struct Lang {
        int chinese;
        const char* tip;
    } langs[] = {{0, "No resource"}, {1, "暂无资源"}};
    for (const Offer& o : kOffers)
        for (const Lang& l : langs) {
            SCOPED_TRACE(std::string(o.name) + " " + l.tip);
            facade().isChineseLanguge = l.chinese;
            Open(o);
            int before = Count(o);
            Tap("movieBtn");
            VornikLib::TipPopup* tip = VornikLib::TipPopup::instance();
            ASSERT_NE(tip, nullptr);
            EXPECT_EQ(tip->text, l.tip);
            EXPECT_TRUE(tip->popUp->activeSelf());
            EXPECT_EQ(Count(o), before);
            EXPECT_EQ(top(), o.type);
            EXPECT_TRUE(HostCalls("showVideo").empty());
            EXPECT_EQ(ButtonSounds(), 1);
        }
}

TEST_F(VideoOffer, AWatchedVideoGrantsOneAndClosesTheOffer) {
    host->setResult("isVideoReady", true);
    for (const Offer& o : kOffers) {
        SCOPED_TRACE(o.name);
        Open(o);
        EXPECT_EQ(offer(o).title->text, o.title);
        int before = Count(o);
        Tap("movieBtn");
        auto shows = TrackedEvents();
        ASSERT_FALSE(HostCalls("showVideo").empty());
        bool reported = false;
        for (const auto& t : shows)
            if (t.event == "RewardedAdsPos") reported = t.params.at("Position") == o.position;
        EXPECT_TRUE(reported);
        EXPECT_EQ(Count(o), before);  // nothing before the host reports the reward
        Rewarded();
        EXPECT_EQ(Count(o), before + 1);
        EXPECT_EQ(top(), UIPanelType::Game);
        host->clear();
    }
}

TEST_F(VideoOffer, TheVideoButtonRestsForThirtyOneSecondsAfterAReward) {
    host->setResult("isVideoReady", true);
    const Offer& o = kOffers[0];
    Open(o);
    Tap("movieBtn");
    Rewarded();
    EXPECT_FALSE(offer(o).BtnActive());
    EXPECT_TRUE(MovieChild(o, "number")->activeSelf());
    EXPECT_FALSE(MovieChild(o, "movie_Btn")->activeSelf());
    EXPECT_EQ(Number(o), "00:30");
    sim->seconds(10.5f);
    EXPECT_EQ(Number(o), "00:20");

    // Reopened within the countdown: still counting, and a press asks for nothing.
    ui().PushPanel(o.type);
    sim->frame();
    host->clear();
    int before = Count(o);
    Tap("movieBtn");
    EXPECT_TRUE(HostCalls("showVideo").empty());
    EXPECT_EQ(Count(o), before);
    EXPECT_EQ(top(), o.type);

    sim->seconds(20);
    EXPECT_EQ(Number(o), "00:00");
    EXPECT_FALSE(offer(o).BtnActive());
    sim->seconds(1);
    EXPECT_TRUE(offer(o).BtnActive());
    EXPECT_FALSE(MovieChild(o, "number")->activeSelf());
    EXPECT_TRUE(MovieChild(o, "movie_Btn")->activeSelf());
    Tap("movieBtn");
    EXPECT_EQ(HostCalls("showVideo").size(), 1u);
}

// The handler stays registered, so a second report for one show grants again; it closes the
// offer only while the offer is on top, never the game screen under it.
TEST_F(VideoOffer, ASecondReportGrantsAgainButLeavesTheGameScreen) {
    host->setResult("isVideoReady", true);
    const Offer& o = kOffers[1];
    Open(o);
    int before = Count(o);
    Tap("movieBtn");
    Rewarded();
    Rewarded();
    EXPECT_EQ(Count(o), before + 2);
    EXPECT_EQ(stack(), (std::vector<UIPanelType>{UIPanelType::Game}));
}

TEST_F(VideoOffer, DeveloperModeGrantsAtOnce) {
    facade().testMode = true;
    for (const Offer& o : kOffers) {
        SCOPED_TRACE(o.name);
        Open(o);
        int before = Count(o);
        Tap("movieBtn");
        EXPECT_EQ(Count(o), before + 1);
        EXPECT_TRUE(HostCalls("showVideo").empty());
        EXPECT_EQ(top(), UIPanelType::Game);
    }
}

TEST_F(VideoOffer, CloseReturnsToThePuzzle) {
    for (const Offer& o : kOffers) {
        SCOPED_TRACE(o.name);
        Open(o);
        Tap("FreeBG/Close_Btn");
        EXPECT_EQ(stack(), (std::vector<UIPanelType>{UIPanelType::Game}));
        EXPECT_EQ(ButtonSounds(), 1);
    }
}

// With the desktop host the video is a house advert: watched to its end, it grants the hint.
TEST_F(VideoOffer, DesktopHouseAdvertGrantsTheHintWhenWatched) {
    auto desktop = std::make_shared<eng::DesktopHost>();
    eng::HostBridge::setCurrent(desktop);
    StartServices();
    VornikLib::VideoAD::PreLoadVideo();
    sim->seconds(3);
    ASSERT_TRUE(VornikLib::VideoAD::VideoReady());
    const Offer& o = kOffers[0];
    Open(o);
    int before = Count(o);
    Tap("movieBtn");
    ASSERT_EQ(desktop->card().kind, eng::DesktopHost::CardKind::Video);
    sim->seconds(4);
    EXPECT_EQ(Count(o), before);
    sim->seconds(1.5f);
    EXPECT_EQ(Count(o), before + 1);
    EXPECT_EQ(top(), UIPanelType::Game);
    EXPECT_TRUE(desktop->closeCard());
}

}  // namespace
}  // namespace popup_test
