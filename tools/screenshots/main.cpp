// tangram-screens: renders every screen of the game, in English and in Chinese, at 750 x 1334,
// by playing the real game to each one, and writes <out>/<screen>-<lang>.png.
//
//   tangram-screens [--out DIR] [--lang en|zh]... [--only SCREEN]... [--size WxH] [--window]
//                   [--list]
//
// Headless by default; --window uses the real desktop window (run it under Xvfb when there is
// no display). The exit status is the number of screens that could not be made.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/platform/sdl/SdlApp.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/ui/Fonts.h"
#include "screenshots/ScreenDriver.h"
#include "screenshots/ScreenStates.h"

namespace {

// An empty languages list is filled with both languages by Parse; an empty only set stands for
// every screen.
struct Options {
    std::string out = "docs/screens";
    std::vector<std::string> languages;
    std::set<std::string> only;
    bool window = false;
    bool list = false;
    int width = 750, height = 1334;
};

const char* kUsage =
    "usage: tangram-screens [--out DIR] [--lang en|zh]... [--only SCREEN]... [--size WxH] "
    "[--window] [--list]\n";

// Reads the arguments from left to right, so a repeated --out or --size keeps the last value while
// --lang and --only collect. False, on an unknown option or a missing or refused value, makes main
// print the usage and exit with 2.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read it
        // again as an option; false when the option is the last argument.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--lang") {
            if (!value(v) || (v != "en" && v != "zh")) return false;
            o.languages.push_back(v);
        } else if (a == "--only") {
            if (!value(v)) return false;
            o.only.insert(v);
        } else if (a == "--size") {
            // Both sides must lie in 64 to 4096: "390x844" sets width 390 and height 844, while
            // "390" yields one number instead of two and is refused.
            if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2 ||
                o.width < 64 || o.height < 64 || o.width > 4096 || o.height > 4096)
                return false;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--list") {
            o.list = true;
        } else if (a == "--data-dir" || a == "--assets-dir") {
            ++i;  // read by Folders
        } else {
            return false;
        }
    }
    // Filled in only after the loop, so that a given --lang replaces the pair instead of adding to
    // it.
    if (o.languages.empty()) o.languages = {"en", "zh"};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const auto& states = screens::AllScreenStates();
    if (options.list) {
        for (const auto& s : states) std::printf("%s\n", s.name.c_str());
        return 0;
    }
    // Without this check a misspelt name would match no state in the loop below, and the run would
    // end with status 0 and no picture of it.
    for (const std::string& name : options.only) {
        bool known = false;
        for (const auto& s : states) known = known || s.name == name;
        if (!known) {
            std::fprintf(stderr, "tangram-screens: no screen called %s (see --list)\n",
                         name.c_str());
            return 2;
        }
    }
    if (options.window && !eng::SdlApp::displayAvailable()) {
        std::fputs("tangram-screens: --window needs a display (try xvfb-run)\n", stderr);
        return 2;
    }
    eng::Folders::init(argc, argv);
    eng::Log::setEchoLevel(eng::LogLevel::Warning);
    auto font = std::make_shared<eng::SdlTextRasterizer>(
        eng::SdlTextRasterizer::defaultFontPaths(eng::Folders::dataPath()));
    eng::ui::Fonts::setRasterizer(font);
    std::error_code ec;
    std::filesystem::create_directories(options.out, ec);

    int failed = 0;
    for (const std::string& lang : options.languages) {
        for (const auto& state : states) {
            if (!options.only.empty() && !options.only.count(state.name)) continue;
            const std::string file = options.out + "/" + state.name + "-" + lang + ".png";
            screens::ScreenDriver::Options d;
            d.language = lang == "zh" ? "zh_CN.UTF-8" : "en_US.UTF-8";
            d.window = options.window;
            d.width = options.width;
            d.height = options.height;
            // Services and FirstLaunch both run with the services; FirstLaunch alone also starts
            // without consent.
            d.services = state.start != screens::ScreenState::Start::Boot;
            d.consented = state.start != screens::ScreenState::Start::FirstLaunch;
            // Built anew for each picture and destroyed at the end of the turn, so one driver is
            // gone before the next starts.
            screens::ScreenDriver driver(d);
            // The steps stop at the first that fails, so no picture is saved of a screen that was
            // not reached.
            bool ok =
                driver.Launch(screens::SeedProgress) && state.reach(driver) && driver.Save(file);
            std::printf("%s %s\n", ok ? "wrote" : "FAILED", file.c_str());
            std::fflush(stdout);
            if (!ok) ++failed;
        }
    }
    eng::ui::Fonts::setRasterizer(nullptr);
    return failed;
}
