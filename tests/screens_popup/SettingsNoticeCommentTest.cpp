// The settings screen, the unlock notice and the rate invitation.
#include "PopupFixture.h"
#include "config/ServiceSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/PrefStore.h"
#include "engine/ui/Text.h"
#include "screens/DeblockPanel.h"
#include "screens/SettingPanel.h"
#include "services/SharePlugin.h"
#include "storage/PlayerFabsDefine.h"
#include "widgets/TipPopup.h"

namespace popup_test {
namespace {

class SettingsScreen : public PopupFixture {
protected:
    // GameStart goes underneath first so that the home button has a screen to return to. The 0.9 s
    // covers the whole slide-in, whose last button starts 0.4 s late. Sounds and host calls are
    // cleared last, so later counts hold what the taps caused. Some tests set host results before
    // calling this, so they rely on clear() keeping those results.
    void Open() {
        ui().PushPanel(UIPanelType::GameStart);
        facade().SwitchPanel(UIPanelType::Setting);
        sim->seconds(0.9f);
        audio->clearPlayed();
        host->clear();
    }
    SettingPanel& settings() { return panel<SettingPanel>(UIPanelType::Setting); }
};

TEST_F(SettingsScreen, PageButtonsOpenTheHostsPages) {
    Open();
    struct Case {
        const char* button;
        const char* method;
    } cases[] = {{"rules_Btn", "clickRules"},
                 {"privacy_Btn", "clickPrivacy"},
                 {"feeback_Btn", "clickFeedback"}};
    // Both records are emptied for each case, so the single host call and the single sound belong
    // to this button and not to the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        host->clear();
        audio->clearPlayed();
        Tap(c.button);
        auto calls = HostCalls(c.method);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_TRUE(calls[0].args.empty());
        EXPECT_EQ(ButtonSounds(), 1);
    }
}

TEST_F(SettingsScreen, ShareAndReviewReportTheirEvents) {
    // Set before the screen opens, so the review button has a page to open. The expected address
    // below comes from storePage(), not from a copy of the text.
    VornikLib::ServiceSettings::instance().storeSite = "https://store.example.org";
    host->setResult("isShareAvailable", true);
    Open();
    Tap("share_Btn");
    auto shares = HostCalls("share");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(eng::hostString(shares[0].args[0]), "My Share");
    Tap("review_Btn");
    auto opened = HostCalls("openURL");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(eng::hostString(opened[0].args[0]),
              VornikLib::ServiceSettings::instance().storePage());
    std::vector<std::string> events;
    // Other tracked events are skipped, so this checks the order of these two and not the full
    // log. Each carries one parameter whose key and value both repeat the event name, such as
    // Share = Share.
    for (const auto& t : TrackedEvents())
        if (t.event == "Share" || t.event == "Review") {
            events.push_back(t.event);
            EXPECT_EQ(t.params, (std::map<std::string, std::string>{{t.event, t.event}}));
        }
    EXPECT_EQ(events, (std::vector<std::string>{"Share", "Review"}));
    EXPECT_EQ(ButtonSounds(), 2);
}

TEST_F(SettingsScreen, TheTipSaysHowAShareEndedAndWhenThereIsNoStorePage) {
    host->setResult("isShareAvailable", true);
    VornikLib::ServiceSettings::instance().storeSite = "";
    Open();
    struct Case {
        const char* result;
        const char* tip;
    } cases[] = {{"shared", "Thanks for sharing!"},
                 {"copied", "Copied to the clipboard"},
                 {"cancelled", "Not shared"},
                 {"failed", "Could not share"},
                 {"", "Could not share"}};
    // The tap starts the share, and the outcome comes back later as a separate host event, which
    // fire() plays here. The frame after it gives the tip time to appear. The popup is checked for
    // null before its text is read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        Tap("share_Btn");
        host->fire("onShareResult", {std::string(c.result)});
        sim->frame();
        ASSERT_NE(VornikLib::TipPopup::instance(), nullptr);
        EXPECT_EQ(VornikLib::TipPopup::instance()->text, c.tip);
    }
    // The Chinese text is asked for directly through the flag, so the screen need not be reopened
    // in another language.
    EXPECT_EQ(VornikLib::SharePlugin::ResultTip("copied", true), "已复制到剪贴板");
    Tap("review_Btn");
    EXPECT_TRUE(HostCalls("openURL").empty());
    EXPECT_EQ(VornikLib::TipPopup::instance()->text, "The store page cannot be opened");
}

