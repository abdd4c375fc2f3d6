/*
 * Runs the real game in an SDL window for the benchmarks, as a player with chosen preferences
 * would meet it. The constructor sets up a temporary data folder, opens the app, installs the host
 * and the font, and loads the launch scene. From there frames() and runUntil() step the app by
 * hand, and the taps, screen waits and puzzle opening are built on them, while runPaced() hands
 * over to the app's own loop and measures it. The app is kept only if its window opened, and the
 * stepping methods use it unchecked. Sessions share process-wide instances, so only one may live
 * at a time.
 */
#include "WindowSession.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "app/GameFacade.h"
#include "app/GameScenes.h"
#include "config/Policy.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/frame/FrameRenderer.h"
#include "engine/input/Input.h"
#include "engine/io/Folders.h"
#include "engine/io/PrefStore.h"
#include "engine/platform/sdl/SdlApp.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "host/DesktopHost.h"
#include "puzzle/GamePlay.h"
#include "screens/GamePanel.h"
#include "screens/UIManager.h"
#include "services/ServiceScenes.h"
#include "storage/PlayerFabsDefine.h"
#include "support/ShippedPuzzle.h"

namespace benchsupport {

namespace {

// Processor time of all the process's threads, user and system together. Seconds and microseconds
// are joined into one number: 2 s and 500000 us give 2.5.
double cpuSecondsNow() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

}  // namespace

// Puzzle 1 of the first Easy pack is stored as passed (1) and puzzle 2 as open but not passed (0),
// which is what lets a benchmark tap Lv2 in the level list.
std::map<std::string, int> WindowSession::returningPlayer() {
    return {{VornikLib::Policy::POLICY_DONE, 1},
            {PlayerFabsDefine::Launched, 1},
            {PlayerFabsDefine::PromptNum, 3},
            {PlayerFabsDefine::SkipNum, 3},
            {PlayerFabsDefine::voiceState, 1},
            {PlayerFabsDefine::PlayedTutorial, 1},
            {PlayerFabsDefine::LvKey("Easy", 1, 1), 1},
            {PlayerFabsDefine::LvKey("Easy", 1, 2), 0},
            {"Easy-1", 2}};  // the level list opens on the next puzzle
}

WindowSession::WindowSession(Options options) : dir_("tangram-window-bench") {
    eng::Instances::resetAll();
    eng::Folders::setPersistentDataPath(dir_.path());
    eng::PrefStore::instance().open(eng::Folders::preferenceFilePath());
    // Written before any scene is loaded, so the game finds these values from its first frame.
    for (const auto& [key, value] : options.prefs) eng::PrefStore::instance().setInt(key, value);

    // A real display is used only when the caller asked for one and DISPLAY is set and not empty;
    // otherwise the session draws off screen.
    const char* display = std::getenv("DISPLAY");
    driver_ = options.display && display && *display ? "x11" : "offscreen";
    // SDL reads this variable when its video part starts, so it must be set before the app opens.
    // The 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", driver_.c_str(), 1);
    eng::SdlAppOptions o;
    o.window.width = options.width;
    o.window.height = options.height;
    o.window.software = true;
    o.window.fitToScreen = false;
    o.sound = options.sound;
    auto app = std::make_unique<eng::SdlApp>(o);
    // On failure app_ stays null and none of the later set-up happens, so callers must check the
    // session before using it.
    if (!app->open()) return;
    app_ = std::move(app);
    // As the program's window: the desktop host (its screen shake included) and the font.
    auto host = std::make_shared<eng::DesktopHost>(eng::DesktopHost::Settings::fromFile(
        eng::Folders::dataPath() + "/Config/DesktopHost.json"));
    eng::HostBridge::setCurrent(host);
    // The renderer's callback holds the host weakly, so it does not keep it alive. Once the host
    // is gone, the shake is zero.
    std::weak_ptr<eng::DesktopHost> weak = host;
    app_->frameRenderer().setShakeSource([weak] {
        auto h = weak.lock();
        return h ? h->shakeOffset() : eng::Vec2{};
    });
    eng::ui::Fonts::setRasterizer(std::make_shared<eng::SdlTextRasterizer>(
        eng::SdlTextRasterizer::defaultFontPaths(eng::Folders::dataPath())));
    // Both sets of scenes are registered before the launch scene is loaded, since loading needs
    // them to be known.
    RegisterGameScenes(app_->engine());
    VornikLib::RegisterServiceScenes(app_->engine());
    app_->engine().loadSceneNow(VornikLib::kLaunchScene);
}

// The app goes first, while the instances it uses still exist. The temporary folder is a member
// and so outlives this body.
WindowSession::~WindowSession() {
    app_.reset();
    eng::ui::Fonts::setRasterizer(nullptr);
    eng::Instances::resetAll();
    eng::Folders::setPersistentDataPath("");
    unsetenv("SDL_VIDEODRIVER");
}

bool WindowSession::frames(int n) {
    for (int i = 0; i < n; ++i)
        if (!app_->frame()) return false;
    return true;
}

// The condition is tested before each frame, so one that already holds costs no frame, and once
// more after the last frame, which may have met it. The sleep gives background threads real time
// to finish: 100 frames last at least 0.4 s. A frame that returns false ends the wait at once.
bool WindowSession::runUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        if (!app_->frame()) return false;
    }
    return predicate();
}

