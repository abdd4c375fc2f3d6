// tangram-feel: how play feels, recorded and timed through the real game.
//
//   tangram-feel record [--gif FILE] [--strip FILE] [--size WxH] [--lang en|zh] [--puzzle N]
//       a drag, a refused drop and a snap on Easy 1-N (default 4) as an animated GIF and a strip
//       of its key frames (defaults docs/screens/feel.gif and docs/screens/feel-strip.png)
//   tangram-feel next [--window] [--size WxH] [--runs N]
//       solves Easy 1-4, 1-5, ... through the touch path and times each Next from the press to
//       the next puzzle on screen; one line per run, then the median
//
// Headless unless --window (the desktop window; run it under Xvfb when there is no display).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/platform/sdl/SdlApp.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/render/PngCodec.h"
#include "engine/ui/Fonts.h"
#include "screenshots/FeelScenes.h"
#include "screenshots/GifEncoder.h"
#include "screenshots/ScreenDriver.h"
#include "screenshots/ScreenStates.h"

namespace {

const char* kUsage =
    "usage: tangram-feel record [--gif FILE] [--strip FILE] [--size WxH] [--lang en|zh] "
    "[--puzzle N]\n"
    "       tangram-feel next [--window] [--size WxH] [--runs N]\n";

struct Options {
    std::string command;
    std::string gif = "docs/screens/feel.gif";
    std::string strip = "docs/screens/feel-strip.png";
    std::string lang = "en";
    bool window = false;
    int width = 405, height = 720;
    int runs = 5;
    int puzzle = 4;
};

bool Parse(int argc, char** argv, Options& o) {
    if (argc < 2) return false;
    o.command = argv[1];
    if (o.command != "record" && o.command != "next") return false;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--gif") {
            if (!value(o.gif)) return false;
        } else if (a == "--strip") {
            if (!value(o.strip)) return false;
        } else if (a == "--lang") {
            if (!value(o.lang) || (o.lang != "en" && o.lang != "zh")) return false;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--size") {
            if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2 ||
                o.width < 64 || o.height < 64 || o.width > 4096 || o.height > 4096)
                return false;
        } else if (a == "--runs" || a == "--puzzle") {
            if (!value(v)) return false;
            int n = std::atoi(v.c_str());
            if (n < 1 || n > 90) return false;
            (a == "--runs" ? o.runs : o.puzzle) = n;
        } else if (a == "--data-dir" || a == "--assets-dir") {
            ++i;  // read by Folders
        } else {
            return false;
        }
    }
    return true;
}

screens::ScreenDriver::Options DriverOptions(const Options& o) {
    screens::ScreenDriver::Options d;
    d.language = o.lang == "zh" ? "zh_CN.UTF-8" : "en_US.UTF-8";
    d.window = o.window;
    d.width = o.width;
    d.height = o.height;
    return d;
}

int Record(const Options& o) {
    screens::ScreenDriver driver(DriverOptions(o));
    screens::Recording rec;
    if (!driver.Launch(screens::SeedProgress) || !screens::OpenEasyPuzzle(driver, o.puzzle) ||
        !screens::RecordDragRefuseSnap(driver, rec))
        return 1;
    std::string error;
    if (!screens::WriteAnimatedGif(rec.frames, 100 * screens::kFeelFrameStep / 60, o.gif, error)) {
        std::fprintf(stderr, "tangram-feel: %s\n", error.c_str());
        return 1;
    }
    if (!eng::PngCodec::save(screens::FrameStrip(rec), o.strip)) return 1;
    std::printf("wrote %s (%zu frames) and %s (%zu frames)\n", o.gif.c_str(), rec.frames.size(),
                o.strip.c_str(), rec.keyFrames.size());
    return 0;
}

int Next(const Options& o) {
    screens::ScreenDriver driver(DriverOptions(o));
    if (!driver.Launch(screens::SeedProgress) || !screens::OpenEasyPuzzle(driver, o.puzzle))
        return 1;
    std::vector<double> first, whole;
    for (int run = 0; run < o.runs; ++run) {
        screens::NextTiming t;
        if (!screens::TimeNext(driver, t)) return 1;
        std::printf(
            "run %d: part of the next puzzle shown after %.0f ms, whole and touchable "
            "after %.0f ms (%d frames; in game time %.0f and %.0f ms)\n",
            run + 1, t.firstShownMs, t.wholeShownMs, t.frames, t.firstGameMs, t.wholeGameMs);
        std::fflush(stdout);
        first.push_back(t.firstShownMs);
        whole.push_back(t.wholeShownMs);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("median of %d: part shown %.0f ms, whole %.0f ms\n", o.runs, median(first),
                median(whole));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options.window && !eng::SdlApp::displayAvailable()) {
        std::fputs("tangram-feel: --window needs a display (try xvfb-run)\n", stderr);
        return 2;
    }
    eng::Folders::init(argc, argv);
    eng::Log::setEchoLevel(eng::LogLevel::Warning);
    eng::ui::Fonts::setRasterizer(std::make_shared<eng::SdlTextRasterizer>(
        eng::SdlTextRasterizer::defaultFontPaths(eng::Folders::dataPath())));
    int code = options.command == "record" ? Record(options) : Next(options);
    eng::ui::Fonts::setRasterizer(nullptr);
    return code;
}
