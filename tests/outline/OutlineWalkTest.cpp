// The solved-outline walk, end to end in the headless game: walkers leave a start vertex,
// split at forks, meet and stop with stars, consume the graph, light the figure up and hand
// the game screen over to the level complete screen exactly once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameFacade.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SphereTrigger.h"
#include "engine/core/Time.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/LineRenderer.h"
#include "outline/OutlineMaps.h"
#include "outline/OutlineTemplates.h"
#include "outline/OutlineWalker.h"
#include "outline/OutlineWalkerMng.h"
#include "screens/BasePanel.h"
#include "screens/UIManager.h"
#include "storage/JsonTools.h"
#include "support/Sim.h"
#include "tutorial/StarAction.h"

using outline_test::GraphMap;
using outline_test::LoopMap;
using testing_support::Sim;

namespace {

constexpr float kDepth = 86;  // the puzzle controller pushes the manager back this far

// What the game screen hears from the walk, with the game time of each call.
struct HandOff {
    std::vector<double> adjust;  // AdjustShadowLine
    std::vector<double> over;    // WalkerOver
};

class RecordingGamePanel : public BasePanel {
public:
    explicit RecordingGamePanel(HandOff* h) : BasePanel(UIPanelType::Game), h_(h) {}
    void awake() override {
        registerMethod("AdjustShadowLine", [this] { h_->adjust.push_back(eng::Time::time()); });
        registerMethod("WalkerOver", [this] { h_->over.push_back(eng::Time::time()); });
    }

private:
    HandOff* h_;
};

// Seeds the one random source so that a map of `count` vertices starts at `index`.
void SeedStartAt(int count, int index) {
    for (uint32_t s = 1; s < 1000; ++s) {
        eng::Random::seed(s);
        if (eng::Random::range(0, count) == index) {
            eng::Random::seed(s);
            return;
        }
    }
    FAIL() << "no seed starts at " << index;
}

class OutlineWalkTest : public ::testing::Test {
protected:
    OutlineWalkTest() {
        OutlineTemplates::Register(sim.engine());
        sim.engine().registerTemplate(
            sim.ui().PanelPaths().at(UIPanelType::Game),
            [this](eng::GameObject& root) { root.addComponent<RecordingGamePanel>(&handOff); });
        sim.facade()->SetMute(false);
        audio = std::make_shared<eng::NullAudioBackend>();
        eng::Audio::setBackend(audio);
    }

    // What the puzzle controller does when the puzzle is solved.
    OutlineWalkerMng& StartWalk(std::vector<Map>& maps) {
        sim.facade()->SetBloom(sim.facade()->bloomNomarl);
        eng::GameObject* o = sim.engine().instantiate(OutlineTemplates::kWalkerMng);
        EXPECT_NE(o, nullptr);
        o->transform().localPosition.z += kDepth;
        auto& mng = *o->getComponent<OutlineWalkerMng>();
        mng.SetMaps(maps);
        return mng;
    }
    bool RunToHandOff(int maxFrames = 600) {
        return sim.runUntil([&] { return !handOff.over.empty(); }, maxFrames);
    }
    std::vector<StarAction*> Stars() { return sim.engine().findObjectsOfType<StarAction>(); }
    eng::BloomEffect& Bloom() {
        return *sim.engine().findWithTag("PPV")->getComponent<eng::BloomEffect>();
    }
    static bool Consumed(const std::vector<Map>& maps) {
        for (const Map& m : maps)
            if (!m.Segs.empty()) return false;
        return true;
    }
    static bool Near(eng::Vec2 a, eng::Vec2 b, float tolerance = 0.2f) {
        return eng::Vec2::distance(a, b) < tolerance;
    }
    static std::vector<OutlineWalker*> Moving(const OutlineWalkerMng& mng) {
        std::vector<OutlineWalker*> out;
        for (auto* w : mng.Walkers())
            if (!w->IsMarker()) out.push_back(w);
        return out;
    }
    // The walk is over: lit up, handed off once half a second after the screen's lines were
    // switched, and nothing more happens later.
    void ExpectEndedOnce(const OutlineWalkerMng& mng) {
        ASSERT_TRUE(mng.IsGameOver());
        EXPECT_FLOAT_EQ(Bloom().intensity, sim.facade()->bloomBright);
        EXPECT_TRUE(Bloom().active);
        ASSERT_EQ(handOff.adjust.size(), 1u);
        ASSERT_EQ(handOff.over.size(), 1u);
        EXPECT_NEAR(handOff.over[0] - handOff.adjust[0], 0.5, 1.5 / 60);
        size_t walkers = mng.Walkers().size();
        sim.seconds(3);
        EXPECT_EQ(handOff.adjust.size(), 1u);
        EXPECT_EQ(handOff.over.size(), 1u);
        EXPECT_EQ(mng.Walkers().size(), walkers);
    }

