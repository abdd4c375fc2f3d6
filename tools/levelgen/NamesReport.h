#pragma once
// What the shipped puzzles are called: which have no name, how many of each category, and how
// many distinct names, read from the level bundles as the game reads them.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/ModeType.h"
#include "puzzle/LevelRecords.h"

namespace levelgen {

struct ShippedPack {
    ModeType mode = ModeType::None;
    int pack = 0;
    std::vector<Level> levels;
};

// Every pack of every mode from the level bundles under a streaming-assets folder; a bundle or
// file that cannot be read adds a line to *errors and its packs are left out.
std::vector<ShippedPack> readShippedLevels(const std::filesystem::path& streamingAssets,
                                           std::vector<std::string>* errors);

struct NamesReport {
    std::vector<std::string> unnamed;  // "<Mode>-<pack>-<puzzle>", in content order
    // Named puzzles per category ("" when a named puzzle has none), per mode (ModeType index).
    std::map<std::string, std::array<int, 6>> categories;
    int named = 0;
    int distinct = 0;  // distinct English names
};

// A puzzle is named when it has an English name.
NamesReport namesReport(const std::vector<ShippedPack>& packs);

// One line per unnamed puzzle ("Easy-1-3: unnamed"), the category table, and last
// "N named, M unnamed, K distinct names".
std::string formatNamesReport(const NamesReport& report);

}  // namespace levelgen
