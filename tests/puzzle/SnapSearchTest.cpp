// The snap search against the search done the long way (every candidate, every Clipper run,
// the placed pieces made anew for each), on shipped puzzles with pieces resting beside targets,
// on other pieces' targets, on blocked targets and at scattered points: it finds the very same
// offset every time. Also the exact test it relies on: convex polygons that share no inner
// point give Clipper nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "app/GameFacade.h"
#include "engine/core/Log.h"
#include "puzzle/AutoPlayer.h"
#include "puzzle/ConvexSeparation.h"
#include "puzzle/GamePlay.h"
#include "puzzle/PlayArea.h"
#include "puzzle/PolygonBounds.h"
#include "puzzle/Tangram.h"
#include "puzzle/TangramShadow.h"
#include "puzzle/Tools.h"
#include "support/ShippedPuzzle.h"
#include "support/Sim.h"

namespace {

// The fit test as first written: a Clipper run for every target whose box meets the piece and
// one for the placed pieces, made anew for each candidate.
bool fitsTheLongWay(GamePlay& play, const ClipperLib::Paths& subjects) {
    const float s = static_cast<float>(play.scale);
    const PolygonBounds bounds = PolygonBounds::Of(subjects);
    float a = Tools::PolygonArea(Tools::PolygonToV2L(subjects[0], s));
    ClipperLib::Paths result;
    for (const auto& clip : play.shadowClips) {
        if (!bounds.Overlaps(PolygonBounds::Of(clip))) continue;
        if (Tools::ClipIntersection(subjects, {clip}, result)) a -= Tools::PolygonsArea(result, s);
    }
    if (a > play.GetArea()) return false;
    ClipperLib::Paths placed;
    if (const Tangram* current = play.CurrentPiece()) {
        for (int i = 0; i < play.PieceCount(); ++i) {
            const Tangram* t = play.PieceAt(i);
            if (!t || t == current || t->IsStandby()) continue;
            ClipperLib::Path p = Tools::V2lToPolygon(t->GetVertsAbsPos(0, {}, 1), s);
            if (bounds.Overlaps(PolygonBounds::Of(p))) placed.push_back(std::move(p));
        }
    }
    float overlap = 0;
    if (!placed.empty()) {
        if (!Tools::ClipIntersection(subjects, placed, result)) return true;
        overlap = Tools::PolygonsArea(result, s);
    }
    return overlap <= play.GetPreArea();
}

// Every candidate offset for the piece, nearest first, as the search tries them.
std::vector<eng::Vec2> candidatesTheLongWay(GamePlay& play, const Tangram& piece) {
    int k = -1;
    for (int i = 0; i < play.PieceCount(); ++i)
        if (play.PieceAt(i) == &piece) k = i;
    const auto corners = piece.GetVertsAbsPos(30, {}, 1);
    std::vector<eng::Vec2> own, others, placed;
    for (int j = 0; j < static_cast<int>(play.allVerts.size()); ++j) {
        auto& into = j == k ? own : others;
        into.insert(into.end(), play.allVerts[j].begin(), play.allVerts[j].end());
    }
    for (int j = 0; j < play.PieceCount(); ++j) {
        const Tangram* t = play.PieceAt(j);
        if (j == k || !t || t->IsStandby()) continue;
        auto v = t->GetVertsAbsPos(0, {}, 1);
        placed.insert(placed.end(), v.begin(), v.end());
    }
    auto candidates = Tools::ShapeAlign(corners, own, play.alignCheckRange);
    for (const auto* set : {&others, &placed}) {
        auto more = Tools::ShapeAlign(corners, *set, play.alignCheckRange);
        candidates.insert(candidates.end(), more.begin(), more.end());
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](eng::Vec2 a, eng::Vec2 b) { return a.magnitude() < b.magnitude(); });
    return candidates;
}

ClipperLib::Paths movedBy(GamePlay& play, const Tangram& piece, eng::Vec2 o) {
    return Tools::V2llToPolygons({Tools::PolygonMove(piece.GetVertsAbsPos(0, {}, 1), o)},
                                 static_cast<float>(play.scale));
}

// The area Clipper gives the two shapes in common, in their units squared.
double clipperCommonArea(const ClipperLib::Path& a, const ClipperLib::Path& b) {
    ClipperLib::Paths result;
    EXPECT_TRUE(Tools::ClipIntersection({a}, {b}, result));
    double sum = 0;
    for (const auto& p : result) sum += ClipperLib::Area(p);
    return std::fabs(sum);
}

eng::Vec2 alignTheLongWay(GamePlay& play, const Tangram& piece) {
    for (eng::Vec2 o : candidatesTheLongWay(play, piece))
        if (fitsTheLongWay(play, movedBy(play, piece, o))) return o;
    return {};
}

