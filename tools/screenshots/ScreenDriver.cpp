/*
 * Runs the game inside the tool's process and plays the part of its user. Launch prepares the
 * process-wide state first, then creates either the window app or the headless loop with its
 * renderer, and loads the first scene; Shutdown takes it all down and deletes the scratch folder.
 * Frame is the single step that the waits, presses and the autoplayer's stepper build on. Because
 * folders, preferences and instances are shared by the whole process, two drivers cannot run side
 * by side.
 */
#include "screenshots/ScreenDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/GameFacade.h"
#include "app/GameScenes.h"
#include "config/Policy.h"
#include "content/ImgLoador.h"
#include "engine/core/DeviceLanguage.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/host/HostBridge.h"
#include "engine/host/HostSystem.h"
#include "engine/input/Input.h"
#include "engine/io/Folders.h"
#include "engine/io/PrefStore.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/platform/sdl/SdlApp.h"
#include "engine/platform/sdl/SdlHostSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "host/DesktopHost.h"
#include "services/ServiceScenes.h"

namespace screens {

namespace {

constexpr uint32_t kRandomSeed = 20240601;

std::string MakeScratchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tangram-screens-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable buffer with a closing
    // zero. An empty result means failure.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    return buf.data();
}

bool EndsWithPath(const std::string& full, const std::string& path) {
    if (full == path) return true;
    // The leading slash makes whole names match: "set_Btn" fits "Canvas/set_Btn" but not
    // "Canvas/reset_Btn".
    const std::string tail = "/" + path;
    return full.size() > tail.size() &&
           full.compare(full.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

ScreenDriver::ScreenDriver(Options options) : options_(std::move(options)) {}

ScreenDriver::~ScreenDriver() { Shutdown(); }

bool ScreenDriver::Launch(const std::function<void()>& seed) {
    // Lets one driver be launched again, each time with an empty folder.
    Shutdown();
    dir_ = MakeScratchDir();
    if (dir_.empty()) {
        eng::Log::error("tangram-screens: cannot make a scratch folder");
        return false;
    }
    // The order matters: old instances go before new state is set, and the preference file's path
    // depends on the data folder set just before it is opened.
    eng::Instances::resetAll();
    eng::DeviceLanguage::setOverride(options_.language);
    eng::Folders::setPersistentDataPath(dir_);
    eng::PrefStore::instance().open(eng::Folders::preferenceFilePath());
    // The same pictures on every run: piece colours and tray places come from here.
    eng::Random::seed(kRandomSeed);
    // Runs with the store open but before a scene is loaded, so the game starts with the seeded
    // progress.
    if (seed) seed();
    if (options_.services) {
        if (options_.consented)
            eng::PrefStore::instance().setInt(VornikLib::Policy::POLICY_DONE, 1);
        // The host is made current before the scenes load, so they find it from their first frame.
        host_ = std::make_shared<eng::DesktopHost>(eng::DesktopHost::Settings::fromFile(
            eng::Folders::dataPath() + "/Config/DesktopHost.json"));
        // The window has SDL's clipboard and the system's address handler; headless, nothing.
        if (options_.window)
            host_->setSystem(std::make_shared<eng::SdlHostSystem>());
        else
            host_->setSystem(std::make_shared<eng::NullHostSystem>());
        eng::HostBridge::setCurrent(host_);
    }

    if (options_.window) {
        eng::SdlAppOptions o;
        o.window.width = options_.width;
        o.window.height = options_.height;
        o.window.software = true;
        o.sound = false;
        app_ = std::make_unique<eng::SdlApp>(o);
        if (!app_->open()) {
            // `dir_` stays set after a failure, so the next Launch or the destructor still removes
            // the folder.
            app_.reset();
            return false;
        }
        RegisterGameScenes(app_->engine());
    } else {
        eng::Screen::set(options_.width, options_.height);
        renderer_ = eng::HeadlessRenderer::create(options_.width, options_.height);
        if (!renderer_) return false;
        loop_ = std::make_unique<eng::HeadlessLoop>();
        RegisterGameScenes(loop_->engine());
    }
    if (options_.services) {
        VornikLib::RegisterServiceScenes(engine());
        engine().loadSceneNow(VornikLib::kLaunchScene);
    } else {
        engine().loadSceneNow(0);
    }
    Frame();
    // Without consent the launch stops at the host's dialog, so that is the sign of success here
    // and not the game scene.
    if (options_.services && !options_.consented)
        return WaitFor([this] { return host_->dialog() != nullptr; }, 10);
    return WaitFor([this] { return engine().activeSceneIndex() == 1 && facade(); },
                   options_.services ? 10 : 5);
}

void ScreenDriver::Shutdown() {
    // Nothing was launched, or it is already down. A Launch that failed halfway still has its
    // folder and goes on.
    if (!loop_ && !app_ && dir_.empty()) return;
    // Textures go before the engine that drew them.
    renderer_.reset();
    loop_.reset();
    app_.reset();
    eng::Instances::resetAll();
    eng::Folders::setPersistentDataPath("");
    host_.reset();
    if (!dir_.empty()) {
        std::error_code ec;
        // The error_code form does not throw on a file system error, which matters because the
        // destructor comes through here.
        std::filesystem::remove_all(dir_, ec);
        dir_.clear();
    }
}

// Needs a launched driver: with neither app nor loop there is no engine to return.
eng::Engine& ScreenDriver::engine() { return app_ ? app_->engine() : loop_->engine(); }

GameFacade* ScreenDriver::facade() { return GameFacade::Instance(); }

void ScreenDriver::Frame() {
    if (app_) {
        // Paced like the window's own loop, so real-time waits pass as they would.
        auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(16);
        app_->frame();
        // Taken before the pause, so timings based on it leave the sleep out.
        shown_ = std::chrono::steady_clock::now();
        std::this_thread::sleep_until(next);
    } else {
        loop_->frame();
        shown_ = std::chrono::steady_clock::now();
        // Runs after the frame, so touches sent before this call are still there for the game to
        // read.
        eng::Input::instance().beginFrame();
    }
}

void ScreenDriver::Seconds(float s) {
    // The small slack absorbs rounding: sixty steps of 1/60 may add up to just under 1 and would
    // otherwise cost an extra frame.
    const double end = engine().time().time + s - 1e-6;
    while (engine().time().time < end) Frame();
}

bool ScreenDriver::WaitFor(const std::function<bool()>& done, float maxSeconds) {
    // The limit is real time, while Seconds counts game time, so the number of frames run before
    // giving up varies.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<int>(maxSeconds * 1000));
    // Tested before the first frame, so a condition that already holds costs none, and again after
    // each frame before the deadline is looked at.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Bundles load on worker threads: give them real time.
        if (!app_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frame();
    }
    return true;
}

bool ScreenDriver::WaitForLoader() {
    return WaitFor([] {
        ImgLoador* loader = ImgLoador::Instance();
        // A loader that does not exist yet counts as still busy.
        return loader && loader->LoadingRoutines() == 0;
    });
}

bool ScreenDriver::Press(const std::string& path) {
    // Several objects may share the end of a path; the search goes on until one of them accepts
    // the click.
    for (auto* r : engine().findObjectsOfType<eng::ui::RectTransform>()) {
        if (!EndsWithPath(r->transform().path(), path)) continue;
        auto* button = r->gameObject().getComponent<eng::ui::Button>();
        if (!button) continue;
        eng::GameObject* hit = eng::ui::UiRaycaster::raycast(r->screenCenter());
        // The topmost object at the centre must belong to this button. If a panel covers it, the
        // button is passed over.
        if (!hit || !hit->transform().isChildOf(r->transform())) continue;
        if (button->click()) {
            // One frame lets the game react before the caller looks at the result.
            Frame();
            return true;
        }
    }
    eng::Log::warning("tangram-screens: no reachable button at " + path);
    return false;
}

bool ScreenDriver::Save(const std::string& file) {
    eng::Image image = Capture();
    return !image.empty() && eng::PngCodec::save(image, file);
}

eng::Image ScreenDriver::Capture() {
    if (app_) {
        // The window's state drawn once more and read before it is shown.
        app_->frameRenderer().render();
        return app_->window().readPixels();
    }
    // Draws the present state again without stepping the loop, so a capture does not move the game
    // on.
    renderer_->render();
    return renderer_->frame();
}

void ScreenDriver::TouchDown(eng::Vec2 p) { eng::Input::instance().touchDown(0, p); }
void ScreenDriver::TouchMove(eng::Vec2 p) { eng::Input::instance().touchMove(0, p); }
void ScreenDriver::TouchUp(eng::Vec2 p) { eng::Input::instance().touchUp(0, p); }

eng::Vec2 ScreenDriver::ScreenPoint(eng::Vec2 world) {
    eng::Camera* cam = eng::Camera::main();
    // World points are taken at z = 0. Without a main camera the point comes back unchanged.
    return cam ? cam->worldToScreenPoint({world, 0}).xy() : world;
}

eng::Vec2 ScreenDriver::WorldPoint(eng::Vec2 screen) {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->screenToWorldPoint({screen, 0}).xy() : screen;
}

// Finds its target as Press does, but needs no Button and clicks nothing. `screen` is left alone
// on failure, and reporting is up to the caller.
bool ScreenDriver::ControlPoint(const std::string& path, eng::Vec2& screen) {
    for (auto* r : engine().findObjectsOfType<eng::ui::RectTransform>()) {
        if (!EndsWithPath(r->transform().path(), path)) continue;
        const eng::Vec2 centre = r->screenCenter();
        eng::GameObject* hit = eng::ui::UiRaycaster::raycast(centre);
        if (!hit || !hit->transform().isChildOf(r->transform())) continue;
        screen = centre;
        return true;
    }
    return false;
}

std::function<void()> ScreenDriver::Stepper() {
    // Holds `this`, so the function must not be used after the driver is gone.
    return [this] { Frame(); };
}

}  // namespace screens
