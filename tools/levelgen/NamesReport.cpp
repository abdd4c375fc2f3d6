/*
 * Reads the level bundles back and counts how their puzzles are named. readShippedLevels collects
 * the packs in content order, namesReport tallies them, and formatNamesReport turns the tally into
 * text around a Markdown table. Reading carries on past a bundle or file it cannot get, so a tally
 * may cover fewer packs than the game has; the errors list, when given, tells which.
 */
#include "levelgen/NamesReport.h"

#include <set>

#include "engine/io/ContentBundle.h"
#include "levelgen/ContentPacker.h"
#include "levelgen/ModeRecipe.h"
#include "puzzle/LevelFiles.h"

namespace levelgen {

std::vector<ShippedPack> readShippedLevels(const std::filesystem::path& streamingAssets,
                                           std::vector<std::string>* errors) {
    std::vector<ShippedPack> packs;
    auto fail = [errors](const std::string& why) {
        if (errors) errors->push_back(why);
    };
    for (ModeType mode : contentModes()) {
        const auto path = streamingAssets / "ABs" / ContentPacker::LevelBundleName(mode);
        const auto bundle = eng::ContentBundle::open(path.string());
        if (!bundle) {
            fail(ModeTypeName(mode) + ": cannot open the level bundle " + path.string());
            // A bundle that does not open costs the mode all its packs, with one error line for
            // the lot.
            continue;
        }
        for (int pack = 1; pack <= kPacksPerMode; ++pack) {
            const std::string file = LevelFiles::LevelFileName(mode, pack);
            const auto text = bundle->loadText(file);
            if (!text) {
                fail(ModeTypeName(mode) + "-" + std::to_string(pack) + ": " + path.string() +
                     " lacks " + file);
                // Here just this pack is lost; the mode's other packs are still tried.
                continue;
            }
            packs.push_back({mode, pack, LevelFiles::ReadLevels(*text, file)});
        }
    }
    return packs;
}

NamesReport namesReport(const std::vector<ShippedPack>& packs) {
    NamesReport r;
    std::set<std::string> names;
    for (const auto& pack : packs) {
        const size_t m = static_cast<size_t>(pack.mode);
        for (size_t i = 0; i < pack.levels.size(); ++i) {
            const Level& level = pack.levels[i];
            if (level.name.empty()) {
                // Puzzle numbers start at 1, so index 2 of Easy pack 1 is reported as "Easy-1-3".
                r.unnamed.push_back(ModeTypeName(pack.mode) + "-" + std::to_string(pack.pack) +
                                    "-" + std::to_string(i + 1));
                continue;
            }
            ++r.named;
            names.insert(level.name);
            auto [it, fresh] = r.categories.try_emplace(level.category);
            if (fresh) it->second.fill(0);
            // A mode outside the six columns, such as a negative value grown huge in the cast to
            // size_t, still counts as named but adds to no column.
            if (m < it->second.size()) ++it->second[m];
        }
    }
    r.distinct = static_cast<int>(names.size());
    return r;
}

std::string formatNamesReport(const NamesReport& r) {
    std::string out;
    for (const auto& u : r.unnamed) out += u + ": unnamed\n";
    out += "| Category |";
    for (ModeType mode : contentModes()) out += " " + ModeTypeName(mode) + " |";
    out += " All |\n|---|";
    // The table has eight columns: the rule for Category is already written, and this loop runs
    // seven times, for the six modes and All.
    for (size_t i = 0; i <= contentModes().size(); ++i) out += "---|";
    out += "\n";
    // The map is sorted by key, so puzzles without a category, if there are some, form the first
    // row.
    for (const auto& [category, counts] : r.categories) {
        out += "| " + (category.empty() ? std::string("(none)") : category) + " |";
        int all = 0;
        for (ModeType mode : contentModes()) {
            const int n = counts[static_cast<size_t>(mode)];
            all += n;
            out += " " + std::to_string(n) + " |";
        }
        out += " " + std::to_string(all) + " |\n";
    }
    out += std::to_string(r.named) + " named, " + std::to_string(r.unnamed.size()) + " unnamed, " +
           std::to_string(r.distinct) + " distinct names\n";
    return out;
}

}  // namespace levelgen
