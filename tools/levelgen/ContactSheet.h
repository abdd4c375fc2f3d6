#pragma once
// Contact sheets: one PNG per pack with its 100 figures in a 10 × 10 grid, pieces coloured,
// each numbered and with its English and Chinese names under it (a dash for an abstract
// figure), so a person can judge the content at a glance.
#include <filesystem>

#include "app/ModeType.h"

namespace levelgen {

class ContactSheet {
public:
    // DIR/<Mode>-<pack>.png for every mode and pack of the level files in levelsDir.
    static bool writeAll(const std::filesystem::path& levelsDir, const std::filesystem::path& out,
                         int cell = 96);
};

}  // namespace levelgen
