/*
 * Starts the whole game through Sim and checks GameFacade from outside: first-launch grants, the
 * stored mute setting, bloom, the rules for interstitials, the predicates about the screen stack,
 * and delayed vibration. State that must last goes through PrefStore, and sim.restart() builds a
 * new root over the same store to show what survives. Tests of screen rules first empty the stack
 * and then push the screens they need, because the answers depend on what is on top.
 */
#include <gtest/gtest.h>

#include "app/GameFacade.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "engine/io/PrefStore.h"
#include "engine/render/BloomEffect.h"
#include "screens/UIManager.h"
#include "storage/AudioManager.h"
#include "storage/PlayerFabsDefine.h"
#include "support/Sim.h"

using testing_support::Sim;

namespace {

eng::PrefStore& prefs() { return eng::PrefStore::instance(); }

TEST(GameFacadeTest, FirstLaunchGrantsOnceAndNeverUnlocksRotate) {
    Sim sim;
    ASSERT_NE(sim.facade(), nullptr);
    EXPECT_EQ(prefs().getInt("Launched"), 1);
    EXPECT_EQ(sim.facade()->promptNum(), 3);
    EXPECT_EQ(sim.facade()->skipNum(), 3);
    EXPECT_EQ(prefs().getInt("Voice"), 1);
    for (const char* m : {"Easy", "Medium", "Hard", "Expert", "Master"}) {
        // The fallback of -1 tells a stored 0 from a missing key: a level that was never written
        // would come back as -1.
        EXPECT_EQ(PlayerFabsDefine::GetLvKey(m, 1, 1, -1), 0) << m;
        EXPECT_EQ(PlayerFabsDefine::GetRecentLevelUnlackLv(m, 1), 1) << m;
    }
    EXPECT_FALSE(PlayerFabsDefine::HasLvKey("Rotate", 1, 1));

    // Spending the prompts down to 0 and passing a level makes a second grant visible: it would
    // put the count back to 3 or the level back to 0.
    sim.facade()->promptNum(0);
    PlayerFabsDefine::SetLvKey("Easy", 1, 1, 1);
    // The root that starts here finds Launched already set, so it leaves the stored values alone.
    sim.restart();
    EXPECT_EQ(sim.facade()->promptNum(), 0);
    EXPECT_EQ(PlayerFabsDefine::GetLvKey("Easy", 1, 1, -1), 1);
    EXPECT_EQ(sim.facade()->skipNum(), 3);
}

TEST(GameFacadeTest, StoredVoiceDecidesMuteAndAMissingKeyMeansMuted) {
    Sim sim;
    EXPECT_FALSE(sim.facade()->isMute());
    sim.facade()->SetMute(true);
    EXPECT_EQ(prefs().getInt("Voice"), 0);
    sim.restart();
    EXPECT_TRUE(sim.facade()->isMute());
    // Without the key the game starts muted, so the first launch has to write Voice as 1 for a new
    // player to hear anything.
    prefs().deleteKey("Voice");
    sim.restart();
    EXPECT_TRUE(sim.facade()->isMute());
}

TEST(GameFacadeTest, MuteStopsShortSoundsAndPausesMusic) {
    auto backend = std::make_shared<eng::NullAudioBackend>();
    Sim sim;
    eng::Audio::setBackend(backend);
    GameFacade& f = *sim.facade();
    f.audioManager()->PlayBgSound("bgm1");
    EXPECT_EQ(backend->musicState(), eng::MusicState::Playing);
    f.SetMute(true);
    EXPECT_EQ(backend->musicState(), eng::MusicState::Paused);
    // Played while muted, this sound must leave no trace. Music is treated differently: it is
    // paused and picks up again on unmute.
    f.PlaySound("Button");
    EXPECT_TRUE(backend->played().empty());
    f.SetMute(false);
    EXPECT_EQ(backend->musicState(), eng::MusicState::Playing);
    EXPECT_TRUE(backend->played().empty());  // missed sounds are not replayed
    f.PlaySound("Button");
    // Exactly one entry: a second would mean that the sound asked for during the mute had been
    // kept.
    ASSERT_EQ(backend->played().size(), 1u);
    EXPECT_EQ(backend->played()[0].name, "Sounds/Button");
}

TEST(GameFacadeTest, BloomEnablesOnlyAtNormalOrBrightValues) {
    Sim sim;
    auto* bloom = sim.engine().findWithTag("PPV")->getComponent<eng::BloomEffect>();
    struct Case {
        float value;
        bool active;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {1.5f, false}};
    // The value 1.5 lies between two accepted values and still leaves the effect off, so the match
    // is on exact values, not on a range. The intensity is written in each case, even when the
    // effect stays inactive.
    for (auto c : cases) {
        sim.facade()->SetBloom(c.value);
        EXPECT_EQ(bloom->active, c.active) << c.value;
        EXPECT_FLOAT_EQ(bloom->intensity, c.value);
    }
}

TEST(GameFacadeTest, InterstitialGateFollowsTopScreenAndTutorialRules) {
    Sim sim;
    GameFacade& f = *sim.facade();
    UIManager& ui = sim.ui();
    // With no screen left there is no top panel, and the gate must answer false instead of reading
    // one.
    sim.popAllScreens();
    eng::LogCapture log;
    EXPECT_FALSE(f.EnableShowInter());
    EXPECT_TRUE(log.contains("TopPanel is Null"));

    ui.PushPanel(UIPanelType::Levels);
    EXPECT_FALSE(f.EnableShowInter());  // Easy 1-1 not yet passed
    EXPECT_TRUE(log.contains("不显示插屏，第一关未通过Levels"));
    // Passing Easy 1-1 is the one thing that changes between the refusal above and the approval
    // below, with Levels on top both times.
    PlayerFabsDefine::SetLvKey("Easy", 1, 1, 1);
    EXPECT_TRUE(f.EnableShowInter());
    EXPECT_TRUE(log.contains("toppanel uiTypeLevels"));

    f.SwitchPanel(UIPanelType::Game);
    // On the Game screen the first level of Easy and of Rotate is refused, while Hard 1-1 is
    // allowed, so the rule depends on the mode as well as the numbers. Easy 1-2 and Rotate 2-1
    // show that moving on by one level or one pack is enough.
    struct Case {
        ModeType mode;
        int level, lv;
        bool allowed;
    } cases[] = {{ModeType::Easy, 1, 1, false},
                 {ModeType::Rotate, 1, 1, false},
                 {ModeType::Easy, 1, 2, true},
                 {ModeType::Hard, 1, 1, true},
                 {ModeType::Rotate, 2, 1, true}};
    for (auto c : cases) {
        f.mode = c.mode;
        f.level = c.level;
        f.lv = c.lv;
        EXPECT_EQ(f.EnableShowInter(), c.allowed) << ModeTypeName(c.mode) << c.level << c.lv;
    }
    // The cases above end on Rotate 2-1, which is allowed, so a refusal here comes from the screen
    // on top. Each one is popped again so that the next stands directly on Game.
    for (UIPanelType blocker :
         {UIPanelType::Setting, UIPanelType::MovieFree, UIPanelType::SkipOffer}) {
        ui.PushPanel(blocker);
        EXPECT_FALSE(f.EnableShowInter()) << UIPanelTypeName(blocker);
        ui.PopPanel();
    }
}

TEST(GameFacadeTest, BackgroundPredicatesDependOnTheStack) {
    Sim sim;
    GameFacade& f = *sim.facade();
    UIManager& ui = sim.ui();
    sim.popAllScreens();
    for (UIPanelType full :
         {UIPanelType::GameStart, UIPanelType::ModeSelect, UIPanelType::Levels}) {
        ui.PushPanel(full);
        EXPECT_TRUE(f.OnUnplaying()) << UIPanelTypeName(full);
        ui.PopPanel();
    }
    ui.PushPanel(UIPanelType::Game);
    EXPECT_FALSE(f.OnUnplaying());
    EXPECT_FALSE(f.PopUpPanel());
    // Pause over Game counts as a pop-up but not as having left play, whereas GameOver over the
    // same Game does count as unplaying.
    ui.PushPanel(UIPanelType::Pause);
    EXPECT_FALSE(f.OnUnplaying());
    EXPECT_TRUE(f.PopUpPanel());
    ui.PopPanel();
    ui.PushPanel(UIPanelType::GameOver);
    EXPECT_TRUE(f.OnUnplaying());
}

TEST(GameFacadeTest, VibrationAsksTheHostAfterTheDelay) {
    Sim sim;
    auto host = std::make_shared<eng::RecordingHost>();
    eng::HostBridge::setCurrent(host);
    sim.facade()->StartVibrate(0.5f);
    // Checks both sides of the 0.5 s delay: nothing at 0.4 s, exactly one request at 0.6 s.
    sim.seconds(0.4f);
    EXPECT_EQ(host->count("StartShock"), 0);
    sim.seconds(0.2f);
    ASSERT_EQ(host->count("StartShock"), 1);
    // Reads the newest host call, so nothing else may reach the host after StartShock in this
    // test.
    auto& args = host->calls().back().args;
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(std::get<std::vector<int64_t>>(args[0]), (std::vector<int64_t>{1, 20}));
    EXPECT_EQ(eng::hostInt(args[1]), -1);
}

TEST(GameFacadeTest, ManagersExistAndTheTangramPanelStartsHidden) {
    Sim sim;
    GameFacade& f = *sim.facade();
    ASSERT_TRUE(f.tangramPanel);
    EXPECT_FALSE(f.tangramPanel->activeSelf());
    EXPECT_EQ(eng::Time::targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(f.device_height, 1334);
    EXPECT_TRUE(sim.ui().IsUsable());
}

// A harness may drop the process instances while a root still runs (a test resetting in the
// middle); the root keeps no pointer into them, so its frames and its end reach the new ones.
TEST(GameFacadeTest, TheRootOutlivesTheManagersItDoesNotOwn) {
    Sim sim;
    // Drops the managers while the root is still alive; Exists() can turn true again only if a
    // later frame creates one.
    eng::Instances::resetAll();
    sim.frames(2);
    EXPECT_TRUE(UIManager::Exists()) << "the root's frame drove a manager again";
    sim.restart();
    EXPECT_TRUE(sim.ui().IsUsable());
}

}  // namespace
