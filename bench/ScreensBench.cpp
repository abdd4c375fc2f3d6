// The selection screens in the headless game: the level list's entry (the switch and its first
// frame, with the rows in view filled and their coloured pictures read from disk), one frame of
// the list at rest, and the mode screen's redraw of its marks (500 progress reads and the
// unlock check).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/GameFacade.h"
#include "content/ImgLoador.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/ui/Fonts.h"
#include "puzzle/LevelFiles.h"
#include "puzzle/Tools.h"
#include "screens/LevelsPanel.h"
#include "screens/ModelSelectPanel.h"
#include "screens/UIManager.h"
#include "storage/PlayerFabsDefine.h"
#include "support/Sim.h"

namespace {

constexpr int kPassed = 30;

// The game on the mode screen of a pack with 30 puzzles passed (their pictures saved), the
// level list made once, and the loader's table full.
struct SelectionScene {
    std::unique_ptr<testing_support::Sim> sim;

    SelectionScene() {
        testing_support::Sim::Options o;
        o.startAtBoot = false;
        sim = std::make_unique<testing_support::Sim>(o);
        for (int lv = 1; lv <= kPassed + 1; ++lv) PlayerFabsDefine::SetLvKey("Easy", 2, lv, 0);
        for (int lv = 1; lv <= kPassed; ++lv) PlayerFabsDefine::SetLvKey("Easy", 2, lv, 1);
        WaitForLoader();
        ImgLoador& loader = *ImgLoador::Instance();
        const std::string file = LevelFiles::LevelFileName(ModeType::Easy, 2);
        auto levels = LevelFiles::ReadLevels(loader.LoadJsonFromABs(ModeType::Easy, file), file);
        for (int lv = 1; lv <= kPassed; ++lv) {
            const Level& l = levels[static_cast<size_t>(lv - 1)];
            loader.CreateColorThumbnaill(l.tangrams,
                                         Tools::GetColorSet(static_cast<int>(l.tangrams.size())),
                                         ModeType::Easy, 2, lv);
        }
        sim->popAllScreens();
        GameFacade& f = *sim->facade();
        f.mode = ModeType::Easy;
        f.level = 2;
        f.PushPanel(UIPanelType::ModeSelect);
        WaitForLoader();
        sim->frames(40);
    }
    void WaitForLoader() {
        sim->runUntil(
            [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return ImgLoador::Instance()->LoadingRoutines() == 0;
            },
            5000);
    }
    // Back to the mode screen without entering it again (which would reload its thumbnails).
    void Back() {
        UIManager& ui = sim->ui();
        ui.PopPanel();
        ui.AddPanel(*ui.GetPanel(UIPanelType::ModeSelect));
        // Let the background fill of the last entry end.
        sim->frames(25);
    }
};

void LevelListEntry(benchmark::State& state, bool draw) {
    std::shared_ptr<eng::SdlTextRasterizer> font;
    if (draw) {
        font = std::make_shared<eng::SdlTextRasterizer>();
        eng::ui::Fonts::setRasterizer(font);
    }
    {
        SelectionScene scene;
        auto renderer = draw ? eng::HeadlessRenderer::create(750, 1334) : nullptr;
        if (renderer) renderer->render();
        GameFacade& f = *scene.sim->facade();
        for (auto _ : state) {
            f.SwitchPanel(UIPanelType::Levels);
            scene.sim->frame();
            if (renderer) renderer->render();
            state.PauseTiming();
            scene.Back();
            state.ResumeTiming();
        }
        renderer.reset();
    }
    if (draw) eng::ui::Fonts::setRasterizer(nullptr);
}

void BM_LevelListEntry(benchmark::State& state) { LevelListEntry(state, false); }
BENCHMARK(BM_LevelListEntry)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_LevelListEntryDrawn(benchmark::State& state) { LevelListEntry(state, true); }
BENCHMARK(BM_LevelListEntryDrawn)->Unit(benchmark::kMillisecond)->Iterations(40);

// One engine frame of the level list at rest, not drawn: what a loop asleep at rest still
// steps for every frame it slept through (the controls' looks, the grid, the scroll view).
void BM_LevelListRestFrame(benchmark::State& state) {
    SelectionScene scene;
    scene.sim->facade()->SwitchPanel(UIPanelType::Levels);
    scene.sim->frames(120);
    for (auto _ : state) scene.sim->frame();
}
BENCHMARK(BM_LevelListRestFrame)->Unit(benchmark::kMicrosecond);

void BM_ModeScreenRefresh(benchmark::State& state) {
    SelectionScene scene;
    auto& modes =
        dynamic_cast<ModelSelectPanel&>(*scene.sim->ui().GetPanel(UIPanelType::ModeSelect));
    for (auto _ : state) modes.RefreshData();
}
BENCHMARK(BM_ModeScreenRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
