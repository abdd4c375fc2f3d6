#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameFacade.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "screens/BasePanel.h"
#include "screens/UIManager.h"
#include "support/Sim.h"

using testing_support::Sim;

namespace {

// Outlives the single test, so SetUp clears it; tests clear it again to drop the calls of their
// own preparation.
std::vector<std::string> gCalls;

// Writes entries such as "Game.Enter", made of the type's name and the call. Entering and leaving
// still show and hide the group, so tests can look at a panel's alpha as well.
class RecordingPanel : public BasePanel {
public:
    explicit RecordingPanel(UIPanelType t) : BasePanel(t) {}
    void log(const char* what) { gCalls.push_back(UIPanelTypeName(type) + "." + what); }
    void OnEnter() override {
        ShowGroup();
        log("Enter");
    }
    void OnPause() override { log("Pause"); }
    void OnResume() override { log("Resume"); }
    void OnExit() override {
        HideGroup();
        log("Exit");
    }
};

class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Empties the stack first, so each test counts from no screens at all.
        sim.popAllScreens();
        gCalls.clear();
        for (auto& [type, path] : sim.ui().PanelPaths()) {
            // The template runs later, when the screen is first created, so the lambda keeps its
            // own copy of the type.
            UIPanelType t = type;
            sim.engine().registerTemplate(
                path, [t](eng::GameObject& root) { root.addComponent<RecordingPanel>(t); });
        }
    }
    UIManager& ui() { return sim.ui(); }
    using Stack = std::vector<UIPanelType>;
    using Calls = std::vector<std::string>;
    Sim sim{Sim::Options{false}};
};

// The old top is paused before the new one enters, and on a pop the top exits before the one below
// resumes. Popping the last screen resumes nothing.
TEST_F(UIManagerTest, PushPauseResumeAndPopInOrder) {
    ui().PushPanel(UIPanelType::Game);
    ui().PushPanel(UIPanelType::Pause);
    ui().PopPanel();
    ui().PopPanel();
    ui().PopPanel();  // empty: nothing
    EXPECT_EQ(gCalls, (Calls{"Game.Enter", "Game.Pause", "Pause.Enter", "Pause.Exit", "Game.Resume",
                             "Game.Exit"}));
    EXPECT_EQ(ui().GetTopPanel(), nullptr);
}

// No pause and no second stack entry come from this, so a single pop empties the stack.
TEST_F(UIManagerTest, PushingTheTopAgainOnlyReenters) {
    ui().PushPanel(UIPanelType::Game);
    ui().PushPanel(UIPanelType::Game);
    EXPECT_EQ(gCalls, (Calls{"Game.Enter", "Game.Enter"}));
    EXPECT_EQ(ui().StackTypes(), (Stack{UIPanelType::Game}));
    ui().PopPanel();
    EXPECT_TRUE(ui().StackTypes().empty());
}

TEST_F(UIManagerTest, PushingALowerScreenReentersItWithoutMovingIt) {
    ui().PushPanel(UIPanelType::Game);
    ui().PushPanel(UIPanelType::Pause);
    gCalls.clear();
    ui().PushPanel(UIPanelType::Game);
    EXPECT_EQ(gCalls, (Calls{"Pause.Pause", "Game.Enter"}));
    // The list runs from bottom to top: Pause was paused but keeps its place above Game.
    EXPECT_EQ(ui().StackTypes(), (Stack{UIPanelType::Game, UIPanelType::Pause}));
}

// The old screen exits without a pause before the new one enters.
TEST_F(UIManagerTest, SwitchReplacesTheFullScreenWithoutResume) {
    ui().PushPanel(UIPanelType::ModeSelect);
    gCalls.clear();
    sim.facade()->SwitchPanel(UIPanelType::Levels);
    EXPECT_EQ(gCalls, (Calls{"ModeSelect.Exit", "Levels.Enter"}));
    EXPECT_EQ(ui().StackTypes(), (Stack{UIPanelType::Levels}));
}

TEST_F(UIManagerTest, PreloadLeavesTheStackAndTheScreenHidden) {
    ui().PushPanel(UIPanelType::ModeSelect);
    gCalls.clear();
    ui().PreLoadUI(UIPanelType::Levels);
    // The preloaded screen gets an Exit without an Enter, and that Exit is what hides it. The
    // current top is paused but stays on the stack.
    EXPECT_EQ(gCalls, (Calls{"ModeSelect.Pause", "Levels.Exit"}));
    EXPECT_EQ(ui().StackTypes(), (Stack{UIPanelType::ModeSelect}));
    // TryGetPanel only looks a screen up, so a result here proves that the preload created it.
    BasePanel* levels = ui().TryGetPanel(UIPanelType::Levels);
    ASSERT_NE(levels, nullptr);
    EXPECT_FLOAT_EQ(levels->gameObject().getComponent<eng::CanvasGroup>()->alpha, 0);
    gCalls.clear();
    sim.facade()->SwitchPanel(UIPanelType::Levels);
    EXPECT_EQ(gCalls, (Calls{"ModeSelect.Exit", "Levels.Enter"}));
}

