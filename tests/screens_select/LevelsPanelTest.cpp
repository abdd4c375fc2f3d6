/*
 * Checks the list of 100 puzzles in a pack: what each entry shows, where the list scrolls on entry
 * and how its pictures are filled in. Saved progress is written first, then the mode and level are
 * chosen and the panel is pushed, so the panel reads its state as it opens. A window of indices,
 * minLv to maxLv, is filled at once and the rest over later frames. Puzzle numbers start at 1,
 * while the window and the panel's arrays start at 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "SelectFixture.h"
#include "content/ThumbnailCreator.h"
#include "engine/render/PngCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "screens/LevelsPanel.h"
#include "screens/ModelSelectPanel.h"
#include "storage/PlayerFabsDefine.h"

namespace select_test {
namespace {

using Stack = std::vector<UIPanelType>;

class LevelsPanelTest : public SelectFixture {
protected:
    // Waits for the background loader before each test body. A test that calls Fresh() starts over
    // and has to wait again itself.
    void SetUp() override {
        SelectFixture::SetUp();
        ASSERT_TRUE(WaitForLoader());
    }
    LevelsPanel& levels() { return panel<LevelsPanel>(UIPanelType::Levels); }
    // Opens a pack's list with its levels loaded, as the mode screens do.
    void Open(ModeType mode, int level) {
        // ReadModeLevelData() takes no arguments, so the mode and level have to be in the facade
        // before it runs, and the data has to be read before the list is shown.
        facade().mode = mode;
        facade().level = level;
        panel<ModelSelectPanel>(UIPanelType::ModeSelect).ReadModeLevelData();
        Show(UIPanelType::Levels);
    }
    // The picture puzzle lv shows; empty when it shows none.
    std::string Picture(int lv) {
        // Puzzle 1 sits at index 0. A missing or disabled image counts as no picture, which lets
        // the fill test count entries not yet drawn.
        eng::ui::Image* img = levels().images[static_cast<size_t>(lv - 1)].get();
        return img && img->enabled() ? img->sprite : "";
    }
    bool Locked(int lv) { return levels().suos[static_cast<size_t>(lv - 1)]->activeSelf(); }
    // A saved colour picture, as solving the puzzle leaves one.
    static void SavePicture(ModeType mode, int level, int lv) {
        std::string path = ThumbnailCreator::ColorThumbnailPath(mode, level, lv);
        // The folder may not exist yet, so it is made before saving. A failed ASSERT here leaves
        // just this helper; the calling test runs on.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(eng::PngCodec::save(eng::Image(8, 8, {200, 40, 40, 255}), path));
    }
    static std::string Silhouette(int level, int lv) {
        // The silhouette path has no mode in it, so a level's silhouettes are shared by the modes,
        // while colour pictures are kept per mode.
        return "BlackThumbnail/Level" + std::to_string(level) + "/lv" + std::to_string(lv);
    }
    static std::string Colour(ModeType mode, int level, int lv) {
        return "ColorThumbnail/" + ModeTypeName(mode) + "/Level" + std::to_string(level) + "/lv" +
               std::to_string(lv);
    }
};

// A value out of range falls back to a whole window at that end, not to the nearest bound. Below 0
// gives 0 to 28 and above 99 gives 71 to 99, both 29 entries wide. Values from 0 to 99 are kept as
// they are.
TEST_F(LevelsPanelTest, WindowPropertiesClampWhatTheyStore) {
    LevelsPanel& l = levels();
    struct Case {
        int value, min, max;
    };
    for (const Case& c : {Case{-5, 0, 28}, Case{0, 0, 0}, Case{50, 50, 50}, Case{98, 98, 98},
                          Case{99, 99, 99}, Case{100, 71, 99}, Case{150, 71, 99}}) {
        l.minLv(c.value);
        l.maxLv(c.value);
        EXPECT_EQ(l.minLv(), c.min) << c.value;
        EXPECT_EQ(l.maxLv(), c.max) << c.value;
    }
}

// The position is 1 - (lv - shown / 2) / (100 - shown), which puts the puzzle near the middle.
// Puzzle 40 with 24 shown gives 1 - (40 - 12) / 76. A puzzle below shown gives 1, the top, and one
// above 100 - shown gives 0, the bottom.
TEST_F(LevelsPanelTest, ScrollPositionAndRowCountRules) {
    struct Location {
        int lv, shown;
        float position;
    };
    for (const Location& c :
         {Location{40, 24, 1 - 28.0f / 76}, Location{24, 24, 1 - 12.0f / 76},
          Location{76, 24, 1 - 64.0f / 76}, Location{77, 24, 0}, Location{90, 24, 0},
          Location{23, 24, 1}, Location{1, 24, 1}, Location{40, 32, 1 - 24.0f / 68}})
        EXPECT_FLOAT_EQ(LevelsPanel::LocationFor(c.lv, c.shown), c.position)
            << c.lv << " of " << c.shown;
    struct Rows {
        float height;
        int rows;
    };
    // Halves go to the even count: 6.5 rows give 6, 7.5 give 8.
    for (const Rows& c : {Rows{880, 6}, Rows{949, 6}, Rows{1095, 8}, Rows{1000, 7}, Rows{50, 0}})
        EXPECT_EQ(LevelsPanel::RowsFor(c.height, 146), c.rows) << c.height;
}

TEST_F(LevelsPanelTest, RowCountComesFromTheHeightTheStartScreenReported) {
    EXPECT_EQ(levels().rollNum, 6);
    EXPECT_EQ(levels().showRollNum, 24);
    // The restart drops the panel built for the old height, and the new height is set before the
    // panel is fetched again. With four puzzles to a row, 8 rows show 32.
    Restart();
    facade().SetLevelHeight(1095);
    EXPECT_EQ(levels().rollNum, 8);
    EXPECT_EQ(levels().showRollNum, 32);
}

TEST_F(LevelsPanelTest, EntryScrollsToTheNextPuzzle) {
    struct Case {
        const char* name;
        std::function<void()> progress;
        float position;
        int minLv, maxLv;
    };
    // While locked puzzles remain, the last unlocked one sets the position: 90 is above 76 and
    // gives 0, though puzzle 1 is unpassed. With none locked the first unpassed one counts, so 60
    // passes lead to puzzle 61 even with 100 recorded as the last unlock.
    const Case cases[] = {
        {"three passed, the fourth open",
         [] {
             // A last argument of 0 opens puzzles without passing them. The second call then
             // overwrites the first three as passed, so the order matters.
             Mark(ModeType::Easy, 1, 1, 4, 0);
             Mark(ModeType::Easy, 1, 1, 3);
         },
         1, 0, 28},
        {"every puzzle passed", [] { Mark(ModeType::Easy, 1, 1, 100); }, 0, 72, 99},
        {"every puzzle open, sixty passed",
         [] {
             Mark(ModeType::Easy, 1, 1, 100, 0);
             Mark(ModeType::Easy, 1, 1, 60);
             PlayerFabsDefine::SetRecentLevelUnlackLv("Easy", 1, 100);
         },
         LevelsPanel::LocationFor(61, 24), 46, 74},
        {"locked ones left, unlocked last up to 90", [] { Mark(ModeType::Easy, 1, 1, 90, 0); }, 0,
         72, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        ASSERT_TRUE(WaitForLoader());
        c.progress();
        facade().mode = ModeType::Easy;
        facade().level = 1;
        facade().PushPanel(UIPanelType::Levels);
        EXPECT_NEAR(levels().scrollRect->verticalNormalizedPosition(), c.position, 1e-4f);
        EXPECT_EQ(levels().minLv(), c.minLv);
        EXPECT_EQ(levels().maxLv(), c.maxLv);
    }
}

TEST_F(LevelsPanelTest, PassedPuzzlesShowTheirPictureOpenOnesTheSilhouetteLockedOnesALock) {
    Mark(ModeType::Easy, 1, 1, 4, 0);
    Mark(ModeType::Easy, 1, 1, 3);
    for (int lv = 1; lv <= 3; ++lv) SavePicture(ModeType::Easy, 1, lv);
    Open(ModeType::Easy, 1);
    EXPECT_EQ(levels().numText->text, "3/100");
    EXPECT_EQ(levels().modeText->text, "Level 1");
    // Locked puzzles carry their silhouette as well as the lock. Number 4 is open but unpassed, so
    // it counts in playedLvs below and not in the "3/100" above.
    for (int lv = 1; lv <= 100; ++lv) {
        SCOPED_TRACE(lv);
        EXPECT_EQ(Locked(lv), lv >= 5);
        EXPECT_EQ(Picture(lv), lv <= 3 ? Colour(ModeType::Easy, 1, lv) : Silhouette(1, lv));
    }
    EXPECT_EQ(levels().playedLvs, 4);
}

TEST_F(LevelsPanelTest, APassWithoutASavedPictureShowsItsSilhouette) {
    Mark(ModeType::Easy, 1, 1, 2);
    SavePicture(ModeType::Easy, 1, 1);
    Open(ModeType::Easy, 1);
    EXPECT_EQ(Picture(1), Colour(ModeType::Easy, 1, 1));
    EXPECT_EQ(Picture(2), Silhouette(1, 2));
}

TEST_F(LevelsPanelTest, RowsInViewFillAtOnceTheRestAboutFiveAFrame) {
    Mark(ModeType::Easy, 1, 1, 1, 0);
    facade().mode = ModeType::Easy;
    facade().level = 1;
    facade().PushPanel(UIPanelType::Levels);
    auto filled = [&] {
        int n = 0;
        for (int lv = 1; lv <= 100; ++lv) n += Picture(lv).empty() ? 0 : 1;
        return n;
    };
    // The window 0..28, and 29 before the fill's first wait (at the next multiple of five).
    EXPECT_EQ(filled(), 30);
    EXPECT_TRUE(levels().Filling());
    // After the first 30, 70 pictures remain at no more than 5 a frame, so the fill needs at least
    // 14 frames. The limit of 100 keeps a stuck fill from looping forever.
    int frames = 0, last = filled();
    while (levels().Filling() && frames < 100) {
        sim->frame();
        ++frames;
        EXPECT_LE(filled() - last, 5) << "frame " << frames;
        last = filled();
    }
    EXPECT_EQ(filled(), 100);
    EXPECT_GE(frames, 14);
}

TEST_F(LevelsPanelTest, LockedPuzzlesDoNothingOpenOnesStartTheGame) {
    Mark(ModeType::Easy, 1, 1, 2, 0);
    Open(ModeType::Easy, 1);
    // Zero is no puzzle number, so it shows that the locked tap left the choice alone. That tap
    // still plays the button sound.
    facade().lv = 0;
    ASSERT_TRUE(Tap("lvGroup/Lv3"));
    EXPECT_EQ(stack(), (Stack{UIPanelType::Levels}));
    EXPECT_EQ(facade().lv, 0);
    EXPECT_EQ(ButtonSounds(), 1);
    ASSERT_TRUE(Tap("lvGroup/Lv2"));
    EXPECT_EQ(stack(), (Stack{UIPanelType::Game}));
    EXPECT_EQ(facade().lv, 2);
    EXPECT_EQ(facade().GetOutlineData().size(), 100u);
}

TEST_F(LevelsPanelTest, LeavingReleasesTheColourPictures) {
    Mark(ModeType::Easy, 1, 1, 1);
    SavePicture(ModeType::Easy, 1, 1);
    Open(ModeType::Easy, 1);
    auto& library = eng::SpriteLibrary::instance();
    EXPECT_TRUE(library.has(Colour(ModeType::Easy, 1, 1)));
    ui().PopPanel();
    EXPECT_FALSE(library.has(Colour(ModeType::Easy, 1, 1)));
    EXPECT_FALSE(levels().Filling());
    // And come back when the list opens again.
    facade().PushPanel(UIPanelType::Levels);
    EXPECT_EQ(Picture(1), Colour(ModeType::Easy, 1, 1));
}

TEST_F(LevelsPanelTest, ResetScrollsToTheTop) {
    Mark(ModeType::Easy, 1, 1, 100);
    Open(ModeType::Easy, 1);
    // The list must start at the bottom, or the reset would have nothing to show.
    ASSERT_NEAR(levels().scrollRect->verticalNormalizedPosition(), 0, 1e-4f);
    ui().ResetLevelScrollRect();
    EXPECT_NEAR(levels().scrollRect->verticalNormalizedPosition(), 1, 1e-4f);
}

}  // namespace
}  // namespace select_test
