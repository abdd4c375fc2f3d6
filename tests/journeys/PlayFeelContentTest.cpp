// The piece template's return speed against every shipped puzzle: laid out as the game lays it
// out, no restart flies a piece home for more than 0.5 s and no piece refused anywhere on the
// figure (its centre at the farthest corner of the figure's bounding box) for more than 0.4 s.
// The flight takes distance over speed, so this is the layout's geometry, not a stopwatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "app/ModeType.h"
#include "engine/core/Instances.h"
#include "engine/core/Screen.h"
#include "engine/io/ContentBundle.h"
#include "engine/io/Folders.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "puzzle/GamePlay.h"
#include "puzzle/LevelFiles.h"
#include "puzzle/PlayArea.h"
#include "puzzle/Tangram.h"

namespace {

using eng::Vec2;

constexpr float kRestartSeconds = 0.5f;
constexpr float kRefusedSeconds = 0.4f;

// Keeps the longest time seen and the puzzle it came from; on a tie the earlier puzzle stays.
struct Longest {
    float seconds = 0;
    std::string where;
    void Take(float s, const std::string& puzzle) {
        if (s <= seconds) return;
        seconds = s;
        where = puzzle;
    }
};

std::string Lower(std::string s) {
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(PlayFeelContent, EveryShippedPuzzleSendsItsPiecesHomeQuickly) {
    Longest restart, refused;
    int puzzles = 0;
    for (int m = 0; m <= static_cast<int>(ModeType::Rotate); ++m) {
        const ModeType mode = static_cast<ModeType>(m);
        const std::string bundlePath =
            eng::Folders::streamingAssetsPath() + "/ABs/" + Lower(ModeTypeName(mode));
        auto bundle = eng::ContentBundle::open(bundlePath);
        ASSERT_TRUE(bundle) << bundlePath;
        for (int pack = 1; pack <= kPacksPerMode; ++pack) {
            // A missing text is read as empty instead of stopping the test here; puzzles lost that
            // way show up in the count at the end.
            const auto levels = LevelFiles::ReadLevels(
                bundle->loadText(LevelFiles::LevelFileName(mode, pack)).value_or(""), "levels");
            const auto outlines = LevelFiles::ReadOutlines(
                bundle->loadText(LevelFiles::OutlineFileName(mode, pack)).value_or(""), "outlines");
            // Levels and outlines are paired by index below, so their lengths must match.
            ASSERT_EQ(levels.size(), outlines.size());
            for (size_t lv = 0; lv < levels.size(); ++lv) {
                const std::string name =
                    ModeTypeName(mode) + " " + std::to_string(pack) + "-" + std::to_string(lv + 1);
                // Each puzzle is laid out in a world of its own: instances reset, then the screen
                // size set, then a new loop built. The loop must outlive every use of play, whose
                // object its engine created.
                eng::Instances::resetAll();
                eng::Screen::set(750, 1334);
                eng::HeadlessLoop loop;
                GamePlay* play = BuildPlayArea(loop.engine().createObject("Play")).gamePlay;
                ASSERT_FALSE(play->SetLevelData(levels[lv], outlines[lv], mode, pack,
                                                static_cast<int>(lv) + 1)
                                 .empty())
                    << name;
                loop.frame();
                ++puzzles;
                // The limits start beyond any real coordinate, so the first vertex replaces all
                // four.
                float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
                for (Vec2 p : play->checkVerts) {
                    minX = std::min(minX, p.x);
                    maxX = std::max(maxX, p.x);
                    minY = std::min(minY, p.y);
                    maxY = std::max(maxY, p.y);
                }
                for (int i = 0; i < play->PieceCount(); ++i) {
                    const Tangram& t = *play->PieceAt(i);
                    const Vec2 home = t.origin_Pos.xy();
                    // Time is distance over speed: at 25 units a second, a target 10 units from
                    // home would take 0.4 s. Piece i is measured from the target with the same
                    // index.
                    restart.Take(Vec2::distance(home, play->tangramShadowPos[i]) / t.moveSpeed,
                                 name);
                    // No point of a box is farther from home than its farthest corner, so four
                    // distances cover every drop on the figure. For a box from (0, 0) to (4, 3)
                    // and a home at (1, -3), the corner (4, 3) is farthest, at about 6.7 units.
                    for (Vec2 corner :
                         {Vec2{minX, minY}, Vec2{maxX, minY}, Vec2{minX, maxY}, Vec2{maxX, maxY}})
                        refused.Take(Vec2::distance(home, corner) / t.moveSpeed, name);
                }
            }
        }
    }
    eng::Instances::resetAll();
    // Without this count the test could pass on no content at all, since both longest times start
    // at 0 and would meet their limits.
    EXPECT_EQ(puzzles, 6 * kPacksPerMode * kPuzzlesPerPack);
    EXPECT_LE(restart.seconds, kRestartSeconds) << restart.where;
    EXPECT_LE(refused.seconds, kRefusedSeconds) << refused.where;
    // The measured times go into the test report even when they pass, which shows how much room is
    // left under the limits.
    RecordProperty("longest_restart_seconds", std::to_string(restart.seconds));
    RecordProperty("longest_refused_seconds", std::to_string(refused.seconds));
}

}  // namespace