struct ShippedPuzzle {
    ShippedPuzzle(ModeType mode, int pack, int puzzle) {
        testing_support::Sim::Options o;
        o.startAtBoot = false;
        sim = std::make_unique<testing_support::Sim>(o);
        sim->popAllScreens();
        testing_support::SelectShippedPuzzle(*sim->facade(), mode, pack, puzzle);
        eng::GameObject& screen = sim->engine().createObject("GameScreen");
        play = BuildPlayArea(screen).gamePlay;
        play->SetLevelData();
        sim->frame();
        AutoPlayer planner(*play, [this] { sim->frame(); });
        std::vector<bool> filled(static_cast<size_t>(play->PieceCount()), false);
        for (int i = 0; i < play->PieceCount(); ++i) {
            AutoPlayer::Plan plan = planner.PlanFor(i, filled);
            if (plan.target >= 0) filled[static_cast<size_t>(plan.target)] = true;
            targets.push_back(plan.target);
        }
        for (int i = 0; i < play->PieceCount(); ++i) {
            origins.push_back(play->PieceAt(i)->Position2D());
            if (targets[static_cast<size_t>(i)] >= 0)
                spots.push_back(AutoPlayer::PlacedOrigin(
                    *play->PieceAt(i), *play->TargetAt(targets[static_cast<size_t>(i)])));
            else
                spots.push_back(origins.back());
        }
    }
    std::unique_ptr<testing_support::Sim> sim;
    GamePlay* play = nullptr;
    std::vector<int> targets;
    std::vector<eng::Vec2> origins, spots;  // in the tray; on its target
};

TEST(SnapSearch, FindsWhatTheLongSearchFinds) {
    eng::Log::setEcho(false);
    struct Puzzle {
        ModeType mode;
        int pack, puzzle;
    };
    const Puzzle puzzles[] = {{ModeType::Master, 5, 100},
                              {ModeType::Easy, 1, 5},
                              {ModeType::Hard, 3, 40},
                              {ModeType::Rotate, 2, 7}};
    std::mt19937 random(13);
    int found = 0, refused = 0;
    for (const Puzzle& p : puzzles) {
        SCOPED_TRACE(ModeTypeName(p.mode) + " " + std::to_string(p.pack) + "-" +
                     std::to_string(p.puzzle));
        ShippedPuzzle s(p.mode, p.pack, p.puzzle);
        GamePlay& play = *s.play;
        const int n = play.PieceCount();
        ASSERT_GT(n, 0);
        std::uniform_real_distribution<float> jitter(-0.9f, 0.9f);
        std::uniform_int_distribution<int> anyPiece(0, n - 1);
        for (int trial = 0; trial < 120; ++trial) {
            // Some pieces on their targets, the others in the tray.
            for (int i = 0; i < n; ++i) {
                Tangram& t = *play.PieceAt(i);
                t.scale = 1;
                t.SetPos(random() % 3 ? s.spots[static_cast<size_t>(i)]
                                      : s.origins[static_cast<size_t>(i)]);
            }
            const int held = anyPiece(random);
            const int near = anyPiece(random);
            eng::Vec2 at =
                s.spots[static_cast<size_t>(near)] + eng::Vec2{jitter(random), jitter(random)};
            if (trial % 4 == 0) at = s.spots[static_cast<size_t>(held)] + eng::Vec2{0.18f, 0.12f};
            if (trial % 4 == 1) {
                // Another piece sits on the held piece's target.
                const int blocker = (held + 1) % n;
                play.PieceAt(blocker)->SetPos(s.spots[static_cast<size_t>(held)]);
                at = s.spots[static_cast<size_t>(held)] + eng::Vec2{0.18f, 0.12f};
            }
            Tangram& piece = *play.PieceAt(held);
            piece.SetPos(at);
            play.tangram = piece.gameObject().handle();
            // Each candidate, not only the first that fits, gets the long way's verdict.
            const GamePlay::PlacedPolygons placed = play.PlacedPolygonsNow();
            for (eng::Vec2 o : candidatesTheLongWay(play, piece)) {
                const ClipperLib::Paths subject = movedBy(play, piece, o);
                ASSERT_EQ(play.CheckPreViewProcess(subject, placed), fitsTheLongWay(play, subject))
                    << "trial " << trial << ": piece " << held << " moved by (" << o.x << ", "
                    << o.y << ")";
            }
            const eng::Vec2 expected = alignTheLongWay(play, piece);
            const eng::Vec2 got = play.Align(piece);
            ASSERT_TRUE(got.exactEqual(expected))
                << "trial " << trial << ": piece " << held << " found (" << got.x << ", " << got.y
                << ") instead of (" << expected.x << ", " << expected.y << ")";
            (expected.exactEqual({}) ? refused : found) += 1;
        }
    }
    EXPECT_GT(found, 50);
    EXPECT_GT(refused, 50);
}