// The second request replaces the first while both wait for the frame. The extra frame at the end
// shows that a request is used up and not pushed again.
TEST_F(UIManagerTest, DeferredPushHappensNextFrameAndOnlyTheLastOne) {
    ui().PushPanelSync(UIPanelType::GameStart);
    ui().PushPanelSync(UIPanelType::Setting);
    EXPECT_TRUE(ui().StackTypes().empty());
    sim.frame();
    EXPECT_EQ(ui().StackTypes(), (Stack{UIPanelType::Setting}));
    sim.frame();
    EXPECT_EQ(ui().StackTypes(), (Stack{UIPanelType::Setting}));
}

TEST_F(UIManagerTest, ScreensAreCreatedOnceUnderTheCanvasAndFrozenByGroup) {
    EXPECT_EQ(ui().TryGetPanel(UIPanelType::Game), nullptr);
    // GetPanel creates the screen on the first call and hands out the same one afterwards, without
    // touching the stack.
    BasePanel* a = ui().GetPanel(UIPanelType::Game);
    BasePanel* b = ui().GetPanel(UIPanelType::Game);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->transform().parent(), ui().CanvasTransform());
    ui().FrozenPanel(UIPanelType::Game);
    EXPECT_FALSE(a->gameObject().getComponent<eng::CanvasGroup>()->interactable);
    ui().ActivePanel(UIPanelType::Game);
    EXPECT_TRUE(a->gameObject().getComponent<eng::CanvasGroup>()->interactable);
    // Capturing starts only here, so the message must come from the call below.
    eng::LogCapture log;
    ui().FrozenPanel(UIPanelType::Comment);  // never created
    EXPECT_TRUE(log.contains("never created"));
}

TEST_F(UIManagerTest, ExistPanelLooksAtTheWholeStack) {
    ui().PushPanel(UIPanelType::Game);
    ui().PushPanel(UIPanelType::GameOver);
    EXPECT_TRUE(ui().ExistPanel(UIPanelType::Game));
    EXPECT_TRUE(ui().ExistPanel(UIPanelType::GameOver));
    EXPECT_FALSE(ui().ExistPanel(UIPanelType::Pause));
    EXPECT_EQ(ui().GetTopPanel()->GetUIPanelType(), UIPanelType::GameOver);
}

// name also becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct TableCase {
    const char* name;
    const char* text;
    const char* logFragment;
};

class ScreenTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(ScreenTableTest, BadTableIsALoggedErrorAndNothingIsPushed) {
    // Must exist before the simulation is built, so that errors logged while the table is read are
    // caught.
    eng::LogCapture log;
    eng::Resources::addText("UIPanelType", GetParam().text);
    {
        Sim sim{Sim::Options{false}};
        EXPECT_FALSE(sim.ui().IsUsable());
        sim.ui().PushPanel(UIPanelType::GameStart);
        EXPECT_TRUE(sim.ui().StackTypes().empty());
        // Runs on for a while to show that the frames still work without a usable table.
        sim.frames(2);
    }
    // The planted text would otherwise reach later tests. The checks above are EXPECT and not
    // ASSERT, so a failure still gets to this line.
    eng::Resources::removeText("UIPanelType");
    EXPECT_TRUE(log.contains(GetParam().logFragment)) << GetParam().name;
}

// "gamestart" is refused because of its lower case, so names must match exactly. A type listed
// twice spoils the table even when the paths differ.
INSTANTIATE_TEST_SUITE_P(
    Tables, ScreenTableTest,
    ::testing::Values(TableCase{"NotJson", "{infoList: oops", "malformed"},
                      TableCase{"NoList", "{\"other\": []}", "malformed"},
                      TableCase{
                          "UnknownType",
                          "{\"infoList\":[{\"panelTypeString\":\"gamestart\",\"path\":\"x\"}]}",
                          "not a screen type"},
                      TableCase{"Duplicate",
                                "{\"infoList\":[{\"panelTypeString\":\"Game\",\"path\":\"a\"},"
                                "{\"panelTypeString\":\"Game\",\"path\":\"b\"}]}",
                                "listed twice"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the table is valid but short: the listed screen is pushed normally, and the unlisted one
// leaves it on top.
TEST(ScreenTableMissingEntry, PushingAnUnlistedTypeLogsAndPushesNothing) {
    eng::Resources::addText(
        "UIPanelType",
        "{\"infoList\":[{\"panelTypeString\":\"Game\",\"path\":\"UIPanel/GamePanel\"}]}");
    eng::LogCapture log;
    {
        Sim sim{Sim::Options{false}};
        sim.ui().PushPanel(UIPanelType::Game);
        sim.ui().PushPanel(UIPanelType::Levels);
        EXPECT_EQ(sim.ui().StackTypes(), (std::vector<UIPanelType>{UIPanelType::Game}));
    }
    eng::Resources::removeText("UIPanelType");
    EXPECT_TRUE(log.contains("Levels is not in the screen table"));
}

}  // namespace
