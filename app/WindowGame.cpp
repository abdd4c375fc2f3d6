#include "app/WindowGame.h"

#include "app/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlApp.h"

std::optional<int> RunWindowGame(const AppOptions& options) {
    {
        eng::SdlAppOptions o;
        o.maxFrames = options.frames;
        o.window.software = options.software;
        eng::SdlApp app(o);
        if (!app.open()) return std::nullopt;
        RegisterGameScenes(app.engine());
        if (!app.engine().loadSceneNow(0)) {
            eng::Log::error("The boot scene is missing");
            return 1;
        }
        int frames = app.run();
        eng::Log::info("Ran " + std::to_string(frames) + " frames");
    }
    eng::Instances::resetAll();
    return 0;
}
