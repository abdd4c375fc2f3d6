#pragma once
// The difficulty table of generated content, as Markdown, to show the ramp.
#include <string>

#include "levelgen/Generator.h"

namespace levelgen {

struct PackStats {
    int count = 0;
    double meanScore = 0, minScore = 0, maxScore = 0;
    double meanPieces = 0;
    double meanHidden = 0;  // share of hidden corners
    double meanDecoys = 0;  // per piece
    double meanTaps = 0;    // rotate mode
    int symmetric = 0;
};

PackStats packStats(const std::vector<Puzzle>& puzzles, int pack);

// Where the figures of some puzzles come from.
struct SourceStats {
    int count = 0;
    int composed = 0, fitted = 0, abstract = 0;
    double medianIou = -1;  // of the fitted ones; negative when there are none
};
SourceStats sourceStats(const std::vector<Puzzle>& puzzles);

// One row per mode and pack, then one row per mode; `seed` is printed in the heading. Then
// the share of composed, fitted and abstract figures per mode, and, given the catalogue, how
// much of it shipped.
std::string statsTable(const GeneratedContent& content, uint64_t seed,
                       const NamedFigures* named = nullptr);

}  // namespace levelgen