    Sim sim{Sim::Options{false}};
    HandOff handOff;
    std::shared_ptr<eng::NullAudioBackend> audio;
};

TEST_F(OutlineWalkTest, SquareWalkersConvergeOnTheOppositeCorner) {
    std::vector<Map> maps = {LoopMap(outline_test::Square(2))};
    SeedStartAt(4, 0);
    eng::LogCapture log;
    OutlineWalkerMng& mng = StartWalk(maps);

    // Two walkers leave the start in opposite directions, each with a marker.
    auto walkers = mng.Walkers();
    ASSERT_EQ(walkers.size(), 4u);
    EXPECT_FALSE(walkers[0]->IsMarker());
    EXPECT_TRUE(walkers[1]->IsMarker());
    EXPECT_FALSE(walkers[2]->IsMarker());
    EXPECT_TRUE(walkers[3]->IsMarker());
    EXPECT_EQ(walkers[0]->des.ID, 1);
    EXPECT_EQ(walkers[2]->des.ID, 3);
    EXPECT_EQ(walkers[0]->transform().position(), (eng::Vec3{0, 0, kDepth}));

    sim.runUntil([&] { return mng.IsGameOver(); }, 300);
    ASSERT_TRUE(mng.IsGameOver());
    EXPECT_TRUE(log.contains(" Crash "));
    EXPECT_TRUE(Consumed(maps));
    // The meeting itself ends the walk, before either walker reaches the corner.
    EXPECT_FALSE(Near(walkers[0]->transform().position().xy(), {2, 2}, 0.01f));
    EXPECT_FALSE(Near(walkers[2]->transform().position().xy(), {2, 2}, 0.01f));
    // One star where they met, near (2, 2); the second walker stops without one.
    auto stars = Stars();
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_TRUE(Near(stars[0]->transform().position().xy(), {2, 2}));
    EXPECT_EQ(stars[0]->transform().position().z, 0);
    for (auto* w : mng.Walkers()) EXPECT_TRUE(w->over) << w->gameObject().name;

    ASSERT_TRUE(RunToHandOff());
    ExpectEndedOnce(mng);
    EXPECT_EQ(audio->played(),
              (std::vector<eng::NullAudioBackend::PlayedSound>{{"Sounds/walk line", 1}}));
    // Each walker finished its last move: its trail runs start, side corner, meeting corner.
    using Trail = std::vector<eng::Vec3>;
    EXPECT_EQ(walkers[0]->LineVerts(), (Trail{{0, 0, kDepth}, {2, 0, kDepth}, {2, 2, kDepth}}));
    EXPECT_EQ(walkers[2]->LineVerts(), (Trail{{0, 0, kDepth}, {0, 2, kDepth}, {2, 2, kDepth}}));
    EXPECT_EQ(walkers[0]->lr->positions, walkers[0]->LineVerts());
    EXPECT_EQ(walkers[0]->lr->gameObject().layer, 12);
    EXPECT_EQ(&walkers[0]->lr->transform().parent()->gameObject(), &mng.gameObject());
    EXPECT_TRUE(Stars().empty());  // each star is gone after its second
}

TEST_F(OutlineWalkTest, TriangleWalkersMeetHeadOnOnTheLastSide) {
    std::vector<Map> maps = {LoopMap({{0, 0}, {2, 0}, {1, 1.7320508f}})};
    SeedStartAt(3, 0);
    OutlineWalkerMng& mng = StartWalk(maps);
    auto moving = Moving(mng);
    ASSERT_EQ(moving.size(), 2u);

    sim.runUntil([&] { return mng.IsGameOver(); }, 300);
    ASSERT_TRUE(mng.IsGameOver());
    EXPECT_TRUE(Consumed(maps));
    for (auto* w : moving) EXPECT_TRUE(w->tweener.isActive()) << "the meeting ends the walk";
    // They met in the middle of the side from (2, 0) to the apex; one star only.
    auto stars = Stars();
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_TRUE(Near(stars[0]->transform().position().xy(), {1.5f, 0.866f}));
    EXPECT_EQ(mng.Walkers().size(), 4u);
    for (auto* w : moving) EXPECT_FALSE(w->SphereOn());

    ASSERT_TRUE(RunToHandOff());
    ExpectEndedOnce(mng);
}

TEST_F(OutlineWalkTest, StartMarkersStayPutAndNeverMeet) {
    std::vector<Map> maps = {LoopMap(outline_test::Square(2))};
    SeedStartAt(4, 2);
    OutlineWalkerMng& mng = StartWalk(maps);
    ASSERT_TRUE(RunToHandOff());
    int markers = 0;
    for (auto* w : mng.Walkers()) {
        if (!w->IsMarker()) continue;
        ++markers;
        EXPECT_TRUE(w->over);
        EXPECT_FALSE(w->SphereOn());
        EXPECT_TRUE(w->LineVerts().empty());
        EXPECT_EQ(w->transform().position(), (eng::Vec3{2, 2, kDepth}));
        EXPECT_EQ(w->transform().localScale, (eng::Vec3{0.17f, 0.17f, 1}));
        EXPECT_EQ(w->gameObject().name.rfind("copy", 0), 0u) << w->gameObject().name;
    }
    EXPECT_EQ(markers, 2);
}

TEST_F(OutlineWalkTest, ForkSplitsTheWalkerAndTheLastArrivalEndsTheWalk) {
    // 0 -> 1, then 1 forks: on to 2 by a segment starting there, to 3 by one ending there.
    std::vector<Map> maps = {GraphMap({{0, 0}, {1, 0}, {2, 1}, {2, -1}}, {{0, 1}, {3, 1}, {1, 2}})};
    SeedStartAt(4, 0);
    OutlineWalkerMng& mng = StartWalk(maps);
    ASSERT_EQ(mng.Walkers().size(), 2u);
    OutlineWalker* first = mng.Walkers()[0];

    sim.runUntil([&] { return mng.Walkers().size() == 3; }, 120);
    ASSERT_EQ(mng.Walkers().size(), 3u);
    OutlineWalker* split = mng.Walkers()[2];
    // The first segment starting at the fork goes to the walker that arrived.
    EXPECT_EQ(first->src.ID, 1);
    EXPECT_EQ(first->des.ID, 2);
    EXPECT_EQ(split->src.ID, 1);
    EXPECT_EQ(split->des.ID, 3);
    EXPECT_EQ(split->transform().position(), (eng::Vec3{1, 0, kDepth}));
    EXPECT_EQ(split->transform().parent(), &mng.transform());
    EXPECT_FALSE(mng.IsGameOver());

    ASSERT_TRUE(RunToHandOff());
    EXPECT_TRUE(Consumed(maps));
    EXPECT_TRUE(maps[0].verts.empty());  // a vertex goes with its last segment
    // Both stopped at their ends with a star (the stars were still alive at the hand-off).
    EXPECT_TRUE(Near(first->transform().position().xy(), {2, 1}, 1e-3f));
    EXPECT_TRUE(Near(split->transform().position().xy(), {2, -1}, 1e-3f));
    ExpectEndedOnce(mng);
}

TEST_F(OutlineWalkTest, WalkerStopsWhereItsOnlyWayOnIsTaken) {
    // Two segments from 0 to 1: both walkers travel together, the first to arrive goes on.
    std::vector<Map> maps = {GraphMap({{0, 0}, {1, 0}, {2, 0}}, {{0, 1}, {0, 1}, {1, 2}})};
    SeedStartAt(3, 0);
    OutlineWalkerMng& mng = StartWalk(maps);
    auto moving = Moving(mng);
    ASSERT_EQ(moving.size(), 2u);

    sim.runUntil([&] { return moving[1]->over; }, 120);
    ASSERT_TRUE(moving[1]->over);
    EXPECT_FALSE(moving[0]->over);
    auto stars = Stars();
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_TRUE(Near(stars[0]->transform().position().xy(), {1, 0}, 1e-3f));
    EXPECT_FALSE(mng.IsGameOver());

    ASSERT_TRUE(RunToHandOff());
    EXPECT_TRUE(Consumed(maps));
    ExpectEndedOnce(mng);
}

TEST_F(OutlineWalkTest, SquareWithDiagonalSplitsMeetsTwiceAndEndsOnce) {
    // A square with the diagonal 0-2; the walk starts at corner 1.
    std::vector<Map> maps = {
        GraphMap(outline_test::Square(2), {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}})};
    SeedStartAt(4, 1);
    eng::LogCapture log;
    OutlineWalkerMng& mng = StartWalk(maps);
    ASSERT_TRUE(RunToHandOff());
    EXPECT_TRUE(Consumed(maps));
    // Both corners 0 and 2 split their arriving walker; the diagonal's pair meets head-on and
    // the two on the far sides converge on corner 3.
    EXPECT_EQ(Moving(mng).size(), 4u);
    EXPECT_EQ(log.count(" Crash "), 2);
    ExpectEndedOnce(mng);
}