// Finds the control by the end of its path, so a short tail such as lvGroup/Lv2 is enough; the
// first reachable match is taken. Press and release fall in separate frames, so that the game sees
// both.
bool WindowSession::tap(const std::string& path) {
    // As a player would: once the control has slid in and nothing covers it.
    std::optional<eng::Vec2> at;
    if (!runUntil([&] {
            for (auto* r : eng::Engine::get().findObjectsOfType<eng::ui::RectTransform>())
                if (r->transform().pathEndsWith(path) && eng::ui::UiRaycaster::reachable(*r)) {
                    at = r->screenCenter();
                    return true;
                }
            return false;
        }))
        return false;
    eng::Input::instance().touchDown(0, *at);
    frames(1);
    eng::Input::instance().touchUp(0, *at);
    return frames(1);
}

bool WindowSession::waitForScreen(UIPanelType type) {
    return runUntil([type] {
        // The scene index is tested first, so UIManager is not asked for until the main scene is
        // active.
        return eng::Engine::get().activeSceneIndex() == 1 &&
               UIManager::Instance().TopPanelType() == type;
    });
}

// Goes straight from the start screen to the puzzle, without the mode and level screens. The
// puzzle must be selected before the game panel is pushed. It counts as open once the panel is on
// top, its curtain is open, and play is enabled with pieces present.
bool WindowSession::openPuzzle(ModeType mode, int pack, int puzzle) {
    if (!waitForScreen(UIPanelType::GameStart)) return false;
    if (!testing_support::SelectShippedPuzzle(*GameFacade::Instance(), mode, pack, puzzle))
        return false;
    UIManager::Instance().PushPanel(UIPanelType::Game);
    return runUntil([] {
        auto* g = dynamic_cast<GamePanel*>(UIManager::Instance().TryGetPanel(UIPanelType::Game));
        return UIManager::Instance().TopPanelType() == UIPanelType::Game && g && g->CurtainOpen() &&
               g->Play()->enabled() && g->Play()->PieceCount() > 0;
    });
}

WindowSession::Usage WindowSession::runPaced(int frames) {
    // The limit counts from the app's start, so the frames already run are added: after 90 frames,
    // a call for 180 sets it to 270.
    app_->setMaxFrames(app_->frameCount() + frames);
    double cpu0 = cpuSecondsNow();
    auto wall0 = std::chrono::steady_clock::now();
    app_->run();
    Usage u;
    u.cpuSeconds = cpuSecondsNow() - cpu0;
    u.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    return u;
}

ResidentMemory ResidentMemory::read() {
    ResidentMemory m;
    std::ifstream status("/proc/self/status");
    std::string line;
    // Returns the number after the key if the line starts with it, else -1. For "VmRSS:  5120 kB",
    // atol skips the spaces and stops at the unit, giving 5120. If the file cannot be opened, the
    // loop never runs and the fields keep their initial values.
    auto field = [&](const char* key) {
        return line.rfind(key, 0) == 0 ? std::atol(line.c_str() + std::strlen(key)) : -1L;
    };
    while (std::getline(status, line)) {
        if (long v = field("VmRSS:"); v >= 0) m.residentKb = v;
        if (long v = field("VmHWM:"); v >= 0) m.peakKb = v;
    }
    return m;
}

}  // namespace benchsupport
