// Puzzle play on the classic seven-piece square (tests/puzzle/fixtures): the snap search for a
// piece resting just beside its target with the six others placed, the fit test of that piece,
// and one headless frame of the play area while a finger drags a piece, outline pass included.
// The snap search again on the largest shipped puzzle, Master 5-100 with 14 pieces.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "app/GameFacade.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/Folders.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/ImmediateDraw.h"
#include "puzzle/AutoPlayer.h"
#include "puzzle/GamePlay.h"
#include "puzzle/LevelFiles.h"
#include "puzzle/PlayArea.h"
#include "puzzle/Tangram.h"
#include "puzzle/TangramShadow.h"
#include "puzzle/Tools.h"
#include "support/ShippedPuzzle.h"
#include "support/Sim.h"

namespace {

// The build names the folder: the source file's own path may be given relative to the build
// folder (a compiler cache rewrites it so).
std::string fixture(const std::string& file) {
    return eng::readFile(std::string(PUZZLE_FIXTURE_DIR) + "/" + file).value_or("");
}

eng::Vec2 meanOf(const std::vector<eng::Vec3>& v) {
    eng::Vec2 c;
    for (auto& p : v) c += p.xy();
    return c / static_cast<float>(v.size());
}

// The seven-piece square laid out in the headless app, pieces 0..5 on their targets and the
// parallelogram under the finger, 0.2 beside its own.
struct SevenSquare {
    SevenSquare() {
        eng::Log::setEcho(false);
        testing_support::Sim::Options o;
        o.startAtBoot = false;
        sim = std::make_unique<testing_support::Sim>(o);
        GameFacade& f = *sim->facade();
        f.SetModeData(LevelFiles::ReadLevels(fixture("SevenSquare-Level.json"), "level"));
        f.SetOutlineData(LevelFiles::ReadOutlines(fixture("SevenSquare-Outline.json"), "outline"));
        f.mode = ModeType::Easy;
        f.level = 1;
        f.lv = 1;
        eng::GameObject& screen = sim->engine().createObject("GameScreen");
        play = BuildPlayArea(screen).gamePlay;
        play->areaTable =
            LevelFiles::ReadAreaError(fixture("Fixture-Area.json"), "Fixture-Area.json");
        play->SetLevelData();
        sim->frame();
        for (int i = 0; i < 7; ++i) {
            Tangram* t = play->PieceAt(i);
            TangramShadow* goal = play->TargetAt(i);
            t->SetPos(goal->Position2D() + meanOf(*goal->vertices) - meanOf(*t->vertices));
            t->scale = 1;
        }
        moving = play->PieceAt(6);
        moving->Move({0.18f, 0.12f});
        play->tangram = moving->gameObject().handle();
        sim->frame();
    }
    std::unique_ptr<testing_support::Sim> sim;
    GamePlay* play = nullptr;
    Tangram* moving = nullptr;
};

void BM_PuzzleAlignSevenSquare(benchmark::State& state) {
    SevenSquare s;
    eng::Vec2 o;
    for (auto _ : state) {
        o = s.play->Align(*s.moving);
        benchmark::DoNotOptimize(o);
    }
    if (o == eng::Vec2{}) state.SkipWithError("no snap found");
}
BENCHMARK(BM_PuzzleAlignSevenSquare)->Unit(benchmark::kMicrosecond);

// The worst case: a large triangle lies where the parallelogram belongs, so every candidate
// around the parallelogram's target is tried and refused.
void BM_PuzzleAlignSevenSquareNothingFits(benchmark::State& state) {
    SevenSquare s;
    s.play->PieceAt(1)->SetPos(s.play->tangramShadowPos[6]);
    eng::Vec2 o{1, 1};
    for (auto _ : state) {
        o = s.play->Align(*s.moving);
        benchmark::DoNotOptimize(o);
    }
    if (o != eng::Vec2{}) state.SkipWithError("a snap was found");
}
BENCHMARK(BM_PuzzleAlignSevenSquareNothingFits)->Unit(benchmark::kMicrosecond);

void BM_PuzzleFitTestSevenSquare(benchmark::State& state) {
    SevenSquare s;
    s.moving->Move({-0.18f, -0.12f});
    const auto subject =
        Tools::TangramMeshToPolygons({s.moving}, static_cast<float>(s.play->scale));
    bool fits = false;
    for (auto _ : state) {
        fits = s.play->CheckPreViewProcess(subject);
        benchmark::DoNotOptimize(fits);
    }
    if (!fits) state.SkipWithError("the placed piece does not fit");
}
BENCHMARK(BM_PuzzleFitTestSevenSquare)->Unit(benchmark::kMicrosecond);

// A drag over the silhouette: the finger moves every frame, so no snap search runs.
void BM_PuzzlePlayFrameSevenPieces(benchmark::State& state) {
    SevenSquare s;
    eng::Camera* cam = eng::Camera::main();
    eng::Vec2 at = s.moving->Position2D();
    auto screen = [&](eng::Vec2 w) { return cam->worldToScreenPoint({w, 0}).xy(); };
    eng::Input& in = eng::Input::instance();
    s.play->tangram.reset();
    in.touchDown(0, screen(at));
    s.sim->frame();
    int k = 0;
    for (auto _ : state) {
        at += eng::Vec2{(k++ % 2) ? 0.02f : -0.02f, 0};
        in.touchMove(0, screen(at));
        s.sim->frame();
        eng::ImmediateDraw::clear();
        eng::Engine::get().immediateDrawPass();
    }
    in.touchUp(0, screen(at));
    s.sim->frame();
}
BENCHMARK(BM_PuzzlePlayFrameSevenPieces)->Unit(benchmark::kMicrosecond);

// A shipped Master puzzle (Master 5-100 unless told) laid out in the headless app: every piece
// on its target but the held one, which rests just beside its own.
struct MasterFourteen {
    explicit MasterFourteen(int pack = 5, int puzzle = 100, int heldPiece = kHeld) {
        eng::Log::setEcho(false);
        testing_support::Sim::Options o;
        o.startAtBoot = false;
        sim = std::make_unique<testing_support::Sim>(o);
        sim->popAllScreens();
        if (!testing_support::SelectShippedPuzzle(*sim->facade(), ModeType::Master, pack, puzzle))
            return;
        eng::GameObject& screen = sim->engine().createObject("GameScreen");
        play = BuildPlayArea(screen).gamePlay;
        play->SetLevelData();
        sim->frame();
        AutoPlayer planner(*play, [this] { sim->frame(); });
        std::vector<bool> filled(static_cast<size_t>(play->PieceCount()), false);
        for (int i = 0; i < play->PieceCount(); ++i) {
            AutoPlayer::Plan plan = planner.PlanFor(i, filled);
            if (plan.target < 0 || plan.turns != 0) return;
            filled[static_cast<size_t>(plan.target)] = true;
            targets.push_back(plan.target);
        }
        if (heldPiece >= play->PieceCount()) return;
        for (int i = 0; i < play->PieceCount(); ++i) Place(i, targets[static_cast<size_t>(i)]);
        held = play->PieceAt(heldPiece);
        held->Move({0.18f, 0.12f});
        play->tangram = held->gameObject().handle();
        sim->frame();
    }
    void Place(int piece, int target) {
        Tangram* t = play->PieceAt(piece);
        t->scale = 1;
        t->SetPos(AutoPlayer::PlacedOrigin(*t, *play->TargetAt(target)));
    }
    bool ok() const {
        return play && held && static_cast<int>(targets.size()) == play->PieceCount();
    }

