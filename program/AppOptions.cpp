/*
 * Turns argv into an AppOptions in one left-to-right pass and supplies the usage text. Flags with
 * values step the index past what they consume, and numbers go through parseInt, which also
 * enforces the range. The first bad value ends the pass with a message, leaving options partly
 * filled. Help and version only set a flag, so later arguments are still checked. WindowOptionsFor
 * then translates the result for the window backend.
 */
#include "program/AppOptions.h"

#include <charconv>
#include <cstring>

namespace {

// Flags read elsewhere (folders, language) that take a value.
const char* const kForeignValueFlags[] = {"--data-dir", "--assets-dir", "--persistent-dir",
                                          "--lang"};

// Accepts the text only if all of it is a decimal integer within low..high, both included.
// from_chars skips no blanks and takes no plus sign, and ptr must reach the end, so "12" passes,
// but not "12a", " 12" or "+12"; empty text and overflow come back in ec. out is written on
// success only, so a default survives a bad value.
bool parseInt(const char* text, int low, int high, int& out) {
    const char* end = text + std::strlen(text);
    int v = 0;
    auto [ptr, ec] = std::from_chars(text, end, v);
    if (ec != std::errc() || ptr != end || v < low || v > high) return false;
    out = v;
    return true;
}

// Splits at the first x: "750x1334" gives 750 and 1334, while "800x600x2" fails because "600x2" is
// not a whole number. w is already set when only the height is bad.
bool parseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return parseInt(text.substr(0, x).c_str(), 16, 8192, w) &&
           parseInt(text.substr(x + 1).c_str(), 16, 8192, h);
}

}  // namespace

// The ranges and defaults printed here are typed by hand; changing a limit in ParseAppOptions or a
// default in AppOptions means changing this text too.
const char* AppUsage() {
    return "usage: tangram [--headless] [--frames N] [--screenshot FILE] [--size WxH]\n"
           "               [--gpu | --software] [--play MODE PACK PUZZLE [--autoplay]]\n"
           "               [--data-dir DIR] [--assets-dir DIR] [--persistent-dir DIR] "
           "[--lang LANG]\n"
           "               [--help] [--version]\n"
           "\n"
           "The tangram puzzle game. With a display it opens a window; without one it runs\n"
           "headless.\n"
           "\n"
           "  --headless            never open a window\n"
           "  --frames N            stop after N frames (default: run until closed)\n"
           "  --screenshot FILE     headless: save the last frame as a PNG\n"
           "  --size WxH            the window in points, or the headless frame in pixels\n"
           "                        (16 to 8192 each; default window 450x800, frame 750x1334)\n"
           "  --gpu, --software     draw the window with the GPU, or in software (default)\n"
           "  --play MODE PACK PUZZLE\n"
           "                        lay out one puzzle (MODE Easy, Medium, Hard, Expert,\n"
           "                        Master or Rotate; PACK 1..5; PUZZLE 1..100)\n"
           "  --autoplay            with --play: the puzzle solves itself\n"
           "  --lang LANG           the language instead of the system's (zh: Chinese)\n"
           "  --help                print this text\n"
           "  --version             print the version\n"
           "\n"
           "Folders:\n"
           "  --data-dir DIR        the game's data (default: data beside the program, or\n"
           "                        ../share/tangram)\n"
           "  --assets-dir DIR      the content bundles (default: DATA/StreamingAssets)\n"
           "  --persistent-dir DIR  progress, settings and thumbnails (default:\n"
           "                        $XDG_DATA_HOME/tangram or ~/.local/share/tangram)\n"
           "\n"
           "Environment:\n"
           "  TANGRAM_DATA_DIR, TANGRAM_STREAMING_ASSETS_DIR, TANGRAM_PERSISTENT_DIR\n"
           "                        the folders, when no flag names them\n"
           "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG\n"
           "                        the language, when --lang is not given\n"
           "  TANGRAM_LOG=quiet     no log lines on the terminal\n"
           "  TANGRAM_SERVICES_FILE the service settings (default: DATA/Config/Services.json)\n"
           "  TANGRAM_CONFIG_SERVER, TANGRAM_DOWNLOAD_SERVER, TANGRAM_ANALYTICS_COLLECTOR,\n"
           "  TANGRAM_STORE_SITE, TANGRAM_WEB_SITE, TANGRAM_DEVELOPER_PAGE\n"
           "                        service addresses over the settings file's\n"
           "  TANGRAM_HTTP_CONNECT_TIMEOUT_MS, TANGRAM_HTTP_TOTAL_TIMEOUT_MS,\n"
           "  TANGRAM_HTTP_MAX_BODY_BYTES\n"
           "                        limits of the HTTP client\n";
}

bool ParseAppOptions(int argc, const char* const* argv, AppOptions& options, std::string& error) {
    // The last value sits at i + count, which must still be below argc. With "tangram --frames",
    // argc is 2 and i is 1, so 1 + 1 < 2 fails and the error is set.
    auto need = [&](int i, int count) {
        if (i + count < argc) return true;
        error = std::string(argv[i]) + " needs " + (count == 1 ? "a value" : "three values");
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--version") {
            options.version = true;
        } else if (a == "--headless") {
            options.headless = true;
        } else if (a == "--gpu") {
            options.gpu = true;
        } else if (a == "--software") {
            // The later of --gpu and --software wins.
            options.gpu = false;
        } else if (a == "--autoplay") {
            options.autoplay = true;
        } else if (a == "--frames") {
            if (!need(i, 1)) return false;
            if (!parseInt(argv[++i], 1, 100000000, options.frames)) {
                error = std::string("--frames: not a positive frame count: ") + argv[i];
                return false;
            }
        } else if (a == "--screenshot") {
            if (!need(i, 1)) return false;
            options.screenshot = argv[++i];
        } else if (a == "--size") {
            if (!need(i, 1)) return false;
            if (!parseSize(argv[++i], options.width, options.height)) {
                error = std::string("--size: expected WIDTHxHEIGHT (16 to 8192): ") + argv[i];
                return false;
            }
            options.sizeGiven = true;
        } else if (a == "--play") {
            if (!need(i, 3)) return false;
            // Filled on the side, so options.play is not touched unless both numbers pass. The
            // mode name is taken as given, with no check here.
            AppOptions::Play play;
            play.mode = argv[i + 1];
            if (!parseInt(argv[i + 2], 1, 5, play.pack) ||
                !parseInt(argv[i + 3], 1, 100, play.puzzle)) {
                error = std::string("--play: pack must be 1..5 and puzzle 1..100, got ") +
                        argv[i + 2] + " " + argv[i + 3];
                return false;
            }
            options.play = play;
            i += 3;
        } else {
            bool foreign = false;
            // These flags are neither stored nor reported. "--lang zh" takes up two arguments,
            // hence the extra step, or zh would land in ignored; "--lang=zh" is one. A missing
            // value is no error here: the index just runs past argc and the loop ends.
            for (const char* f : kForeignValueFlags) {
                if (a == f) {
                    foreign = true;
                    ++i;  // its value
                } else if (a.rfind(std::string(f) + "=", 0) == 0) {
                    foreign = true;
                }
            }
            if (!foreign) options.ignored.push_back(a);
        }
    }
    return true;
}

eng::WindowOptions WindowOptionsFor(const AppOptions& options) {
    eng::WindowOptions w;
    w.software = !options.gpu;
    // The 750x1334 that options hold without --size is the headless frame, so it must not reach
    // the window.
    if (options.sizeGiven) {
        w.width = options.width;
        w.height = options.height;
    }
    return w;
}
