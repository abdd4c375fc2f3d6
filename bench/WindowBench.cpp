// The game's real window path (SDL window backend, software renderer, present included): one
// frame while a finger drags a piece of a 14-piece puzzle, one frame with nothing moving, both
// at the default window size and at the reference canvas size; and the processor time the
// paced loop takes over three seconds at rest on each screen, with the resident memory.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "WindowSession.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "host/DesktopHost.h"
#include "puzzle/GamePlay.h"
#include "puzzle/Tangram.h"
#include "screens/GamePanel.h"
#include "screens/UIManager.h"

namespace {

using benchsupport::WindowSession;

// The Master pack's last puzzle: 14 pieces, the largest the game has.
std::unique_ptr<WindowSession> puzzleWindow(benchmark::State& state) {
    WindowSession::Options o;
    o.width = static_cast<int>(state.range(0));
    o.height = static_cast<int>(state.range(1));
    o.prefs = WindowSession::returningPlayer();
    auto s = std::make_unique<WindowSession>(o);
    if (!s->ok() || !s->openPuzzle(ModeType::Master, 5, 100)) {
        state.SkipWithError("the puzzle could not be opened in a window");
        return nullptr;
    }
    state.SetLabel(s->driver());
    return s;
}

GamePlay* play() {
    auto* g = dynamic_cast<GamePanel*>(UIManager::Instance().TryGetPanel(UIPanelType::Game));
    return g ? g->Play() : nullptr;
}

void BM_WindowDragFrame(benchmark::State& state) {
    auto s = puzzleWindow(state);
    if (!s) return;
    Tangram* piece = play()->PieceAt(0);
    eng::Vec2 grab = eng::Camera::main()->worldToScreenPoint({piece->Position2D(), 0}).xy();
    eng::Input& in = eng::Input::instance();
    in.touchDown(0, grab);
    s->frames(2);
    // Round a circle of a tenth of the window's width, a step of 9 degrees a frame.
    const float radius = static_cast<float>(state.range(0)) / 10;
    int k = 0;
    for (auto _ : state) {
        float a = static_cast<float>(++k) * 9 * eng::kDeg2Rad;
        in.touchMove(0, grab + eng::Vec2{std::cos(a) - 1, std::sin(a)} * radius);
        s->frames(1);
    }
    in.touchUp(0, grab);
    s->frames(1);
}
BENCHMARK(BM_WindowDragFrame)
    ->Args({450, 800})
    ->Args({750, 1334})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_WindowIdleFrame(benchmark::State& state) {
    auto s = puzzleWindow(state);
    if (!s) return;
    s->frames(30);
    for (auto _ : state) s->frames(1);
}
BENCHMARK(BM_WindowIdleFrame)
    ->Args({450, 800})
    ->Args({750, 1334})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

enum class Rest { Consent, Start, ModeSelect, LevelList, Puzzle };

bool reach(WindowSession& s, Rest screen) {
    if (screen == Rest::Consent)
        return s.runUntil([] {
            auto* host = dynamic_cast<eng::DesktopHost*>(&eng::HostBridge::current());
            const auto* d = host ? host->dialog() : nullptr;
            return d && d->kind == eng::DesktopHost::DialogKind::Policy;
        });
    if (!s.waitForScreen(UIPanelType::GameStart)) return false;
    if (screen == Rest::Start) return true;
    if (!s.tap("classic_Btn") || !s.waitForScreen(UIPanelType::ModeSelect)) return false;
    if (screen == Rest::ModeSelect) return true;
    if (!s.tap("5Lv/Easy/Lv1") || !s.waitForScreen(UIPanelType::Levels)) return false;
    if (screen == Rest::LevelList) return true;
    return s.tap("lvGroup/Lv2") && s.waitForScreen(UIPanelType::Game);
}

// Three seconds of the paced loop (180 frames) once the screen has settled: processor time of
// the whole process over wall time, and the resident memory (now and its peak so far).
void BM_WindowIdleCpu(benchmark::State& state) {
    const auto screen = static_cast<Rest>(state.range(0));
    WindowSession::Options o;
    o.display = true;
    if (screen != Rest::Consent) o.prefs = WindowSession::returningPlayer();
    WindowSession s(o);
    if (!s.ok() || !reach(s, screen)) {
        state.SkipWithError("the screen could not be reached");
        return;
    }
    state.SetLabel(s.driver());
    s.runPaced(90);  // slides and fills settle
    WindowSession::Usage u;
    for (auto _ : state) {
        u = s.runPaced(180);
        state.SetIterationTime(u.wallSeconds);
    }
    auto mem = benchsupport::ResidentMemory::read();
    state.counters["cpu_pct"] = 100 * u.cpuSeconds / u.wallSeconds;
    state.counters["rss_MB"] = static_cast<double>(mem.residentKb) / 1024;
    state.counters["peak_MB"] = static_cast<double>(mem.peakKb) / 1024;
}
BENCHMARK(BM_WindowIdleCpu)
    ->ArgName("screen")
    ->DenseRange(0, 4)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
