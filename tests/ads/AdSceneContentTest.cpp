/*
 * Builds pieces of the ad scene in code and checks that the components meant to use them really
 * do. Each test creates the piece, spawns its component, drives that through a call, a host event
 * or frames, and then reads the state of the built object. The last test checks a computed size
 * instead.
 */
#include "AdsFixture.h"
#include "ads/AdSceneContent.h"
#include "ads/InterTiming.h"
#include "ads/ShowSplashAd.h"
#include "ads/VideoAD.h"
#include "config/Configuration.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Common.h"

namespace ads_test {
namespace {

using namespace VornikLib;

class AdSceneContentTest : public AdsFixture {};

TEST_F(AdSceneContentTest, BuiltNoticeIsTheOneThePacingStages) {
    eng::GameObject& ui = engine().createObject("VornikUI");
    eng::GameObject& notice = AdSceneContent::BuildAdBreakNotice(ui.transform());
    spawn<InterTiming>("InterTiming");
    loop->frame();
    // Moves the pacing's counter straight to 90 s instead of running the frames for it.
    InterTiming::state().timing->CurrTime(90);
    setReady("isInterReady", true);
    EXPECT_FALSE(notice.activeSelf());
    // The call is accepted and the notice appears at once, but the host must not be asked yet. The
    // ad follows within the next 130 frames, and the notice is gone by then.
    EXPECT_TRUE(InterTiming::InterShowTiming("PassedLV"));
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_TRUE(InterTiming::FindObject(&notice, "AdBreakText")->activeSelf());
    EXPECT_EQ(host->count("showInter"), 0);
    loop->frames(130);
    EXPECT_EQ(host->count("showInter"), 1);
    EXPECT_FALSE(notice.activeSelf());
}

TEST_F(AdSceneContentTest, BuiltOverlayShowsWhileAVideoIsRequested) {
    VideoAD& video = spawn<VideoAD>("VideoAD");
    eng::GameObject& overlay = AdSceneContent::BuildVideoLoading(video);
    // The builder itself must connect the overlay to the component; the test sets no link of its
    // own.
    EXPECT_EQ(video.Loading.get(), &overlay);
    EXPECT_FALSE(video.LoadingShown());
    video.ShowADVideo("Reward hit");
    EXPECT_TRUE(video.LoadingShown());
    // The close arrives as a host event, the same route a real one takes, and must hide the
    // overlay again.
    host->fire("onVideoClosed", {int32_t{0}, std::string("closed")});
    EXPECT_FALSE(video.LoadingShown());
}

TEST_F(AdSceneContentTest, DiagnosticLineIsWrittenInTheConfiguredColour) {
    eng::GameObject& root = engine().createObject("Diagnostics");
    eng::GameObject& line = AdSceneContent::BuildLogShowText(root.transform());
    // Differs from white and from black, so a line left in a plain default colour would fail.
    Configuration::instance().logColor = {1, 0, 1, 1};
    spawn<InterTiming>("InterTiming");
    Common::instance().logOpen = true;
    loop->frames(31);
    auto* text = line.getComponent<eng::ui::Text>();
    // Stops the test here if the line has no text control, since the checks below read through the
    // pointer.
    ASSERT_NE(text, nullptr);
    // Compared with the component's own string, so the wording can change freely; only the part
    // checked next is fixed.
    EXPECT_EQ(text->text, InterTiming::Instance()->logShowText);
    EXPECT_NE(text->text.find(" c-"), std::string::npos);
    EXPECT_EQ(text->color, (eng::Color{1, 0, 1, 1}));
}

TEST_F(AdSceneContentTest, SplashSquareIsFourFifthsOfTheScreenAcross) {
    eng::Screen::set(750, 1334);
    // Four fifths of the screen's width is 750 × 0.8 = 600. In landscape the long side counts as
    // the width: 1334 × 0.8 = 1067.2.
    struct Case {
        bool landscape;
        float side;
    } cases[] = {{false, 600}, {true, 1067.2f}};
    for (const Case& c : cases) {
        // A new splash for each case, with isLandscape set before the frame in which it takes its
        // size.
        ShowSplashAd& splash = spawn<ShowSplashAd>("Splash");
        splash.isLandscape = c.landscape;
        loop->frame();
        EXPECT_NEAR(eng::ui::RectTransform::of(splash.gameObject()).size().x, c.side, 0.01f);
        EXPECT_NEAR(eng::ui::RectTransform::of(splash.gameObject()).size().y, c.side, 0.01f);
    }
}

}  // namespace
}  // namespace ads_test
