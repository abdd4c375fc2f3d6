// How play feels, through the whole game and real touches: a lifted piece floats centred over
// the finger with the same gap between the fingertip and its underside for every shape and
// every turn, at phone and desktop sizes; a piece refused on the silhouette is home within
// 0.4 s and a restart within 0.5 s, the refusal with the "reset" sound; after Next the next
// puzzle is whole on the screen within 0.15 s.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "content/ImgLoador.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/Camera.h"
#include "journeys/JourneyFixture.h"
#include "puzzle/LevelFiles.h"
#include "puzzle/TangramShadow.h"
#include "puzzle/Tools.h"
#include "tutorial/HandAction.h"

namespace {

using eng::Vec2;

constexpr float kTolerance = 1e-3f;
constexpr double kFrame = 1.0 / 60;
// The targets: a refused piece home within 0.4 s, a restart within 0.5 s, the next puzzle
// whole within 0.15 s; each measured to the frame that shows it, so one frame is allowed over.
constexpr double kReturnSeconds = 0.4;
constexpr double kRestartSeconds = 0.5;
constexpr double kNextSeconds = 0.15;

struct PuzzleRef {
    int pack = 0;
    int lv = 0;
};

// The first rotate puzzle whose pieces include all five shapes (taps turn them through every
// orientation). Read from the shipped content, so it follows the content as it changes.
PuzzleRef FirstRotatePuzzleWithEveryShape() {
    ImgLoador* loader = ImgLoador::Instance();
    if (!loader) return {};
    for (int pack = 1; pack <= kPacksPerMode; ++pack) {
        const std::string file = LevelFiles::LevelFileName(ModeType::Rotate, pack);
        const auto levels =
            LevelFiles::ReadLevels(loader->LoadJsonFromABs(ModeType::Rotate, file), file);
        for (size_t i = 0; i < levels.size(); ++i) {
            std::set<std::string> kinds;
            for (const auto& s : levels[i].tangrams) kinds.insert(s.index);
            if (kinds.size() == 5 && !(pack == 1 && i == 0)) return {pack, static_cast<int>(i) + 1};
        }
    }
    return {};
}

float Lowest(const std::vector<Vec2>& corners) {
    float y = corners.empty() ? 0 : corners[0].y;
    for (Vec2 c : corners) y = std::min(y, c.y);
    return y;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len = ab.sqrMagnitude();
    const float t = len > 0 ? std::clamp(Vec2::dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    return Vec2::distance(p, a + ab * t);
}

float DistanceToOutline(Vec2 p, const std::vector<Vec2>& corners) {
    float d = 1e9f;
    for (size_t i = 0, prev = corners.size() - 1; i < corners.size(); prev = i++)
        d = std::min(d, DistanceToSegment(p, corners[prev], corners[i]));
    return d;
}

class PlayFeelJourney : public JourneyFixture {
protected:
    PlayFeelJourney() : PlayFeelJourney(testing_support::Sim::Options{}) {}
    explicit PlayFeelJourney(testing_support::Sim::Options options) : JourneyFixture(options) {
        eng::Audio::setBackend(audio);
    }

    // Rotate mode open and past its guided puzzle; then through the rotate screen and the
    // pack's list into the puzzle.
    bool OpenRotate(PuzzleRef p) {
        PlayerFabsDefine::SetLvKey("Rotate", 1, 1, 1);
        // The pack's first puzzle unlocked, unless it is the guided one just marked passed.
        if (p.pack > 1) PlayerFabsDefine::SetLvKey("Rotate", p.pack, 1, 0);
        PlayerFabsDefine::SetLvKey("Rotate", p.pack, p.lv, 0);
        if (!WaitTop(UIPanelType::GameStart) || !Tap("rotate_Btn") ||
            !WaitTop(UIPanelType::RotateMode) || !Tap("levelsPanel/Lv" + std::to_string(p.pack)) ||
            !WaitTop(UIPanelType::Levels))
            return false;
        sim.ui().SelectLv(p.lv);
        return WaitPlayable();
    }

    // The finger, in world units; each step is one frame.
    void Down(Vec2 world) {
        finger = world;
        sim.touchDown(sim.worldToScreen(world));
        sim.frame();
    }
    void MoveTo(Vec2 to, int frames) {
        const Vec2 from = finger;
        for (int k = 1; k <= frames; ++k) {
            finger = Vec2::lerp(from, to, static_cast<float>(k) / static_cast<float>(frames));
            sim.touchMove(sim.worldToScreen(finger));
            sim.frame();
        }
    }
    void Up() {
        sim.touchUp(sim.worldToScreen(finger));
        sim.frame();
    }
    // Where the game sees the finger: the world point of the screen point it was given.
    Vec2 GameFinger() {
        return eng::Camera::main()->screenToWorldPoint({sim.worldToScreen(finger), 0}).xy();
    }

    // A tap on a resting tray piece turns it by 45 degrees.
    bool TurnInTray(int piece) {
        Vec2 at;
        if (!AutoPlayer::PickPoint(Play(), piece, at)) return false;
        const float before = Play().PieceAt(piece)->rotateAngle;
        sim.tapScreen(sim.worldToScreen(at));
        Tangram* t = Play().PieceAt(piece);
        return sim.runUntil([t] { return !t->rotate; }, 120) && t->rotateAngle == before + 45;
    }

    // Frames from now until the check holds, in game seconds; a negative value when it never
    // does within two seconds.
    double SecondsUntil(const std::function<bool()>& done) {
        const double from = sim.engine().time().time;  // the frame that read the finger
        if (!sim.runUntil(done, 120)) return -1;
        return sim.engine().time().time - from;
    }

    int Sounds(const std::string& name) const {
        return static_cast<int>(std::count_if(audio->played().begin(), audio->played().end(),
                                              [&](const auto& p) { return p.name == name; }));
    }

    // The corner of the figure's bounding box farthest from the piece's tray place.
    Vec2 FarCorner(const Tangram& piece) {
        float minX = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (Vec2 p : Play().checkVerts) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        const Vec2 home = piece.origin_Pos.xy();
        const Vec2 left{minX, maxY}, right{maxX, maxY};
        return Vec2::distance(home, left) > Vec2::distance(home, right) ? left : right;
    }

    std::shared_ptr<eng::NullAudioBackend> audio = std::make_shared<eng::NullAudioBackend>();
    Vec2 finger;
};

struct ScreenSize {
    int width, height;
};

void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class GrabPointJourney : public PlayFeelJourney, public ::testing::WithParamInterface<ScreenSize> {
protected:
    GrabPointJourney()
        : PlayFeelJourney(
              testing_support::Sim::Options{true, GetParam().width, GetParam().height}) {}
};

TEST_P(GrabPointJourney, EveryShapeAndTurnFloatsTheSameGapAboveTheFinger) {
    ASSERT_TRUE(WaitTop(UIPanelType::GameStart));
    const PuzzleRef puzzle = FirstRotatePuzzleWithEveryShape();
    ASSERT_GT(puzzle.pack, 0) << "no rotate puzzle has all five shapes";
    ASSERT_TRUE(OpenRotate(puzzle));
    std::map<std::string, int> firstOfKind;
    for (int i = 0; i < Play().PieceCount(); ++i)
        firstOfKind.emplace(Play().lv.tangrams[i].index, i);
    ASSERT_EQ(firstOfKind.size(), 5u);

    for (const auto& [kind, i] : firstOfKind)
        for (int turn = 0; turn < 8; ++turn) {
            SCOPED_TRACE(kind + " turned by " + std::to_string(45 * turn));
            if (turn > 0) {
                ASSERT_TRUE(TurnInTray(i));
            }
            Tangram& t = *Play().PieceAt(i);
            Vec2 at;
            ASSERT_TRUE(AutoPlayer::PickPoint(Play(), i, at));
            Down(at);
            // Up and aside while it rises and on after it, never resting (a rest would offer a
            // snap).
            MoveTo(at + Vec2{0.6f, 1.5f}, 24);
            ASSERT_EQ(t.GetState(), TangramState::Activated);
            const Vec2 f = GameFinger();
            const std::vector<Vec2> corners = t.GetVertsAbsPos(0, {}, t.transform().localScale.x);
            EXPECT_FLOAT_EQ(t.transform().localScale.x, 1);
            EXPECT_NEAR(t.Position2D().x, f.x, kTolerance);
            EXPECT_NEAR(Lowest(corners) - f.y, t.clickOffSet, kTolerance);
            EXPECT_FALSE(Tools::CalculateVertInArea(f, corners));
            EXPECT_GE(DistanceToOutline(f, corners), t.clickOffSet - kTolerance);

            // Let go beside the figure: refused, it flies home.
            MoveTo({5.2f, finger.y}, 8);
            Up();
            ASSERT_TRUE(sim.runUntil([&t] { return t.GetState() == TangramState::Standby; }, 120));
            EXPECT_TRUE(t.IsStandby());
        }
    const float gapPixels = Play().PieceAt(0)->clickOffSet * eng::Camera::main()->pixelsPerUnit();
    RecordProperty("gap_pixels", std::to_string(gapPixels));
}

INSTANTIATE_TEST_SUITE_P(PhonesAndDesktop, GrabPointJourney,
                         ::testing::Values(ScreenSize{390, 844}, ScreenSize{405, 720},
                                           ScreenSize{450, 800}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(PlayFeelJourney, RefusedPiecesAndARestartComeHomeQuickly) {
    ASSERT_TRUE(WaitTop(UIPanelType::GameStart));
    const PuzzleRef puzzle = FirstRotatePuzzleWithEveryShape();
    ASSERT_GT(puzzle.pack, 0);
    ASSERT_TRUE(OpenRotate(puzzle));

    // Each piece carried to the far top corner of the figure, where it sticks out, and let go
    // while moving (no snap is offered): the longest flight home a refusal on the figure has.
    double longestRefused = 0;
    for (int i = 0; i < Play().PieceCount(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        Tangram& t = *Play().PieceAt(i);
        Vec2 at;
        ASSERT_TRUE(AutoPlayer::PickPoint(Play(), i, at));
        Down(at);
        MoveTo(at + Vec2{0, 0.3f}, 14);  // the drag lifts it
        MoveTo(FarCorner(t) - Vec2{0, t.LiftHeight()}, 20);
        audio->clearPlayed();
        Up();
        const double home = SecondsUntil([&t] { return t.GetState() == TangramState::Standby; });
        EXPECT_GT(home, 0);
        EXPECT_LE(home, kReturnSeconds + kFrame);
        longestRefused = std::max(longestRefused, home);
        EXPECT_TRUE(t.IsStandby());
        EXPECT_EQ(Sounds("Sounds/reset"), 1);
    }

    // All pieces but one in place, then the restart button: every piece home at once.
    AutoPlayer player(Play(), [this] { sim.frame(); });
    std::vector<bool> filled(static_cast<size_t>(Play().PieceCount()), false);
    float farthest = 0;
    for (int i = 0; i + 1 < Play().PieceCount(); ++i) {
        const AutoPlayer::Plan plan = player.PlanFor(i, filled);
        ASSERT_TRUE(player.Place(i, plan)) << i;
        filled[static_cast<size_t>(plan.target)] = true;
        const Tangram& t = *Play().PieceAt(i);
        farthest = std::max(farthest, Vec2::distance(t.Position2D(), t.origin_Pos.xy()));
    }
    EXPECT_GT(farthest, 5);  // a real flight across the screen
    sim.frames(30);
    const std::optional<Vec2> restart = sim.uiPoint("refresh_Btn");
    ASSERT_TRUE(restart);
    sim.touchDown(*restart);
    sim.frame();
    sim.touchUp(*restart);
    sim.frame();
    const double home = SecondsUntil([this] {
        for (int i = 0; i < Play().PieceCount(); ++i)
            if (Play().PieceAt(i)->GetState() != TangramState::Standby) return false;
        return true;
    });
    EXPECT_GT(home, 0);
    EXPECT_LE(home, kRestartSeconds + kFrame);
    RecordProperty("longest_refused_seconds", std::to_string(longestRefused));
    RecordProperty("restart_seconds", std::to_string(home));
    for (int i = 0; i < Play().PieceCount(); ++i) EXPECT_TRUE(Play().PieceAt(i)->IsStandby()) << i;
}

TEST_F(PlayFeelJourney, AFingerThatDoesWhatTheGuidesHandShowsPlacesEveryPiece) {
    ASSERT_TRUE(WaitTop(UIPanelType::GameStart));
    ASSERT_TRUE(Tap("classic_Btn"));
    ASSERT_TRUE(WaitPlayable());
    for (int step = 0; step < Play().PieceCount(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_TRUE(Wait([&] {
            return Guide().tangramIndex == step && Guide().curGuideType == GuideType::Move &&
                   Guide().Hand();
        }));
        const HandAction& hand = *Guide().Hand();
        // A finger ends near the hand's end, never exactly on it (an exact drop needs no snap
        // and is left where it is).
        const Vec2 from = hand.startPos, to = hand.endPos + Vec2{0.25f, 0.2f};
        Down(from);
        MoveTo(to, 30);
        sim.seconds(0.3f);  // a rest: the snap shows
        Up();
        sim.frames(2);
        EXPECT_EQ(Play().PieceAt(step)->GetState(), TangramState::Set);
        EXPECT_LT(Vec2::distance(Play().PieceAt(step)->Position2D(), Play().tangramShadowPos[step]),
                  0.01f);
    }
    EXPECT_TRUE(Play().isVictory);
}

TEST_F(PlayFeelJourney, AfterNextTheNextPuzzleIsWholeOnTheScreenAtOnce) {
    for (int lv = 1; lv <= 3; ++lv) PlayerFabsDefine::SetLvKey("Easy", 1, lv, 1);
    ASSERT_TRUE(WaitTop(UIPanelType::GameStart));
    ASSERT_TRUE(Tap("classic_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::ModeSelect));
    ASSERT_TRUE(Tap("5Lv/Easy/Lv1"));
    ASSERT_TRUE(WaitTop(UIPanelType::Levels));
    ASSERT_TRUE(Tap("lvGroup/Lv2"));
    ASSERT_TRUE(WaitPlayable());
    ASSERT_TRUE(SolveWithAutoPlayer());
    ASSERT_TRUE(WaitTop(UIPanelType::GameOver));
    sim.seconds(1);  // the band has slid in
    const std::optional<Vec2> next = sim.uiPoint("next_Btn");
    ASSERT_TRUE(next);
    sim.touchDown(*next);
    sim.frame();
    sim.touchUp(*next);
    sim.frame();
    // The first frame after the press already shows part of it.
    EXPECT_EQ(GameLabel(), "Level 1 - 003");
    EXPECT_LT(Game()->mask->transform().localScale.x, 1);
    const double whole = SecondsUntil([this] {
        GamePanel* g = Game();
        return Top() == UIPanelType::Game && g->CurtainOpen() && g->Play()->enabled();
    });
    EXPECT_GT(whole, 0);
    EXPECT_LE(whole, kNextSeconds + kFrame);
}

}  // namespace
