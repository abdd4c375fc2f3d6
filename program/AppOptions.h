#pragma once
// The command line of `tangram`. Folder and language flags belong to their own readers and
// are passed over here.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlWindowBackend.h"

struct AppOptions {
    bool headless = false;   // never open a window
    std::string screenshot;  // headless: save the frame after `frames` frames as this PNG
    int frames = 0;          // stop after this many frames; 0 = run until closed
    // The frame size: headless frames in pixels; the window in points when `sizeGiven` (the
    // window keeps its own default otherwise, shrunk to fit the screen either way).
    int width = 750, height = 1334;
    bool sizeGiven = false;
    bool help = false;     // print the usage and stop
    bool version = false;  // print the version and stop
    // The window is drawn with SDL's software renderer unless the GPU is asked for: the frames
    // are small, and a GL driver costs its memory even where it only rasterises in software.
    bool gpu = false;
    struct Play {
        std::string mode;  // a mode name ("Easy", ..., "Rotate")
        int pack = 1;
        int puzzle = 1;
    };
    std::optional<Play> play;
    bool autoplay = false;  // with --play: the puzzle solves itself through the touch path
    std::vector<std::string> ignored;  // unknown arguments, reported and skipped
};

// Fills options from argv. False with a message for a flag without its value or with a
// value out of range.
bool ParseAppOptions(int argc, const char* const* argv, AppOptions& options, std::string& error);
// The usage: flags, folders and the environment variables the program reads.
const char* AppUsage();

// The window the options ask for: --size, when given, instead of the default size.
eng::WindowOptions WindowOptionsFor(const AppOptions& options);
