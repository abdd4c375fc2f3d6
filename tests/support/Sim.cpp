/*
 * Drives the app frame by frame for tests, owning the headless loop and the temporary folder
 * behind it. Launching clears the single instances, sets the screen and folder, opens the
 * preferences and only then builds the loop and loads a scene. From there the waiting helpers all
 * advance through frame(), and touches go into the shared Input between steps. Taps by path search
 * the active interface objects and prefer one that a pointer can reach.
 */
#include "support/Sim.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "app/GameFacade.h"
#include "app/GameScenes.h"
#include "engine/core/Instances.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/io/Folders.h"
#include "engine/io/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "screens/UIManager.h"

namespace testing_support {

Sim::Sim() : Sim(Options{}) {}

Sim::Sim(Options options) : options_(options), dir_("tangram-sim") { launch(); }

Sim::~Sim() { shutdown(); }

void Sim::launch() {
    eng::Instances::resetAll();
    eng::Screen::set(options_.screenWidth, options_.screenHeight);
    eng::Folders::setPersistentDataPath(dir_.path());
    // The preference file's location comes from Folders, so the persistent path has to be set
    // first.
    eng::PrefStore::instance().open(eng::Folders::preferenceFilePath());
    loop_ = std::make_unique<eng::HeadlessLoop>();
    RegisterGameScenes(loop_->engine());
    if (options_.startAtBoot) {
        loop_->engine().loadSceneNow(0);
        // The boot scene gets up to 20 frames to make scene 1 the active one.
        runUntil([this] { return loop_->engine().activeSceneIndex() == 1; }, 20);
    } else {
        loop_->engine().loadSceneNow(1);
    }
    eng::Input::instance().beginFrame();
    frame();
}

// The loop goes first, while the single instances its engine may use still exist. The folder
// belongs to dir_ and lasts until the Sim is destroyed.
void Sim::shutdown() {
    loop_.reset();
    eng::Instances::resetAll();
    eng::Folders::setPersistentDataPath("");
}

void Sim::restart() {
    shutdown();
    launch();
}

GameFacade* Sim::facade() { return GameFacade::Instance(); }

UIManager& Sim::ui() { return UIManager::Instance(); }

void Sim::popAllScreens() {
    while (ui().GetTopPanel()) ui().PopPanel();
}

void Sim::frame() {
    loop_->frame();
    // Opens the next input frame right after the step, so touches injected between two calls
    // belong to the coming step.
    eng::Input::instance().beginFrame();
}

void Sim::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void Sim::seconds(float s) {
    // The small margin absorbs rounding in the summed frame times: without it, one second could
    // take 61 frames instead of 60.
    double end = engine().time().time + s - 1e-6;
    while (engine().time().time < end) frame();
}

// Checks before each step and once more after the last, so the effect of the final frame counts
// and a limit of 0 still checks once.
bool Sim::runUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        frame();
    }
    return predicate();
}

bool Sim::waitUntil(const std::function<bool()>& predicate, int maxFrames,
                    std::chrono::microseconds pause) {
    return runUntil(
        [&] {
            std::this_thread::sleep_for(pause);
            return predicate();
        },
        maxFrames);
}

void Sim::touchDown(eng::Vec2 p, int finger) { eng::Input::instance().touchDown(finger, p); }
void Sim::touchMove(eng::Vec2 p, int finger) { eng::Input::instance().touchMove(finger, p); }
void Sim::touchUp(eng::Vec2 p, int finger) { eng::Input::instance().touchUp(finger, p); }

eng::Vec2 Sim::worldToScreen(eng::Vec2 world) {
    eng::Camera* cam = eng::Camera::main();
    // Without a main camera the world point is returned unchanged.
    return cam ? cam->worldToScreenPoint({world, 0}).xy() : world;
}

namespace {

struct UiTarget {
    eng::Vec2 point;
    bool reachable = false;
};

// Active objects with a rectangle at the path, the reachable ones first.
std::vector<UiTarget> uiTargets(const std::string& path) {
    std::vector<UiTarget> out;
    if (!eng::Engine::exists() || path.empty()) return out;
    for (auto* r : eng::Engine::get().findObjectsOfType<eng::ui::RectTransform>())
        if (r->transform().pathEndsWith(path))
            out.push_back({r->screenCenter(), eng::ui::UiRaycaster::reachable(*r)});
    // The stable partition keeps the search order within both groups, so the front is the first
    // reachable match, or the first match if none is reachable.
    std::stable_partition(out.begin(), out.end(), [](const UiTarget& t) { return t.reachable; });
    return out;
}

}  // namespace

std::optional<eng::Vec2> Sim::uiPoint(const std::string& path) {
    auto targets = uiTargets(path);
    if (targets.empty()) return std::nullopt;
    return targets.front().point;
}

bool Sim::tap(const std::string& path) {
    auto targets = uiTargets(path);
    if (targets.empty() || !targets.front().reachable) return false;
    tapScreen(targets.front().point);
    return true;
}

// Press and release fall in separate frames, so the interface handles the press before it sees the
// release.
void Sim::tapScreen(eng::Vec2 p) {
    touchDown(p);
    frame();
    touchUp(p);
    frame();
}

}  // namespace testing_support
