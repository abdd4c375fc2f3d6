#pragma once
// The catalogue's figures made ready to ship: each valid, playable figure checked, measured and
// scored once, in catalogue order, with its names, category and source.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "levelgen/FigureCatalogue.h"
#include "levelgen/Puzzle.h"

namespace levelgen {

struct NamedFigures {
    // Mode, pack and number unset, no start turns; label filled.
    std::vector<Puzzle> figures;
    // One line per figure that cannot be shipped or file problem: "file:line: id: reason".
    std::vector<std::string> refused;
};

// The puzzle of one catalogue figure; empty with the reason when it is not valid or not
// playable (checkFigure, checkPlayable).
std::optional<Puzzle> namedPuzzle(const CatalogueFigure& entry, std::string* why = nullptr);

NamedFigures prepareNamedFigures(const std::vector<CatalogueFigure>& entries, int threads = 0);
// Every .fig file under dir (none when dir is empty or has none).
NamedFigures loadNamedFigures(const std::filesystem::path& dir, int threads = 0);

}  // namespace levelgen
