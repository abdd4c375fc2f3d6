/*
 * Checks how puzzle progress and player settings are kept in the preference store. A puzzle has a
 * key such as "Rotate-5-100", made of mode, pack and puzzle, and a pack's latest unlock sits under
 * the shorter "Hard-2". Most steps go through PlayerFabsDefine, while a few look at or plant raw
 * keys in the store to pin down the key format and the handling of odd values.
 */
#include <gtest/gtest.h>

#include "engine/core/Instances.h"
#include "engine/io/PrefStore.h"
#include "storage/PlayerFabsDefine.h"

namespace {

class PlayerFabsDefineTest : public ::testing::Test {
protected:
    // The store is shared by the whole process, so it is reset on both sides of a test to keep
    // progress from leaking in or out.
    void SetUp() override { eng::Instances::resetAll(); }
    void TearDown() override { eng::Instances::resetAll(); }
    eng::PrefStore& store() { return eng::PrefStore::instance(); }
};

TEST_F(PlayerFabsDefineTest, SetLvKeyIgnoresOutOfRangePacksAndPuzzles) {
    struct Case {
        // Packs run from 1 to 5 and puzzles from 1 to 100; the rows step just past these limits.
        int level, lv;
    } outside[] = {{6, 1}, {0, 1}, {1, 101}, {1, 0}, {-1, 50}};
    for (auto c : outside) {
        PlayerFabsDefine::SetLvKey("Easy", c.level, c.lv, 1);
        PlayerFabsDefine::SetLvKey("Easy", c.level, c.lv, 0);
        EXPECT_FALSE(PlayerFabsDefine::HasLvKey("Easy", c.level, c.lv)) << c.level << "/" << c.lv;
        // An ignored unlock must not leave a latest-unlock entry for the pack either.
        EXPECT_FALSE(store().hasKey("Easy-" + std::to_string(c.level)));
    }
    // The highest allowed pack and puzzle together, showing that both upper limits are inclusive.
    PlayerFabsDefine::SetLvKey("Rotate", 5, 100, 1);
    EXPECT_TRUE(store().hasKey("Rotate-5-100"));
}

TEST_F(PlayerFabsDefineTest, OnlyAFirstUnlockIsRecordedAsMostRecent) {
    EXPECT_EQ(PlayerFabsDefine::GetRecentLevelUnlackLv("Easy", 1), 100);  // never unlocked
    PlayerFabsDefine::SetLvKey("Easy", 1, 7, 0);
    EXPECT_EQ(PlayerFabsDefine::GetRecentLevelUnlackLv("Easy", 1), 7);
    PlayerFabsDefine::SetLvKey("Easy", 1, 3, 1);  // a pass is not an unlock
    PlayerFabsDefine::SetLvKey("Easy", 1, 7, 0);  // already unlocked
    EXPECT_EQ(PlayerFabsDefine::GetRecentLevelUnlackLv("Easy", 1), 7);
    // A new unlock replaces the entry, so it moves from 7 to 9.
    PlayerFabsDefine::SetLvKey("Easy", 1, 9, 0);
    EXPECT_EQ(PlayerFabsDefine::GetRecentLevelUnlackLv("Easy", 1), 9);
}

TEST_F(PlayerFabsDefineTest, RecentUnlockOutsideRangeReadsAsHundred) {
    struct Case {
        int stored, expected;
    } cases[] = {{37, 37}, {1, 1}, {100, 100}, {-1, -1}, {0, 100}, {101, 100}, {-5, 100}};
    // Values are written straight to the store, since SetLvKey would refuse most of the odd ones.
    // Both -1 and the range 1 to 100 come back unchanged; 0, 101 and -5 read as 100.
    for (auto c : cases) {
        store().setInt("Hard-2", c.stored);
        EXPECT_EQ(PlayerFabsDefine::GetRecentLevelUnlackLv("Hard", 2), c.expected) << c.stored;
    }
}

// Classic covers the modes other than Rotate used here: 49 in Easy and 10 in Master make 59, and
// the 4 in Rotate bring the total to 63.
TEST_F(PlayerFabsDefineTest, PassedCountsAddUpPerPackModeAndGame) {
    for (int lv = 1; lv <= 49; ++lv) PlayerFabsDefine::SetLvKey("Easy", 1, lv, 1);
    PlayerFabsDefine::SetLvKey("Easy", 1, 50, 0);  // unlocked, not passed
    for (int lv = 1; lv <= 10; ++lv) PlayerFabsDefine::SetLvKey("Master", 5, lv, 1);
    for (int lv = 1; lv <= 4; ++lv) PlayerFabsDefine::SetLvKey("Rotate", 2, lv, 1);
    EXPECT_EQ(PlayerFabsDefine::GetLevelPassedNum("Easy", 1), 49);
    EXPECT_EQ(PlayerFabsDefine::GetModePassedLvNum("Easy"), 49);
    EXPECT_EQ(PlayerFabsDefine::GetClassicPassedvNum(), 59);
    EXPECT_EQ(PlayerFabsDefine::GetRotatePassedLvNum(), 4);
    EXPECT_EQ(PlayerFabsDefine::GetAllPassedLvNum(), 63);
}

TEST_F(PlayerFabsDefineTest, StoredSettingsAndTheirDefaults) {
    EXPECT_EQ(PlayerFabsDefine::GetLastClassicMode(), "Easy");
    EXPECT_EQ(PlayerFabsDefine::GetLastClassicLevel(), 0);
    EXPECT_EQ(PlayerFabsDefine::GetLastRotateLevel(), 0);
    EXPECT_EQ(PlayerFabsDefine::GetVoiceState(), 0);
    EXPECT_EQ(PlayerFabsDefine::GetRecentModeMode(), ModeType::None);
    PlayerFabsDefine::SetLastClassicMode("Expert");
    PlayerFabsDefine::SetLastClassicLevel(3);
    PlayerFabsDefine::SetLastClassicLv(42);
    PlayerFabsDefine::SetRecentModeyMode("Hard");
    EXPECT_EQ(PlayerFabsDefine::GetLastClassicMode(), "Expert");
    EXPECT_EQ(PlayerFabsDefine::GetLastClassicLevel(), 3);
    EXPECT_EQ(PlayerFabsDefine::GetLastClassicLv(), 42);
    EXPECT_EQ(PlayerFabsDefine::GetRecentModeMode(), ModeType::Hard);
    // The mode is saved as text and turned into a ModeType on reading; an unknown name gives None,
    // the same as no entry.
    PlayerFabsDefine::SetRecentModeyMode("Nonsense");
    EXPECT_EQ(PlayerFabsDefine::GetRecentModeMode(), ModeType::None);
}

}  // namespace
