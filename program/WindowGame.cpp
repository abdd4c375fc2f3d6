#include "program/WindowGame.h"

#include <memory>

#include "app/GameScenes.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/platform/sdl/SdlApp.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlHostSystem.h"
#include "host/DesktopHost.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebHostSystem.h"
#endif
#include "engine/frame/FrameRenderer.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/ui/Fonts.h"
#include "services/ServiceScenes.h"

namespace {

void InstallDesktopHost(eng::SdlApp& app) {
    auto host = std::make_shared<eng::DesktopHost>(eng::DesktopHost::Settings::fromFile(
        eng::Folders::dataPath() + "/Config/DesktopHost.json"));
#ifdef __EMSCRIPTEN__
    host->setSystem(std::make_shared<eng::web::WebHostSystem>());
#else
    host->setSystem(std::make_shared<eng::SdlHostSystem>());
#endif
    eng::HostBridge::setCurrent(host);
    std::weak_ptr<eng::DesktopHost> weak = host;
    app.frameRenderer().setShakeSource([weak] {
        auto h = weak.lock();
        return h ? h->shakeOffset() : eng::Vec2{};
    });
}

}  // namespace

std::unique_ptr<eng::SdlApp> OpenGameWindow(const AppOptions& options) {
    eng::SdlAppOptions o;
    o.maxFrames = options.frames;
    o.window = WindowOptionsFor(options);
#ifdef __EMSCRIPTEN__
    // A page's sound device (a Web Audio context) takes a tenth of a second or more to open;
    // it opens after the first frame (RunWindowGame), so the splash shows first.
    o.sound = false;
#endif
    auto app = std::make_unique<eng::SdlApp>(o);
    if (!app->open()) return nullptr;
    InstallDesktopHost(*app);
    eng::ui::Fonts::setRasterizer(std::make_shared<eng::SdlTextRasterizer>(
        eng::SdlTextRasterizer::defaultFontPaths(eng::Folders::dataPath())));
    return app;
}

std::optional<int> RunWindowGame(const AppOptions& options) {
    {
        std::unique_ptr<eng::SdlApp> window = OpenGameWindow(options);
        if (!window) return std::nullopt;
        eng::SdlApp& app = *window;
#ifdef __EMSCRIPTEN__
        // Nothing plays before the main scene, seconds later.
        app.setUpdate([frames = 0](float) mutable {
            if (++frames == 2) eng::Audio::setBackend(std::make_shared<eng::SdlAudioBackend>());
        });
#endif
        RegisterGameScenes(app.engine());
        // The service library's launch scene comes first: its persistent objects (adverts,
        // rewarded videos, the floating tip, pacing, configuration) serve the whole run, and it
        // leads on through the splash (and the consent on a first launch) to the boot scene.
        VornikLib::RegisterServiceScenes(app.engine());
        if (!app.engine().loadSceneNow(VornikLib::kLaunchScene)) {
            eng::Log::error("The launch scene is missing");
            return 1;
        }
        int frames = app.run();
        eng::Log::info("Ran " + std::to_string(frames) + " frames");
    }
    eng::ui::Fonts::setRasterizer(nullptr);
    eng::HostBridge::reset();
    eng::Instances::resetAll();
    return 0;
}
