// The game screen in the headless game on the real content: entering a puzzle (the screen
// pushed and its first frame: the last puzzle cleared, the new one laid out with its
// silhouette decoration and tolerances, one preview per piece, the labels) for a small and a
// large puzzle, and one frame of the guided tutorial with its hand moving.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameFacade.h"
#include "puzzle/GamePlay.h"
#include "screens/GamePanel.h"
#include "screens/UIManager.h"
#include "support/ShippedPuzzle.h"
#include "support/Sim.h"
#include "tutorial/GameGuide.h"

namespace {

struct GameScene {
    std::unique_ptr<testing_support::Sim> sim;

    GameScene(ModeType mode, int level, int lv) {
        testing_support::Sim::Options o;
        o.startAtBoot = false;
        sim = std::make_unique<testing_support::Sim>(o);
        sim->popAllScreens();
        testing_support::SelectShippedPuzzle(*sim->facade(), mode, level, lv);
    }
    GamePanel& Game() { return *dynamic_cast<GamePanel*>(sim->ui().GetPanel(UIPanelType::Game)); }
};

void BM_GameScreenEntry(benchmark::State& state) {
    GameScene scene(static_cast<ModeType>(state.range(0)), static_cast<int>(state.range(1)),
                    static_cast<int>(state.range(2)));
    UIManager& ui = scene.sim->ui();
    for (auto _ : state) {
        ui.PushPanel(UIPanelType::Game);
        scene.sim->frame();
        state.PauseTiming();
        ui.PopPanel();
        scene.sim->frame();
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(scene.Game().Play()->lv.tangrams.size());
}
BENCHMARK(BM_GameScreenEntry)
    ->Args({static_cast<int>(ModeType::Easy), 1, 3})
    ->Args({static_cast<int>(ModeType::Master), 5, 100})
    ->Unit(benchmark::kMillisecond);

void BM_GuidedTutorialFrame(benchmark::State& state) {
    GameScene scene(ModeType::Easy, 1, 1);
    scene.sim->ui().PushPanel(UIPanelType::Game);
    scene.sim->seconds(1.5f);
    for (auto _ : state) scene.sim->frame();
    state.counters["hand"] = scene.Game().Guide()->Hand() ? 1 : 0;
}
BENCHMARK(BM_GuidedTutorialFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
