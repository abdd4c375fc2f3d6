/*
 * Runs the whole game in the calling process, with no window, one frame per call. launch builds
 * the host, the loop and the scenes, frame steps them, and shutdown tears them down; restart is
 * shutdown and launch in a row. The loop and the host live for one run, while the options, the
 * frame count, the renderer and the real time already played go on through restarts. launch must
 * come before any call that reaches for the engine.
 */
#include "soak/SoakGame.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "app/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/io/ContentBundle.h"
#include "engine/io/Folders.h"
#include "engine/io/PrefStore.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/ui/Fonts.h"
#include "host/DesktopHost.h"
#include "screens/UIManager.h"
#include "services/ServiceScenes.h"

namespace {

// Nanoseconds this thread has waited on a run queue (the second field of its schedstat); 0
// when the kernel does not tell.
double runQueueWait(int fd) {
    if (fd < 0) return 0;
    char buf[128];
    // Reading at offset 0 gives the current counters every time; a plain read would go on from
    // where the last one ended.
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return 0;
    buf[n] = '\0';
    unsigned long long running = 0, waiting = 0;
    if (std::sscanf(buf, "%llu %llu", &running, &waiting) != 2) return 0;
    return static_cast<double>(waiting) * 1e-9;
}

// The calendar of the soak: the start time plus the real time the runs have taken, so days and
// hours pass with the play (deterministically, unlike the machine's clock).
class SoakLocalClock : public eng::LocalClock {
public:
    // Keeps a reference to the loop's clock, so it must not be asked after the loop is gone; the
    // earlier seconds are a copy taken at launch.
    SoakLocalClock(int64_t start, double earlier, const eng::ManualRealClock& clock)
        : start_(start), earlier_(earlier), clock_(clock) {}
    eng::LocalDateTime now() const override {
        // With 90 s of earlier runs and 30.5 s in this one, a start at 00:00:00 gives 00:02:00;
        // the fraction is cut off.
        const std::time_t t = static_cast<std::time_t>(start_ + earlier_ + clock_.now());
        std::tm parts{};
        // The start already counts as local time, so it is split as UTC and the machine's time
        // zone has no say.
        gmtime_r(&t, &parts);
        return eng::makeLocalDateTime(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                                      parts.tm_hour, parts.tm_min, parts.tm_sec);
    }

private:
    int64_t start_;
    double earlier_;
    const eng::ManualRealClock& clock_;
};

}  // namespace

// The path names the thread that opens it, so the object must be built on the thread that calls
// frame. When the open fails, schedstat_ is -1 and frame returns the plain wall time.
SoakGame::SoakGame(Options options)
    : options_(options), schedstat_(::open("/proc/thread-self/schedstat", O_RDONLY)) {}

SoakGame::~SoakGame() {
    if (schedstat_ >= 0) ::close(schedstat_);
    shutdown();
    eng::ui::Fonts::setRasterizer(nullptr);
}

void SoakGame::launch() {
    eng::Instances::resetAll();
    eng::Screen::set(options_.width, options_.height);
    eng::PrefStore::instance().open(eng::Folders::preferenceFilePath());
    host_ = std::make_shared<eng::DesktopHost>(eng::DesktopHost::Settings::fromFile(
        eng::Folders::dataPath() + "/Config/DesktopHost.json"));
    eng::HostBridge::setCurrent(host_);
    loop_ = std::make_unique<eng::HeadlessLoop>();
    loop_->engine().setLocalClock(
        std::make_shared<SoakLocalClock>(options_.startTime, earlierRuns_, loop_->clock()));
    if (options_.renderEvery > 0 && !renderer_) {
        eng::ui::Fonts::setRasterizer(std::make_shared<eng::SdlTextRasterizer>(
            eng::SdlTextRasterizer::defaultFontPaths(eng::Folders::dataPath())));
        renderer_ = eng::HeadlessRenderer::create(options_.width, options_.height);
    }
    RegisterGameScenes(loop_->engine());
    VornikLib::RegisterServiceScenes(loop_->engine());
    if (!loop_->engine().loadSceneNow(VornikLib::kLaunchScene))
        eng::Log::error("The launch scene is missing");
    eng::Input::instance().beginFrame();
}

