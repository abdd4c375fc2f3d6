// The level complete screen in the headless game: its entry over a solved puzzle (the pass's
// bookkeeping, with 3000 progress reads for the counts, the events and the first frame of its
// slides), with 1000 classic puzzles passed.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameFacade.h"
#include "screens/UIManager.h"
#include "storage/PlayerFabsDefine.h"
#include "support/Sim.h"

namespace {

void BM_GameOverEntry(benchmark::State& state) {
    testing_support::Sim::Options o;
    o.startAtBoot = false;
    testing_support::Sim sim(o);
    for (int pack = 1; pack <= kPacksPerMode; ++pack)
        for (const char* mode : {"Easy", "Medium"})
            for (int lv = 1; lv <= kPuzzlesPerPack; ++lv)
                PlayerFabsDefine::SetLvKey(mode, pack, lv, 1);
    sim.popAllScreens();
    GameFacade& f = *sim.facade();
    f.mode = ModeType::Medium;
    f.level = 3;
    f.lv = 40;
    f.isPassNewLv = true;
    UIManager& ui = sim.ui();
    ui.PushPanel(UIPanelType::GameOver);  // made once, as in play
    ui.PopPanel();
    for (auto _ : state) {
        ui.PushPanel(UIPanelType::GameOver);
        sim.frame();
        state.PauseTiming();
        ui.PopPanel();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameOverEntry)->Unit(benchmark::kMicrosecond);

}  // namespace
