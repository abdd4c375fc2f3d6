/*
 * Runs the game from its boot scene for a set number of frames, draws the state it reached once
 * and saves it; the exit code is 0 only if the save succeeded.
 */
#include "program/HeadlessScreenshot.h"

#include <cstdio>
#include <memory>

#include "app/GameScenes.h"
#include "engine/core/Instances.h"
#include "engine/core/Screen.h"
#include "engine/io/Folders.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/ui/Fonts.h"

namespace {
constexpr int kDefaultFrames = 60;
}

int RunHeadlessScreenshot(const AppOptions& options) {
    eng::Screen::set(options.width, options.height);
    bool saved = false;
    {
        // Created before the loop, so plain scope exit would destroy it after the engine; the
        // explicit reset at the end of the block reverses that.
        auto renderer = eng::HeadlessRenderer::create(options.width, options.height);
        if (!renderer) return 1;
        eng::ui::Fonts::setRasterizer(std::make_shared<eng::SdlTextRasterizer>(
            eng::SdlTextRasterizer::defaultFontPaths(eng::Folders::dataPath())));
        eng::HeadlessLoop loop;
        RegisterGameScenes(loop.engine());
        loop.engine().loadSceneNow(0);
        // 0 means --frames was not given, as the parser accepts nothing below 1.
        loop.frames(options.frames > 0 ? options.frames : kDefaultFrames);
        renderer->render();
        saved = renderer->saveScreenshot(options.screenshot);
        if (saved)
            std::printf("Saved a %dx%d frame after %ld frames to %s\n", renderer->width(),
                        renderer->height(), loop.engine().time().frameCount,
                        options.screenshot.c_str());
        // The renderer's textures go before the engine.
        renderer.reset();
    }
    // The loop and the renderer are already gone here, their block having ended.
    eng::ui::Fonts::setRasterizer(nullptr);
    eng::Instances::resetAll();
    return saved ? 0 : 1;
}