    static constexpr int kHeld = 0;
    std::unique_ptr<testing_support::Sim> sim;
    GamePlay* play = nullptr;
    Tangram* held = nullptr;
    std::vector<int> targets;  // of each piece
};

void BM_PuzzleAlignFourteenPieces(benchmark::State& state) {
    MasterFourteen s;
    if (!s.ok()) {
        state.SkipWithError("Master 5-100 could not be laid out");
        return;
    }
    eng::Vec2 o;
    for (auto _ : state) {
        o = s.play->Align(*s.held);
        benchmark::DoNotOptimize(o);
    }
    if (o == eng::Vec2{}) state.SkipWithError("no snap found");
    state.counters["pieces"] = s.play->PieceCount();
}
BENCHMARK(BM_PuzzleAlignFourteenPieces)->Unit(benchmark::kMicrosecond);

// The worst case on 14 pieces: another piece of another shape lies on the held piece's target,
// so every candidate is tried and refused.
void BM_PuzzleAlignFourteenPiecesNothingFits(benchmark::State& state) {
    MasterFourteen s;
    if (!s.ok()) {
        state.SkipWithError("Master 5-100 could not be laid out");
        return;
    }
    const int target = s.targets[MasterFourteen::kHeld];
    int blocker = -1;
    for (int i = 1; i < s.play->PieceCount() && blocker < 0; ++i) {
        s.Place(i, target);
        if (s.play->Align(*s.held) == eng::Vec2{})
            blocker = i;
        else
            s.Place(i, s.targets[static_cast<size_t>(i)]);
    }
    if (blocker < 0) {
        state.SkipWithError("no piece blocks every snap");
        return;
    }
    eng::Vec2 o{1, 1};
    for (auto _ : state) {
        o = s.play->Align(*s.held);
        benchmark::DoNotOptimize(o);
    }
    if (o != eng::Vec2{}) state.SkipWithError("a snap was found");
    state.counters["blocker"] = blocker;
}
BENCHMARK(BM_PuzzleAlignFourteenPiecesNothingFits)->Unit(benchmark::kMicrosecond);

// The slowest refused search in a whole Master pack: in every puzzle, every piece held beside its
// target with each other piece in turn lying on that target; the case whose search takes
// longest (the least of three calls) is the one measured. Choosing takes about 20 s a pack.
void BM_PuzzleAlignSlowestInMasterPack(benchmark::State& state) {
    const int pack = static_cast<int>(state.range(0));
    struct Case {
        int puzzle = -1, held = -1, blocker = -1;
        double seconds = 0;
    } slowest;
    using Clock = std::chrono::steady_clock;
    for (int puzzle = 1; puzzle <= 100; ++puzzle) {
        MasterFourteen s(pack, puzzle);
        if (!s.ok()) continue;
        const int n = s.play->PieceCount();
        for (int held = 0; held < n; ++held) {
            Tangram* piece = s.play->PieceAt(held);
            s.play->tangram = piece->gameObject().handle();
            const int target = s.targets[static_cast<size_t>(held)];
            for (int blocker = 0; blocker < n; ++blocker) {
                if (blocker == held) continue;
                s.Place(held, target);
                piece->Move({0.18f, 0.12f});
                s.Place(blocker, target);
                double least = 1;
                eng::Vec2 o;
                for (int k = 0; k < 3; ++k) {
                    const Clock::time_point start = Clock::now();
                    o = s.play->Align(*piece);
                    least = std::min(least,
                                     std::chrono::duration<double>(Clock::now() - start).count());
                }
                if (o == eng::Vec2{} && least > slowest.seconds)
                    slowest = {puzzle, held, blocker, least};
                s.Place(blocker, s.targets[static_cast<size_t>(blocker)]);
            }
            s.Place(held, target);
        }
    }
    if (slowest.puzzle < 0) {
        state.SkipWithError("no refused search in the pack");
        return;
    }
    MasterFourteen s(pack, slowest.puzzle, slowest.held);
    s.Place(slowest.blocker, s.targets[static_cast<size_t>(slowest.held)]);
    eng::Vec2 o{1, 1};
    for (auto _ : state) {
        o = s.play->Align(*s.held);
        benchmark::DoNotOptimize(o);
    }
    if (o != eng::Vec2{}) state.SkipWithError("a snap was found");
    state.counters["puzzle"] = slowest.puzzle;
    state.counters["held"] = slowest.held;
    state.counters["blocker"] = slowest.blocker;
}
BENCHMARK(BM_PuzzleAlignSlowestInMasterPack)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