// The panels are opened by hand because Open() would run past the slide and hide the starting
// positions.
TEST_F(SettingsScreen, ButtonsSlideInAndHomeLeaves) {
    ui().PushPanel(UIPanelType::GameStart);
    facade().SwitchPanel(UIPanelType::Setting);
    SettingPanel& s = settings();
    EXPECT_FLOAT_EQ(s.homeBtn->transform().localPosition.y, -1000);
    EXPECT_FLOAT_EQ(s.feebackBtn->transform().localPosition.x, -500);
    // At 0.5 s the rules button has arrived, while the feedback button has moved for just 0.1 s.
    // The next 0.4 s bring the total to 0.9 s, when the remaining pieces are in place.
    sim->seconds(0.5f);
    EXPECT_FLOAT_EQ(s.rulesBtn->transform().localPosition.x, 0);
    EXPECT_LT(s.feebackBtn->transform().localPosition.x, 0);  // starts 0.4 s late
    sim->seconds(0.4f);
    EXPECT_FLOAT_EQ(s.title->transform().localPosition.y, 380);
    EXPECT_FLOAT_EQ(s.privacyBtn->transform().localPosition.x, 0);
    EXPECT_FLOAT_EQ(s.feebackBtn->transform().localPosition.y, -120);
    EXPECT_FLOAT_EQ(s.homeBtn->transform().localPosition.y, -320);
    EXPECT_EQ(s.title->getComponent<eng::ui::Text>()->text, "Terms of Service");

    audio->clearPlayed();
    Tap("SettingPanel/home_Btn");
    EXPECT_EQ(stack(), (std::vector<UIPanelType>{UIPanelType::GameStart}));
    EXPECT_EQ(ButtonSounds(), 1);
    // The title slides from 380 back out to 700 after the screen has left the stack, so the panel
    // object must outlive its removal for s to stay valid.
    sim->seconds(0.6f);
    EXPECT_FLOAT_EQ(s.title->transform().localPosition.y, 700);
}

TEST_F(SettingsScreen, PageLabelsFollowTheDeviceLanguage) {
    for (int chinese : {0, 1}) {
        SCOPED_TRACE(chinese);
        // The flag is changed before the old screens are popped and the panel is opened again, so
        // each pass checks labels set on a fresh entry. Child 0 holds the Chinese label and child
        // 1 the English one.
        facade().isChineseLanguge = chinese;
        sim->popAllScreens();
        Open();
        for (auto* b : {settings().rulesBtn.get(), settings().privacyBtn.get(),
                        settings().feebackBtn.get()}) {
            EXPECT_EQ(b->transform().child(0)->gameObject().activeSelf(), chinese == 1);
            EXPECT_EQ(b->transform().child(1)->gameObject().activeSelf(), chinese == 0);
        }
    }
}

TEST_F(SettingsScreen, DeveloperSwitchOnlyInTestMode) {
    Open();
    settings().SetMyTest();
    EXPECT_FALSE(facade().myTest);
    facade().testMode = true;
    // The capture starts after the ignored call above, so the logged line can come only from a
    // call made in test mode.
    eng::LogCapture log;
    settings().SetMyTest();
    EXPECT_TRUE(facade().myTest);
    EXPECT_TRUE(log.contains("SetMyTest:True"));
    settings().SetMyTest();  // from the value the screen opened with, so it stays
    EXPECT_TRUE(facade().myTest);
}

class UnlockNotice : public PopupFixture {
protected:
    // Reads the English label if it is active and otherwise the Chinese one, without checking that
    // the latter is active. A test about which label shows must check both flags itself.
    std::string Shown() {
        auto& p = panel<DeblockPanel>(UIPanelType::Jiesuo);
        eng::GameObject* shown = p.tip_EN->activeSelf() ? p.tip_EN.get() : p.tip_CH.get();
        return shown->getComponent<eng::ui::Text>()->text;
    }
};