TEST_F(OutlineWalkTest, EveryClosedOutlineGetsItsOwnWalkers) {
    std::vector<Map> maps = {LoopMap(outline_test::Square(2)),
                             LoopMap({{5, 0}, {7, 0}, {6, 1.7320508f}})};
    eng::Random::seed(7);
    OutlineWalkerMng& mng = StartWalk(maps);
    auto moving = Moving(mng);
    ASSERT_EQ(moving.size(), 4u);
    EXPECT_EQ(moving[0]->src.map, 0);
    EXPECT_EQ(moving[2]->src.map, 1);
    ASSERT_TRUE(RunToHandOff());
    EXPECT_TRUE(Consumed(maps));
    ExpectEndedOnce(mng);
}

TEST_F(OutlineWalkTest, RetryWalksAFreshCopyAndLeavesTheLoadedRecordIntact) {
    Outline loaded;
    loaded.outlines = {LoopMap(outline_test::RegularPolygon(6, 2))};
    sim.facade()->SetOutlineData({loaded});
    const Outline& kept = sim.facade()->GetOutlineData()[0];
    Outline working = JsonTools::DeepClone(kept);

    OutlineWalkerMng* mng = &StartWalk(working.outlines);
    ASSERT_TRUE(RunToHandOff());
    EXPECT_TRUE(Consumed(working.outlines));
    EXPECT_EQ(kept, loaded);
    size_t firstWalkers = mng->Walkers().size();

    // Retry after the end: the controller copies the record again and replaces the manager.
    working = JsonTools::DeepClone(kept);
    sim.engine().destroy(mng->gameObject());
    mng = &StartWalk(working.outlines);
    ASSERT_TRUE(sim.runUntil([&] { return handOff.over.size() == 2; }, 600));
    EXPECT_EQ(mng->Walkers().size(), firstWalkers);
    EXPECT_TRUE(Consumed(working.outlines));
    EXPECT_EQ(kept, loaded);
}

