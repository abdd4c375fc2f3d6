/*
 * Checks what the desktop host puts on screen by looking up objects below "DesktopHostView",
 * reading their texts and clicking their buttons. A host call changes the host's state, and the
 * interface follows on a later frame, so the tests step the loop before they look. They fetch a
 * button again after stepping instead of keeping its pointer. When there is nothing left to show,
 * the view's root is null.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "host/DesktopHost.h"
#include "host/DesktopHostView.h"

namespace ads_test {
namespace {

using eng::DesktopHost;

class DesktopHostViewTest : public ::testing::Test {
protected:
    // The host becomes current before the loop is built, and its listener keeps only the report
    // names.
    void SetUp() override {
        host = std::make_shared<DesktopHost>();
        host->setListener([this](const eng::HostCallback& r) { reports.push_back(r.name); });
        eng::HostBridge::setCurrent(host);
        loop = std::make_unique<eng::HeadlessLoop>();
    }
    void TearDown() override {
        loop.reset();
        eng::Instances::resetAll();
    }
    eng::GameObject* find(const std::string& path) {
        return loop->engine().find("DesktopHostView/" + path);
    }
    // Gives null both for a missing object and for one without a Button, so a test can assert that
    // a button is absent.
    eng::ui::Button* buttonAt(const std::string& path) {
        eng::GameObject* o = find(path);
        return o ? o->getComponent<eng::ui::Button>() : nullptr;
    }
    std::string textAt(const std::string& path) {
        eng::GameObject* o = find(path);
        auto* t = o ? o->getComponent<eng::ui::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // 200 frames are about 3.3 seconds, enough for either advert to finish loading.
    void load(const char* method) {
        host->call(method, {int32_t{0}});
        loop->frames(200);
    }

    std::shared_ptr<DesktopHost> host;
    std::unique_ptr<eng::HeadlessLoop> loop;
    std::vector<std::string> reports;
};

TEST_F(DesktopHostViewTest, AdvertCardCountsDownThenOffersItsCloseButton) {
    load("loadInter");
    // A loaded advert alone draws nothing; the root appears once it is shown.
    EXPECT_EQ(host->view()->root(), nullptr);
    host->call("showInter", {int32_t{0}});
    loop->frame();
    ASSERT_NE(host->view()->root(), nullptr);
    auto* canvas = host->view()->root()->getComponent<eng::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, eng::DesktopHostView::SORTING_ORDER);
    EXPECT_EQ(textAt("Dimmer/Card/Countdown"), "Close in 3");
    EXPECT_EQ(buttonAt("Dimmer/Card/Close"), nullptr);
    // One frame more than the 180 that the three-second countdown takes. Only then does the Close
    // button exist.
    loop->frames(181);
    EXPECT_EQ(textAt("Dimmer/Card/Countdown"), "You may close this advert");
    ASSERT_NE(buttonAt("Dimmer/Card/Close"), nullptr);
    EXPECT_TRUE(buttonAt("Dimmer/Card/Close")->click());
    // Leaves time for the closed report to be delivered and for the view to take its objects down.
    loop->frames(2);
    EXPECT_EQ(reports.back(), "onInterClosed");
    EXPECT_EQ(host->view()->root(), nullptr);
}

TEST_F(DesktopHostViewTest, VideoCardClosesAtAnyTimeAndSaysWhenTheRewardIsEarned) {
    load("loadVideo");
    host->call("showVideo", {int32_t{0}});
    loop->frame();
    EXPECT_EQ(textAt("Dimmer/Card/Countdown"), "Reward in 5");
    // Unlike the interstitial's, this button is there from the first frame; closing early costs
    // the reward, not the way out.
    ASSERT_NE(buttonAt("Dimmer/Card/Close"), nullptr);
    // Five seconds are 300 frames, and one more takes the text past the countdown.
    loop->frames(301);
    EXPECT_EQ(textAt("Dimmer/Card/Countdown"), "Reward earned");
    ASSERT_NE(buttonAt("Dimmer/Card/Close"), nullptr);
    buttonAt("Dimmer/Card/Close")->click();
    loop->frames(2);
    EXPECT_EQ(reports.back(), "onVideoClosed");
}

TEST_F(DesktopHostViewTest, DialogButtonsAnswerTheDialog) {
    host->call("ShowPolicy");
    loop->frame();
    EXPECT_EQ(textAt("DialogDimmer/Dialog/Title"), "User agreement and privacy policy");
    EXPECT_EQ(textAt("DialogDimmer/Dialog/Button0/Text"), "Agree");
    EXPECT_EQ(textAt("DialogDimmer/Dialog/Button1/Text"), "Decline");
    ASSERT_NE(buttonAt("DialogDimmer/Dialog/Button0"), nullptr);
    // The click goes through the drawn button, so this also checks that Button0 is tied to the
    // dialog's first answer.
    buttonAt("DialogDimmer/Dialog/Button0")->click();
    loop->frames(2);
    EXPECT_EQ(reports, (std::vector<std::string>{"onPolicyAgree", "onPermissionsChecked"}));
    EXPECT_EQ(host->view()->root(), nullptr);
}

TEST_F(DesktopHostViewTest, BannerStripShowsWhileNoCardCoversIt) {
    host->call("showBanner", {int32_t{0}});
    loop->frame();
    EXPECT_NE(find("Banner"), nullptr);
    load("loadInter");
    host->call("showInter", {int32_t{0}});
    loop->frame();
    EXPECT_EQ(find("Banner"), nullptr);
    EXPECT_NE(find("Dimmer"), nullptr);
    // The banner is removed while the card covers it, so closing the card must leave an empty view
    // and not bring the strip back.
    host->call("removeBanner", {int32_t{0}});
    // Runs out the interstitial's countdown; before that closeCard would be refused.
    loop->frames(200);
    host->closeCard();
    loop->frames(2);
    EXPECT_EQ(host->view()->root(), nullptr);
}

TEST_F(DesktopHostViewTest, InterfaceCanBeSwitchedOff) {
    DesktopHost::Settings s;
    s.showInterface = false;
    // This host is never made current. It has no view at all, so code that uses `view()` must
    // allow for null.
    DesktopHost quiet(s);
    EXPECT_EQ(quiet.view(), nullptr);
}

}  // namespace
}  // namespace ads_test
