// The game's entry point: wires a platform backend to the game. With a display it opens the
// window; without one (or with --headless) it runs the headless demo, or saves a frame with
// --screenshot; --play lays out one puzzle.
#include <cstdio>
#include <string>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "config/BuildDate.h"
#include "engine/core/DeviceLanguage.h"
#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/io/PrefStore.h"
#include "engine/platform/sdl/SdlApp.h"
#include "program/AppOptions.h"
#include "program/HeadlessDemo.h"
#include "program/HeadlessScreenshot.h"
#include "program/PlayMode.h"
#include "program/WindowGame.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures are decoded, copied to textures and let go: at a fixed threshold every large
    // block is mapped on its own and goes back to the system when freed, instead of glibc
    // raising the threshold and keeping such blocks in its heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    AppOptions options;
    std::string error;
    if (!ParseAppOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "tangram: %s\n%s", error.c_str(), AppUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(AppUsage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("tangram %s\n", VornikLib::BuildDate::Version().c_str());
        return 0;
    }
    for (const std::string& a : options.ignored)
        eng::Log::warning("tangram: ignoring the unknown argument " + a);
    eng::Folders::init(argc, argv);
    eng::DeviceLanguage::init(argc, argv);
    eng::PrefStore::instance().open(eng::Folders::preferenceFilePath());

    if (options.play) return RunPlayMode(options);
    if (!options.screenshot.empty()) return RunHeadlessScreenshot(options);
    if (!options.headless && eng::SdlApp::displayAvailable()) {
        if (auto code = RunWindowGame(options)) return *code;
        eng::Log::warning("tangram: no window could be opened; running headless");
    }
    return RunHeadlessDemo();
}