TEST_F(OutlineWalkTest, RetryDuringTheWalkDropsTheOldWalkWithoutAHandOff) {
    struct Case {
        const char* name;
        int framesBeforeRetry;  // into the first walk
    };
    // Mid-way along the first sides, and while the finished walk waits to hand off.
    const Case cases[] = {{"walking", 12}, {"waiting to hand off", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handOff = {};
        Outline loaded;
        loaded.outlines = {LoopMap(outline_test::Square(2))};
        Outline working = JsonTools::DeepClone(loaded);
        OutlineWalkerMng* mng = &StartWalk(working.outlines);
        if (c.framesBeforeRetry >= 0)
            sim.frames(c.framesBeforeRetry);
        else
            sim.runUntil([&] { return mng->IsGameOver(); }, 300);
        ASSERT_TRUE(handOff.over.empty());

        working = JsonTools::DeepClone(loaded);
        sim.engine().destroy(mng->gameObject());
        handOff = {};  // the old walk may have switched the lines already, but never hands off
        mng = &StartWalk(working.outlines);
        ASSERT_TRUE(RunToHandOff());
        ExpectEndedOnce(*mng);
        EXPECT_TRUE(Consumed(working.outlines));
        sim.engine().destroy(mng->gameObject());
        sim.frame();
        EXPECT_TRUE(sim.engine().findObjectsOfType<OutlineWalker>().empty());
    }
}

TEST_F(OutlineWalkTest, OutlinesWithNothingToWalkStillHandOffOnce) {
    struct Case {
        const char* name;
        std::vector<Map> maps;
        const char* logged;
    };
    Map dangling = LoopMap(outline_test::Square(2));
    dangling.Segs[0].endVertID = 9;  // names a vertex the file does not have
    dangling.Segs.resize(1);
    const Case cases[] = {
        {"no outline", {}, ""},
        {"an empty map", {Map{}}, ""},
        {"vertices only", {GraphMap(outline_test::Square(1), {})}, ""},
        {"a segment to a missing vertex", {dangling}, "which the outline does not have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handOff = {};
        eng::LogCapture log;
        std::vector<Map> maps = c.maps;
        SeedStartAt(4, 0);
        OutlineWalkerMng& mng = StartWalk(maps);
        ASSERT_TRUE(RunToHandOff(120));
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
        EXPECT_TRUE(Moving(mng).empty());
        ExpectEndedOnce(mng);
        sim.engine().destroy(mng.gameObject());
        sim.frame();
    }
}

}  // namespace
