#pragma once
// Writes a mode's level, outline and area files exactly as the game reads them.
#include <filesystem>
#include <vector>

#include "app/ModeType.h"
#include "levelgen/LayoutParams.h"
#include "levelgen/Puzzle.h"

namespace levelgen {

class ContentWriter {
public:
    // DIR/<Mode>-Level-<p>.json and DIR/OutLineData-<Mode>-Level-<p>.json for each pack,
    // and DIR/<Mode>-Area.json. False (with the file and the reason logged) on any failure.
    static bool writeMode(const std::filesystem::path& dir, ModeType mode,
                          const std::vector<Puzzle>& puzzles, const LayoutParams& params = {});

    // The texts themselves, keyed by file name, in writing order.
    static std::vector<std::pair<std::string, std::string>> modeFiles(
        ModeType mode, const std::vector<Puzzle>& puzzles, const LayoutParams& params = {});
};

}  // namespace levelgen
