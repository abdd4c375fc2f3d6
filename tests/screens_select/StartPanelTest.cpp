/*
 * Checks the start screen: where its buttons lead, how the rotate lock, the sound switch, the
 * store button and the language show on it, and how its parts slide. The usual path is to set
 * progress, preferences or host results, Show the screen, Tap a control by path, and read the
 * screen stack, the facade or the store. State has to be in place before Show, so a test with
 * several cases shows the screen anew for each.
 */
#include <gtest/gtest.h>

#include "SelectFixture.h"
#include "engine/core/DeviceLanguage.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/ModelSelectPanel.h"
#include "screens/ScreenKit.h"
#include "screens/StartPanel.h"
#include "storage/PlayerFabsDefine.h"

namespace select_test {
namespace {

using Stack = std::vector<UIPanelType>;

class StartPanelTest : public SelectFixture {
protected:
    StartPanel& start() { return panel<StartPanel>(UIPanelType::GameStart); }
    std::string SoundIcon() {
        return start()
            .soundBtn->transform()
            .find("Icon")
            ->gameObject()
            .getComponent<eng::ui::Image>()
            ->sprite;
    }
};

TEST_F(StartPanelTest, FirstClassicPressGoesStraightToTheTutorialPuzzle) {
    Show(UIPanelType::GameStart);
    ASSERT_TRUE(Tap("classic_Btn"));
    // The stack holds the game alone, so the start screen was replaced rather than covered.
    EXPECT_EQ(stack(), (Stack{UIPanelType::Game}));
    EXPECT_EQ(facade().mode, ModeType::Easy);
    EXPECT_EQ(facade().level, 1);
    EXPECT_EQ(facade().lv, 1);
    EXPECT_EQ(facade().GetModeData().size(), 100u);
    EXPECT_EQ(facade().GetOutlineData().size(), 100u);
    EXPECT_EQ(ButtonSounds(), 1);
}

TEST_F(StartPanelTest, LaterClassicPressesOpenTheModeSelectionOnTheLastClassicMode) {
    // A pass of the first puzzle ends the tutorial route; the last classic mode then decides which
    // mode the selection opens on.
    Mark(ModeType::Easy, 1, 1, 1);
    PlayerFabsDefine::SetLastClassicMode("Hard");
    Show(UIPanelType::GameStart);
    ASSERT_TRUE(Tap("classic_Btn"));
    EXPECT_EQ(stack(), (Stack{UIPanelType::ModeSelect}));
    EXPECT_EQ(facade().mode, ModeType::Hard);
    EXPECT_TRUE(Shown(UIPanelType::ModeSelect, "5Lv/Hard"));
    EXPECT_FALSE(Shown(UIPanelType::ModeSelect, "5Lv/Easy"));
}

// Covers both sides of the threshold of 100 and, once it is reached, whether the first rotate
// puzzle has been passed.
TEST_F(StartPanelTest, RotateButtonOpensOnlyAtTheClassicCount) {
    struct Case {
        int classicPassed;
        bool rotateFirstPassed;
        Stack expected;
        bool badge;
    };
    const Case cases[] = {
        {99, false, {UIPanelType::GameStart, UIPanelType::Jiesuo}, true},
        // Unlocked at the press, and on into the rotate tutorial puzzle.
        {100, false, {UIPanelType::Game}, false},
        {100, true, {UIPanelType::RotateMode}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classicPassed);
        // Each case gets an empty store, or the passes and the rotate key of the case before would
        // carry over.
        Fresh();
        PassClassic(c.classicPassed);
        if (c.rotateFirstPassed) Mark(ModeType::Rotate, 1, 1, 1);
        Show(UIPanelType::GameStart);
        EXPECT_EQ(Shown(UIPanelType::GameStart, "rotate_Btn/blockTag"), c.badge);
        ASSERT_TRUE(Tap("rotate_Btn"));
        EXPECT_EQ(stack(), c.expected);
        EXPECT_EQ(facade().mode, ModeType::Rotate);
        // With 99 passes the press must leave the key unwritten. With 100 and no rotate pass the
        // test wrote no key itself, so the press must have created it.
        EXPECT_EQ(PlayerFabsDefine::HasLvKey("Rotate", 1, 1), c.classicPassed >= 100);
    }
}

TEST_F(StartPanelTest, TheLockMarkLeavesTheRotateLabelClear) {
    Show(UIPanelType::GameStart);
    eng::GameObject* tag = Find(UIPanelType::GameStart, "rotate_Btn/blockTag");
    eng::GameObject* label = Find(UIPanelType::GameStart, "rotate_Btn/Text");
    eng::GameObject* button = Find(UIPanelType::GameStart, "rotate_Btn");
    ASSERT_TRUE(tag && label && button);
    // A fresh game has no classic passes, so the lock mark is up and its position can be measured.
    ASSERT_TRUE(tag->activeInHierarchy());
    auto& b = eng::ui::RectTransform::of(*button);
    auto& t = eng::ui::RectTransform::of(*tag);
    const auto* text = label->getComponent<eng::ui::Text>();
    ASSERT_NE(text, nullptr);
    // Screen pixels per canvas unit, from the button's drawn width.
    eng::Rect br = b.rect();
    // Subtracting two converted points cancels the button's position: 400 units drawn 200 pixels
    // wide give 0.5. A label of size 40 then reaches 2 x 40 x 0.5 = 40 pixels right of its centre,
    // which is half of its four characters.
    float scale =
        (b.localToScreen({br.x + br.width, 0}).x - b.localToScreen({br.x, 0}).x) / br.width;
    // The longer label is Chinese: four full-width characters of the label's size, centred.
    float labelRight = eng::ui::RectTransform::of(*label).screenCenter().x +
                       2.0f * static_cast<float>(text->fontSize) * scale;
    eng::Rect tr = t.rect();
    float tagLeft = t.localToScreen({tr.x, tr.y}).x;
    // Eight canvas units of clear space are required, turned into pixels to match the other
    // values.
    EXPECT_GT(tagLeft, labelRight + 8 * scale);
    float buttonRight = b.localToScreen({br.x + br.width, 0}).x;
    EXPECT_LT(t.localToScreen({tr.x + tr.width, 0}).x, buttonRight);
}

TEST_F(StartPanelTest, SoundSwitchSoundsOnlyWhenItTurnsSoundOn) {
    facade().SetMute(true);
    Show(UIPanelType::GameStart);
    EXPECT_EQ(SoundIcon(), "Sprites/icon/music_off");
    ASSERT_TRUE(Tap("sound_Btn"));
    EXPECT_FALSE(facade().isMute());
    EXPECT_EQ(SoundIcon(), "Sprites/icon/music_on");
    EXPECT_EQ(ButtonSounds(), 1);
    // Stored as 1 for sound on and 0 for muted; the default of -1 would show a key that was never
    // written.
    EXPECT_EQ(eng::PrefStore::instance().getInt(PlayerFabsDefine::voiceState, -1), 1);

    ASSERT_TRUE(Tap("sound_Btn"));
    EXPECT_TRUE(facade().isMute());
    EXPECT_EQ(SoundIcon(), "Sprites/icon/music_off");
    EXPECT_EQ(eng::PrefStore::instance().getInt(PlayerFabsDefine::voiceState, -1), 0);
    // Still 1 from the first tap: turning the sound off is silent.
    EXPECT_EQ(ButtonSounds(), 1);
}

TEST_F(StartPanelTest, MoreGamesShowsOnlyOnTheOppoChannelWithItsSdk) {
    struct Case {
        const char* channel;
        bool sdk;
        bool shown;
    };
    // The button needs both the channel name and the SDK; the last three rows break one condition
    // each.
    for (const Case& c : {Case{"oppo", true, true}, Case{"oppo", false, false},
                          Case{"googleplay", true, false}, Case{"huawei", true, false}}) {
        SCOPED_TRACE(c.channel);
        host->setResult("getChannelName", std::string(c.channel));
        host->setResult("isSDKEnable", c.sdk);
        Show(UIPanelType::GameStart);
        EXPECT_EQ(Shown(UIPanelType::GameStart, "moregame_Btn"), c.shown);
    }
    // Shown, it slides back to its place and opens the channel's store without a sound.
    host->setResult("getChannelName", std::string("oppo"));
    host->setResult("isSDKEnable", true);
    Show(UIPanelType::GameStart);
    // Back in its place in the top-right corner.
    auto& rect = eng::ui::RectTransform::of(start().chaoxiuxiangBtn->gameObject());
    auto corners = rect.screenCorners();
    // The screen is 750 by 1334, so the button's top-right corner belongs at 674, 1252.
    EXPECT_NEAR(corners[2].x, 750 - 76, 1);
    EXPECT_NEAR(corners[2].y, 1334 - 82, 1);
    audio->clearPlayed();
    ASSERT_TRUE(Tap("moregame_Btn"));
    EXPECT_EQ(host->count("JumpAppStore"), 1);
    EXPECT_EQ(ButtonSounds(), 0);
}

TEST_F(StartPanelTest, EnteringForgetsTheRecentModeAndReportsTheListHeight) {
    // A mode is stored first so that finding None afterwards proves the screen cleared it.
    PlayerFabsDefine::SetRecentModeyMode("Hard");
    Show(UIPanelType::GameStart);
    EXPECT_EQ(PlayerFabsDefine::GetRecentModeMode(), ModeType::None);
    EXPECT_FLOAT_EQ(facade().GetLevelHeight(), 880);
}

TEST_F(StartPanelTest, SettingsButtonSwitchesToTheSettings) {
    Show(UIPanelType::GameStart);
    ASSERT_TRUE(Tap("set_Btn"));
    EXPECT_EQ(stack(), (Stack{UIPanelType::Setting}));
    EXPECT_EQ(ButtonSounds(), 1);
}

TEST_F(StartPanelTest, SlidesInOnEntryAndOutOnExit) {
    Show(UIPanelType::GameStart);
    // The reference is used after the pop as well, which relies on the panel object outliving its
    // time on the stack.
    StartPanel& s = start();
    EXPECT_FLOAT_EQ(s.logo->transform().localPosition.y, StartPanel::kLogoIn);
    EXPECT_FLOAT_EQ(s.classicBtn->transform().localPosition.x, 0);
    EXPECT_FLOAT_EQ(s.rotateModeBtn->transform().localPosition.x, 0);
    EXPECT_FLOAT_EQ(s.soundBtn->transform().localPosition.x, StartPanel::kSoundIn);
    EXPECT_FLOAT_EQ(s.setBtn->transform().localPosition.x, StartPanel::kSetIn);
    EXPECT_TRUE(s.hasLoaded);

    ui().PopPanel();
    // No frame has run since the pop, so these two buttons must jump out at once; the logo and the
    // mode buttons get 0.6 s to slide.
    EXPECT_FLOAT_EQ(s.soundBtn->transform().localPosition.x, -StartPanel::kOutside);
    EXPECT_FLOAT_EQ(s.setBtn->transform().localPosition.x, StartPanel::kOutside);
    sim->seconds(0.6f);
    EXPECT_FLOAT_EQ(s.logo->transform().localPosition.y, StartPanel::kLogoOut);
    EXPECT_FLOAT_EQ(s.classicBtn->transform().localPosition.x, -StartPanel::kOutside);
    EXPECT_FLOAT_EQ(s.rotateModeBtn->transform().localPosition.x, StartPanel::kOutside);
    EXPECT_EQ(s.canvasGroup().alpha, 0);
}

TEST_F(StartPanelTest, PushPanelByNameRefusesUnknownNames) {
    Show(UIPanelType::GameStart);
    start().OnPushPanel("Setting");
    EXPECT_EQ(top(), UIPanelType::Setting);
    // Capture starts after the valid name, so the message can only come from the wrong one, and
    // the unchanged top screen shows that the wrong name opened nothing.
    eng::LogCapture log;
    start().OnPushPanel("Settings");
    EXPECT_EQ(top(), UIPanelType::Setting);
    EXPECT_TRUE(log.contains("\"Settings\" is not a screen type"));
}

TEST_F(StartPanelTest, LogoAndModeLabelsFollowTheLanguage) {
    struct Case {
        const char* locale;
        const char* classic;
        const char* rotate;
        bool chineseLogo;
    };
    for (const Case& c : {Case{"en_US.UTF-8", "Classic", "Rotate", false},
                          Case{"zh_CN.UTF-8", "经典模式", "旋转模式", true}}) {
        SCOPED_TRACE(c.locale);
        eng::DeviceLanguage::setOverride(c.locale);
        // The game is restarted so that its texts and logo are built under the new language; the
        // data is kept.
        Restart();
        Show(UIPanelType::GameStart);
        StartPanel& s = start();
        EXPECT_EQ(ScreenKit::ButtonLabel(*s.classicBtn)->text, c.classic);
        EXPECT_EQ(ScreenKit::ButtonLabel(*s.rotateModeBtn)->text, c.rotate);
        EXPECT_EQ(Shown(UIPanelType::GameStart, "logo_CH"), c.chineseLogo);
        EXPECT_EQ(Shown(UIPanelType::GameStart, "logo_EN"), !c.chineseLogo);
    }
}

}  // namespace
}  // namespace select_test
