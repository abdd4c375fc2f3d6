// tangram-assetgen: synthesises the game's sounds and draws its interface pictures.
#include <cstring>
#include <iostream>
#include <string>

#include "AssetGenerator.h"

namespace {

// Returns the exit status for bad arguments, so main can return the call directly; a failed run
// gives 1 instead.
int usage() {
    std::cerr << "usage: tangram-assetgen --out DIR [--font FILE] [--only sounds|sprites]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    assetgen::AssetGeneratorOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option in last place has no value to take and falls through to the usage text.
        if ((arg == "--out" || arg == "--font" || arg == "--only") && i + 1 < argc) {
            std::string value = argv[++i];
            if (arg == "--out") {
                options.out = value;
            } else if (arg == "--font") {
                options.fontFile = value;
            } else if (value == "sounds") {
                // Restricting to one kind works by switching the other off.
                options.sprites = false;
            } else if (value == "sprites") {
                options.sounds = false;
            } else {
                return usage();
            }
        } else {
            return usage();
        }
    }
    // An output directory is required, and an empty value counts as none.
    if (options.out.empty()) return usage();
    return assetgen::AssetGenerator(options).run() ? 0 : 1;
}