// The target is 100 classic passes: 97 leave 3 and 99 leave 1, where the wording changes to the
// singular "stage". The notice is opened over GameStart here, and over ModeSelect for the pack
// text.
TEST_F(UnlockNotice, RotateNoticeCountsTheMissingClassicStages) {
    struct Case {
        int passed;
        std::string text;
    } cases[] = {
        {97,
         "Complete <color=#DE7501FF><size=32>3</size></color> more stages in Classic Mode to "
         "unlock this mode."},
        {99,
         "Complete <color=#DE7501FF><size=32>1</size></color> more stage in Classic Mode to "
         "unlock this mode."},
    };
    ui().PushPanel(UIPanelType::GameStart);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passed);
        eng::PrefStore::instance().deleteAll();
        PassClassic(c.passed);
        ui().PushPanel(UIPanelType::Jiesuo);
        EXPECT_EQ(Shown(), c.text);
        Tap("ok_Btn");
        EXPECT_EQ(top(), UIPanelType::GameStart);
    }
    // One press of the ok button in each of the two cases; the sounds are not cleared in between.
    EXPECT_EQ(ButtonSounds(), 2);
}

// A pack needs 50 passes in the one before it, so 49 leave 1 and 10 leave 40. Pack 3 is selected,
// yet the text names pack 2, where the stages are missing.
TEST_F(UnlockNotice, PackNoticeCountsTheMissingStagesOfThePackBefore) {
    struct Case {
        int passed;
        std::string text;
    } cases[] = {
        {49,
         "Complete <color=#DE7501FF><size=32>1</size></color> more stage in Level "
         "<color=#DE7501FF><size=32>2</size></color> to unlock this level."},
        {10,
         "Complete <color=#DE7501FF><size=32>40</size></color> more stages in Level "
         "<color=#DE7501FF><size=32>2</size></color> to unlock this level."},
    };
    ui().PushPanel(UIPanelType::ModeSelect);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passed);
        eng::PrefStore::instance().deleteAll();
        Pass(ModeType::Hard, 2, 1, c.passed);
        Select(ModeType::Hard, 3, 0);
        ui().PushPanel(UIPanelType::Jiesuo);
        EXPECT_EQ(Shown(), c.text);
        ui().PopPanel();
    }
}

// The two helpers take different numbers. RotateNotice gets the stages still missing, so 3 prints
// 3, while PackNotice gets the stages already passed and the pack, so 10 prints 50 - 10 = 40.
TEST(UnlockNoticeTexts, ChineseTexts) {
    EXPECT_EQ(DeblockPanel::RotateNotice(3).ch,
              "去解锁，还需要再完成<color=#DE7501FF><size=32>3</size></color>个\n经典模式关卡。");
    EXPECT_EQ(DeblockPanel::PackNotice(10, 2).ch,
              "去解锁,还需要再完成<color=#DE7501FF><size=32>40</size></color>个\nLevel "
              "<color=#DE7501FF><size=32>2</size></color> 中的关卡.");
}

TEST_F(UnlockNotice, OnlyTheDeviceLanguagesTextShows) {
    facade().isChineseLanguge = 1;
    ui().PushPanel(UIPanelType::GameStart);
    ui().PushPanel(UIPanelType::Jiesuo);
    auto& p = panel<DeblockPanel>(UIPanelType::Jiesuo);
    EXPECT_TRUE(p.tip_CH->activeSelf());
    EXPECT_FALSE(p.tip_EN->activeSelf());
    // Nothing has been passed, so all 100 classic stages are still missing.
    EXPECT_EQ(Shown(), DeblockPanel::RotateNotice(100).ch);
}

TEST_F(PopupFixture, RateInvitation) {
    VornikLib::ServiceSettings::instance().storeSite = "https://store.example.org";
    struct Case {
        const char* button;
        bool rates;
    } cases[] = {{"bg/no_Btn", false}, {"bg/comment_Btn", true}};
    // The refusal must come first. The saved "commet" value is not reset between cases, so after
    // an accepted invitation the expected 0 would read 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        host->clear();
        audio->clearPlayed();
        ui().PushPanel(UIPanelType::GameStart);
        ui().PushPanel(UIPanelType::Comment);
        sim->frame();
        Tap(c.button);
        EXPECT_EQ(top(), UIPanelType::GameStart);
        EXPECT_EQ(HostCalls("openURL").size(), c.rates ? 1u : 0u);
        EXPECT_EQ(eng::PrefStore::instance().getInt("commet"), c.rates ? 1 : 0);
        int reviews = 0;
        for (const auto& t : TrackedEvents()) reviews += t.event == "Review";
        EXPECT_EQ(reviews, c.rates ? 1 : 0);
        EXPECT_EQ(ButtonSounds(), 1);
    }
}

}  // namespace
}  // namespace popup_test
