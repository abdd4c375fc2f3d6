// The level complete screen's bookkeeping: what a pass unlocks, the leaderboard score and the
// events, for first and repeated passes.
#include <chrono>
#include <thread>

#include "PopupFixture.h"
#include "content/ImgLoador.h"
#include "engine/io/PrefStore.h"
#include "screens/GameOverPanel.h"
#include "storage/PlayerFabsDefine.h"

namespace popup_test {
namespace {

using Keys = std::vector<std::string>;

// Splits a key at its two dashes and looks it up: "Easy-3-51" becomes mode Easy, pack 3, puzzle
// 51. The result is -1 for a key that was never written, 0 for an unlocked puzzle and 1 for a
// passed one. The key must have both dashes and a number after each.
int State(const std::string& key) {
    auto dash1 = key.find('-');
    auto dash2 = key.find('-', dash1 + 1);
    return PlayerFabsDefine::GetLvKey(key.substr(0, dash1),
                                      std::stoi(key.substr(dash1 + 1, dash2 - dash1 - 1)),
                                      std::stoi(key.substr(dash2 + 1)), -1);
}

// Enter() pushes the level complete screen with no puzzle opened, so the selection and the stored
// passes must be set up first with Pass, Select and Solved. The checks that follow need no extra
// frames, because the bookkeeping is done during the push.
class GameOverBookkeeping : public PopupFixture {
protected:
    void Enter() { ui().PushPanel(UIPanelType::GameOver); }
    // Collects the second argument of each submitScore call. A call without one is kept as -1, so
    // that a malformed report fails the comparison rather than disappearing from it.
    std::vector<int64_t> Scores() const {
        std::vector<int64_t> out;
        for (const auto& c : HostCalls("submitScore"))
            out.push_back(c.args.size() > 1 ? eng::hostInt(c.args[1], -1) : -1);
        return out;
    }
};

TEST_F(GameOverBookkeeping, UnlockRulesOfAPass) {
    // The classic total after the pass is passedBefore + classicBefore + 1. With 9 and 90 it
    // reaches 100 and Rotate opens; with 9 and 89 it is 99 and Rotate stays shut. In the same way
    // 49 passed before plus this one make the 50 that open the next pack.
    struct Case {
        const char* name;
        ModeType mode;
        int level, lv;
        int passedBefore;   // puzzles 1.. of the pack passed before this one (this one excluded)
        int classicBefore;  // extra classic passes elsewhere (Medium packs)
        bool first;
        Keys opened;  // state 0 afterwards
        Keys locked;  // still absent afterwards
    } cases[] = {
        {"first pass opens the next puzzle",
         ModeType::Easy,
         1,
         1,
         0,
         0,
         true,
         {"Easy-1-2"},
         {"Easy-1-3", "Easy-2-1"}},
        {"49 to 50 opens the next pack",
         ModeType::Easy,
         3,
         50,
         49,
         0,
         true,
         {"Easy-3-51", "Easy-4-1"},
         {"Easy-5-1"}},
        {"49 passed keeps the next pack shut",
         ModeType::Hard,
         1,
         49,
         48,
         0,
         true,
         {"Hard-1-50"},
         {"Hard-2-1"}},
        {"a repeated pass opens only the next puzzle",
         ModeType::Easy,
         2,
         50,
         49,
         0,
         false,
         {"Easy-2-51"},
         {"Easy-3-1"}},
        {"the last pack opens no sixth",
         ModeType::Master,
         5,
         60,
         59,
         0,
         true,
         {"Master-5-61"},
         {"Master-6-1"}},
        {"puzzle 100 opens nothing after it",
         ModeType::Easy,
         1,
         100,
         99,
         0,
         true,
         {"Easy-2-1"},
         {"Easy-1-101"}},
        {"99 to 100 classic passes open Rotate",
         ModeType::Expert,
         1,
         10,
         9,
         90,
         true,
         {"Expert-1-11", "Rotate-1-1"},
         {}},
        {"99 classic passes keep Rotate shut",
         ModeType::Expert,
         1,
         10,
         9,
         89,
         true,
         {"Expert-1-11"},
         {"Rotate-1-1"}},
        {"a repeated 100th pass leaves Rotate shut",
         ModeType::Expert,
         1,
         10,
         9,
         90,
         false,
         {"Expert-1-11"},
         {"Rotate-1-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys left by an earlier case would break the checks for absent ones, so each case starts
        // from an empty store.
        eng::PrefStore::instance().deleteAll();
        if (c.classicBefore) {
            // One pack takes up to 100 of the extra passes and a second takes the rest: 120 would
            // be split into 100 and 20.
            Pass(ModeType::Medium, 1, 1, std::min(c.classicBefore, 100));
            if (c.classicBefore > 100) Pass(ModeType::Medium, 2, 1, c.classicBefore - 100);
        }
        // Unlocks the pack's first puzzle. With passedBefore at 0 the next call writes nothing and
        // this 0 stays; otherwise it is overwritten with 1.
        PlayerFabsDefine::SetLvKey(ModeTypeName(c.mode), c.level, 1, 0);
        Pass(c.mode, c.level, 1, c.passedBefore);
        // Has to come before Solved, which marks whatever puzzle is selected at that moment.
        Select(c.mode, c.level, c.lv);
        Solved(c.first);
        Enter();
        for (const auto& k : c.opened) EXPECT_EQ(State(k), 0) << k;
        // Absent is stricter than not passed: an unlocked puzzle would give 0 and fail here.
        for (const auto& k : c.locked) EXPECT_EQ(State(k), -1) << k;
        ui().PopPanel();
    }
}

TEST_F(GameOverBookkeeping, EventsAndScoreOfAFirstEasyPass) {
    Select(ModeType::Easy, 1, 1);
    Solved(true);
    Enter();
    auto events = TrackedEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, "First ClearStageEasy");
    // Pack and puzzle are each padded to three digits, so pack 1, puzzle 1 gives "001001".
    EXPECT_EQ(events[0].params, (std::map<std::string, std::string>{{"StageIndex", "001001"}}));
    EXPECT_EQ(events[1].event, "ClearStage");
    // Total joins the padded pack number to the count of passes, here pack 1 and one pass, which
    // happens to look the same as StageIndex.
    EXPECT_EQ(events[1].params, (std::map<std::string, std::string>{{"Total", "001001"}}));
    EXPECT_EQ(Scores(), std::vector<int64_t>{1});
    EXPECT_EQ(panel<GameOverPanel>(UIPanelType::GameOver).PassLvCount(), 1);
}

TEST_F(GameOverBookkeeping, ARepeatedPassReportsAgainAndPostsNoScore) {
    Pass(ModeType::Rotate, 1, 1, 3);
    Pass(ModeType::Easy, 1, 1, 20);
    Select(ModeType::Rotate, 2, 7);
    // Passing false is what turns the event name from "First" to "Again" and holds back the score.
    Solved(false);
    Enter();
    auto events = TrackedEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, "Again ClearStageRotate");
    // Pack 2 and puzzle 7, three digits each.
    EXPECT_EQ(events[0].params.at("StageIndex"), "002007");
    EXPECT_EQ(events[1].params.at("Total"), "002024");  // 20 classic + 3 rotate + this one
    EXPECT_TRUE(Scores().empty());
}

TEST_F(GameOverBookkeeping, TotalsOfFourDigitsAreWrittenInFull) {
    PassClassic(1233);
    Select(ModeType::Master, 3, 34);
    Solved(true);
    Enter();
    auto events = TrackedEvents();
    ASSERT_EQ(events.size(), 2u);
    // Pack 3 gives "003" and the 1233 earlier passes plus this one give "1234". Three digits are a
    // minimum width, so the longer total is not cut.
    EXPECT_EQ(events[1].params.at("Total"), "0031234");
    EXPECT_EQ(Scores(), std::vector<int64_t>{1234});
}

// MilestoneEvents is static and takes its counts as arguments, so this test needs neither the
// fixture nor stored passes.
TEST(GameOverMilestones, MilestonesOfTheModePlayedAndOfTheTotal) {
    using V = std::vector<std::string>;
    // A milestone is looked up for the kind of mode just played and for the sum of both counts.
    // With 97 classic and 3 rotate the sum is 100 in either mode, but Complete_Total_Rotation_3 is
    // reported only when Rotate was played. A sum of 1 or 2 reports no event for the total.
    struct Case {
        ModeType mode;
        int classic, rotate;
        V events;
    } cases[] = {
        {ModeType::Easy, 1, 0, {"Complete_Total_Classic_1"}},
        {ModeType::Easy, 2, 0, {}},
        {ModeType::Hard, 100, 0, {"Complete_Total_Classic_100", "Complete_Total_ALL_100"}},
        {ModeType::Easy, 97, 3, {"Complete_Total_ALL_100"}},
        {ModeType::Rotate, 97, 3, {"Complete_Total_Rotation_3", "Complete_Total_ALL_100"}},
        {ModeType::Rotate, 1, 1, {"Complete_Total_Rotation_1"}},
        {ModeType::Master, 2500, 500, {"Complete_Total_Classic_2500", "Complete_Total_ALL_3000"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameOverPanel::MilestoneEvents(c.mode, c.classic, c.rotate), c.events)
            << ModeTypeName(c.mode) << " " << c.classic << "+" << c.rotate;
}

// Opening Rotate starts its thumbnails loading; the classic mode being played keeps its own
// tolerances and, once that load is done, its own thumbnail table.
TEST_F(GameOverBookkeeping, OpeningRotateLeavesThePlayedModesContentInPlace) {
    ImgLoador* loader = ImgLoador::Instance();
    ASSERT_NE(loader, nullptr);
    // Steps the simulation until no loading routine is left, sleeping a real millisecond each time
    // so that work on other threads can advance too. Gives false if the loader is still busy when
    // the limit is reached.
    auto settle = [&] {
        return sim->runUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return loader->LoadingRoutines() == 0;
            },
            3000);
    };
    ASSERT_TRUE(settle());
    ASSERT_TRUE(loader->blackSprites[0][0]);
    // The tolerances and the thumbnail are noted before Rotate opens, as the reference for the
    // checks after it.
    const AreaError easyArea = loader->areaError;
    const eng::Image easyThumb = loader->blackSprites[0][0]->pixels();

    // These 99 passes plus the Easy one below make the 100 that open Rotate.
    Pass(ModeType::Medium, 1, 1, 99);
    Select(ModeType::Easy, 1, 1);
    Solved(true);
    Enter();
    EXPECT_EQ(State("Rotate-1-1"), 0);
    // Checked here straight after entry and again once loading has finished, since either moment
    // could replace the tolerances.
    EXPECT_TRUE(loader->areaError == easyArea);
    ASSERT_TRUE(settle());
    // A load that starts in a later frame would be missed by the first wait, so two frames run and
    // the wait is repeated.
    sim->frames(2);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(loader->HasLevelBundle(ModeType::Rotate));
    EXPECT_TRUE(loader->areaError == easyArea);
    // The slot itself is tested first, because the table may have been refilled and the next line
    // follows the pointer.
    ASSERT_TRUE(loader->blackSprites[0][0]);
    EXPECT_TRUE(loader->blackSprites[0][0]->pixels() == easyThumb);
}

}  // namespace
}  // namespace popup_test
