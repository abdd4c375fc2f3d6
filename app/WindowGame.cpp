/*
 * Opens an SDL window, makes the desktop host current, registers the scenes, loads scene 0 and
 * only then runs the loop; a window that fails to open yields no value, a missing scene yields 1.
 */
#include "app/WindowGame.h"

#include <memory>

#include "app/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/io/Folders.h"
#include "engine/platform/sdl/SdlApp.h"
#include "engine/render/FrameRenderer.h"

void InstallDesktopHost(eng::SdlApp& app) {
    auto host = std::make_shared<eng::DesktopHost>(eng::DesktopHost::Settings::fromFile(
        eng::Folders::dataPath() + "/Config/DesktopHost.json"));
    eng::HostBridge::setCurrent(host);
    // The renderer's callback holds the host weakly, so it does not keep it alive; once the host
    // is gone the shake is zero.
    std::weak_ptr<eng::DesktopHost> weak = host;
    app.frameRenderer().setShakeSource([weak] {
        auto h = weak.lock();
        return h ? h->shakeOffset() : eng::Vec2{};
    });
}

std::optional<int> RunWindowGame(const AppOptions& options) {
    {
        eng::SdlAppOptions o;
        o.maxFrames = options.frames;
        o.window.software = !options.gpu;
        eng::SdlApp app(o);
        if (!app.open()) return std::nullopt;
        InstallDesktopHost(app);
        RegisterGameScenes(app.engine());
        if (!app.engine().loadSceneNow(0)) {
            eng::Log::error("The boot scene is missing");
            return 1;
        }
        int frames = app.run();
        eng::Log::info("Ran " + std::to_string(frames) + " frames");
    }
    // The inner block has ended, so the app is already destroyed when the host and the instances
    // are reset.
    eng::HostBridge::reset();
    eng::Instances::resetAll();
    return 0;
}