// Shapes on the tangram lattice at the game's scale touching along edges and at corners, and
// apart: the separation test calls them apart, and Clipper's intersection of them is empty.
// Their common area, worked out directly, is Clipper's.
TEST(SnapSearch, ConvexShapesThatShareNoInnerPointMeetInNothing) {
    const ClipperLib::cInt u = 1000000;
    auto tri = [](ClipperLib::cInt x, ClipperLib::cInt y, ClipperLib::cInt s) {
        return ClipperLib::Path{{x, y}, {x + s, y}, {x, y + s}};
    };
    auto square = [](ClipperLib::cInt x, ClipperLib::cInt y, ClipperLib::cInt s) {
        return ClipperLib::Path{{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}};
    };
    struct Case {
        std::string what;
        ClipperLib::Path a, b;
        bool apart;
    };
    const std::vector<Case> cases = {
        {"squares side by side", square(0, 0, u), square(u, 0, u), true},
        {"squares corner to corner", square(0, 0, u), square(u, u, u), true},
        {"a triangle on a square's top", square(0, 0, 2 * u), tri(0, 2 * u, u), true},
        {"triangles across their long side", tri(0, 0, u), {{u, 0}, {u, u}, {0, u}}, true},
        {"half an edge shared", square(0, 0, 2 * u), square(u, 2 * u, 2 * u), true},
        {"far apart", tri(0, 0, u), tri(5 * u, 5 * u, u), true},
        {"overlapping by a unit", square(0, 0, u), square(u - 1, 0, u), false},
        {"one inside the other", square(0, 0, 4 * u), tri(u, u, u), false},
        {"the same square", square(0, 0, u), square(0, 0, u), false},
        {"a square turned the other way",
         square(0, 0, 2 * u),
         {{u, u}, {u, 3 * u}, {3 * u, 3 * u}, {3 * u, u}},
         false},
        {"crossing",
         {{0, 0}, {4 * u, 0}, {4 * u, u}, {0, u}},
         {{u, -u}, {2 * u, -u}, {2 * u, 3 * u}, {u, 3 * u}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ConvexSeparation::IsConvex(c.a));
        ASSERT_TRUE(ConvexSeparation::IsConvex(c.b));
        EXPECT_EQ(ConvexSeparation::Apart(c.a, c.b), c.apart);
        ClipperLib::Paths result;
        ASSERT_TRUE(Tools::ClipIntersection({c.a}, {c.b}, result));
        EXPECT_EQ(result.empty(), c.apart);
        const double clipper = clipperCommonArea(c.a, c.b);
        EXPECT_NEAR(ConvexSeparation::CommonArea(c.a, c.b), clipper, 1.0);
        EXPECT_NEAR(ConvexSeparation::CommonArea(c.b, c.a), clipper, 1.0);
    }
    EXPECT_FALSE(ConvexSeparation::IsConvex({{0, 0}, {2 * u, 0}, {u, u / 2}, {2 * u, u}, {0, u}}));
    EXPECT_FALSE(ConvexSeparation::IsConvex({{0, 0}, {u, 0}}));
}

// The pieces' shapes, turned by any angle, either way round, overlapping every which way: the
// common area worked out directly is Clipper's to within a hundred-thousandth of a unit square
// (the game's unit is a million; Clipper rounds the corners it makes to whole ones), a tenth
// of what the fit test counts as a close call.
TEST(SnapSearch, CommonAreaOfTurnedPiecesIsClippers) {
    const double u = 1000000;
    const std::vector<std::vector<std::pair<double, double>>> shapes = {
        {{0, 0}, {2, 0}, {0, 2}},          // a large triangle
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}},  // the square
        {{0, 0}, {1, 0}, {2, 1}, {1, 1}},  // the parallelogram
        {{0, 0}, {1, 0}, {1, 1}},          // a small triangle
    };
    std::mt19937 random(5);
    std::uniform_real_distribution<double> angle(0, 6.283185307179586), shift(-1, 1);
    auto place = [&](const std::vector<std::pair<double, double>>& shape, bool reversed) {
        const double a = angle(random), dx = shift(random), dy = shift(random);
        ClipperLib::Path path;
        for (const auto& [x, y] : shape)
            path.push_back({static_cast<ClipperLib::cInt>(
                                std::llround((x * std::cos(a) - y * std::sin(a) + dx) * u)),
                            static_cast<ClipperLib::cInt>(
                                std::llround((x * std::sin(a) + y * std::cos(a) + dy) * u))});
        if (reversed) std::reverse(path.begin(), path.end());
        return path;
    };
    int overlapping = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        const ClipperLib::Path a = place(shapes[static_cast<size_t>(trial) % 4], trial % 2 == 0);
        const ClipperLib::Path b =
            place(shapes[static_cast<size_t>(trial / 4) % 4], trial % 3 == 0);
        const double clipper = clipperCommonArea(a, b);
        if (clipper > 0) ++overlapping;
        ASSERT_NEAR(ConvexSeparation::CommonArea(a, b) / (u * u), clipper / (u * u), 1e-5)
            << "trial " << trial;
    }
    EXPECT_GT(overlapping, 500);
}

}  // namespace