// The clock is read before the loop goes. Runs of 100 s and 50 s leave 150 s for the next one to
// start from; a second call finds no loop and adds nothing.
void SoakGame::shutdown() {
    if (loop_) earlierRuns_ += loop_->clock().now();
    loop_.reset();
    eng::Instances::resetAll();
    host_.reset();
}

void SoakGame::restart(const std::function<void()>& between) {
    shutdown();
    if (between) {
        eng::PrefStore::instance().open(eng::Folders::preferenceFilePath());
        between();
    }
    launch();
}

double SoakGame::frame() {
    // Loads started on worker threads are done by this frame, whatever their timing: a seed
    // replays the same run. The game never waits for them, so neither does the frame's time.
    eng::ContentBundle::waitForBackgroundWork();
    const double waitedBefore = runQueueWait(schedstat_);
    auto start = std::chrono::steady_clock::now();
    loop_->frame();
    // What the platform's frame renderer does every frame, drawn or not.
    loop_->engine().immediateDrawPass();
    eng::ImmediateDraw::clear();
    ++frames_;
    // The renderer exists only when renderEvery is above 0, so the remainder never divides by
    // zero; with 10, frames 10, 20 and so on are drawn.
    if (renderer_ && frames_ % options_.renderEvery == 0) renderer_->render();
    eng::Input::instance().beginFrame();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A frame of 50 ms with 30 ms in the queue counts as 20 ms. The clock and the counter are read
    // at slightly different moments, so the result is kept from going below 0.
    return std::max(0.0, wall - (runQueueWait(schedstat_) - waitedBefore));
}

void SoakGame::backgroundFor(double seconds) {
    // Like the desktop loop: nothing steps while hidden; the real clock goes on.
    eng::Input::instance().cancelAll();
    loop_->engine().setApplicationPaused(true);
    // The soak calendar reads this clock too: 4000 s away also moves the time of day by 1 h 6 min
    // 40 s.
    loop_->clock().advance(seconds);
    loop_->engine().setApplicationPaused(false);
}

void SoakGame::focus(bool focused) {
    if (!focused) eng::Input::instance().cancelAll();
    loop_->engine().setApplicationFocus(focused);
}

// The new size is kept in the options, so the next launch and a one-off screenshot use it as well.
// The renderer is replaced because its size is given at creation.
void SoakGame::resize(int width, int height) {
    options_.width = width;
    options_.height = height;
    eng::Screen::set(width, height);
    if (renderer_) renderer_ = eng::HeadlessRenderer::create(width, height);
}

eng::Engine& SoakGame::engine() { return loop_->engine(); }

bool SoakGame::quitRequested() { return loop_->engine().quitRequested(); }

UIPanelType SoakGame::top() const {
    return UIManager::Exists() ? UIManager::Instance().TopPanelType() : UIPanelType::None;
}

std::vector<UIPanelType> SoakGame::stack() const {
    return UIManager::Exists() ? UIManager::Instance().StackTypes() : std::vector<UIPanelType>{};
}

std::string SoakGame::describe() {
    std::string out = "scene \"" + loop_->engine().activeSceneName() + "\", screens [";
    for (UIPanelType t : stack()) out += " " + UIPanelTypeName(t);
    out += " ]";
    if (host_) {
        // Indexed by the value of the card kind, so the words must keep the order of that enum.
        static const char* cards[] = {"none", "interstitial", "video", "splash"};
        out += ", host card " + std::string(cards[static_cast<int>(host_->card().kind)]);
        if (const eng::DesktopHost::Dialog* d = host_->dialog())
            out += ", dialog \"" + d->title + "\"";
    }
    return out;
}

bool SoakGame::screenshot(const std::string& path) {
    if (!renderer_) {
        if (!eng::ui::Fonts::rasterizer())
            eng::ui::Fonts::setRasterizer(std::make_shared<eng::SdlTextRasterizer>(
                eng::SdlTextRasterizer::defaultFontPaths(eng::Folders::dataPath())));
        auto once = eng::HeadlessRenderer::create(options_.width, options_.height);
        if (!once) return false;
        once->render();
        return once->saveScreenshot(path);
    }
    renderer_->render();
    return renderer_->saveScreenshot(path);
}

eng::Vec2 SoakGame::screenSize() const {
    return {static_cast<float>(options_.width), static_cast<float>(options_.height)};
}
