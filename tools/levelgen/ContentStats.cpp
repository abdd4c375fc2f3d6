/*
 * Turns generated puzzles into a Markdown report. statsTable() walks the modes, has packStats()
 * reduce each pack and then each whole mode to counts, means and extremes, and formats the results
 * with row(). A second pass sums up where the figures came from through sourceStats() and
 * sourceRow(), gathering the puzzles of the modes in one list that also feeds the total row and
 * the optional catalogue summary. Nothing is kept between calls.
 */
#include "levelgen/ContentStats.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace levelgen {

PackStats packStats(const std::vector<Puzzle>& puzzles, int pack) {
    PackStats s;
    // Both start far outside the scores, so the first counted puzzle sets both ends.
    s.minScore = 1e300;
    s.maxScore = -1e300;
    for (const auto& p : puzzles) {
        // Pack 0 stands for the whole mode; the "all" rows pass it.
        if (pack != 0 && p.pack != pack) continue;
        ++s.count;
        s.meanScore += p.difficulty;
        s.minScore = std::min(s.minScore, p.difficulty);
        s.maxScore = std::max(s.maxScore, p.difficulty);
        s.meanPieces += p.levers.pieces;
        s.meanHidden += p.levers.hiddenCorners;
        s.meanDecoys += p.levers.decoysPerPiece;
        s.meanTaps += p.levers.taps;
        s.symmetric += p.metrics.symmetry > 1 ? 1 : 0;
    }
    // An empty selection returns fresh zeros: the 1e300 seeds must not reach the table, and the
    // means below would divide by zero.
    if (s.count == 0) return PackStats{};
    const double n = s.count;
    s.meanScore /= n;
    s.meanPieces /= n;
    s.meanHidden /= n;
    s.meanDecoys /= n;
    s.meanTaps /= n;
    return s;
}

SourceStats sourceStats(const std::vector<Puzzle>& puzzles) {
    SourceStats s;
    std::vector<double> ious;
    for (const auto& p : puzzles) {
        ++s.count;
        if (!p.label.named()) {
            ++s.abstract;
        } else if (p.label.source == "fitted") {
            ++s.fitted;
            // A negative IoU is left out of the median, though the puzzle still counts as fitted.
            if (p.label.iou >= 0) ious.push_back(p.label.iou);
        } else {
            ++s.composed;
        }
    }
    if (!ious.empty()) {
        std::sort(ious.begin(), ious.end());
        const size_t m = ious.size() / 2;
        // An even count averages the two middle values: 0.90, 0.92, 0.96, 0.98 gives 0.94.
        s.medianIou = ious.size() % 2 ? ious[m] : (ious[m - 1] + ious[m]) / 2;
    }
    return s;
}

namespace {

std::string share(int part, int whole) {
    char buf[32];
    // 1 of 3 prints 33.3%; the 100.0 keeps the division in doubles, and an empty mode prints 0.0%.
    std::snprintf(buf, sizeof buf, "%.1f%%", whole > 0 ? 100.0 * part / whole : 0.0);
    return buf;
}

std::string sourceRow(const std::string& mode, const SourceStats& s) {
    char iou[32] = "–";
    if (s.medianIou >= 0) std::snprintf(iou, sizeof iou, "%.3f", s.medianIou);
    return "| " + mode + " | " + std::to_string(s.count) + " | " + share(s.composed, s.count) +
           " | " + share(s.fitted, s.count) + " | " + share(s.abstract, s.count) + " | " + iou +
           " |\n";
}

std::string row(const std::string& mode, const std::string& pack, const PackStats& s) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "| %s | %s | %d | %.1f | %.1f | %.1f | %.2f | %.2f | %.2f | %.2f | %d |\n",
                  mode.c_str(), pack.c_str(), s.count, s.meanScore, s.minScore, s.maxScore,
                  s.meanPieces, s.meanHidden, s.meanDecoys, s.meanTaps, s.symmetric);
    return buf;
}

}  // namespace

std::string statsTable(const GeneratedContent& content, uint64_t seed, const NamedFigures* named) {
    std::string out = "Difficulty by mode and pack (seed " + std::to_string(seed) + ")\n\n";
    out +=
        "| Mode | Pack | Puzzles | Mean score | Min | Max | Pieces | Hidden corners | "
        "Decoys/piece | Taps | Symmetric |\n";
    out += "|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (ModeType mode : contentModes()) {
        const auto& puzzles = content.of(mode);
        // The pack count is the highest pack number found, so an unused number below it still gets
        // a row, of zeros.
        int packs = 0;
        for (const auto& p : puzzles) packs = std::max(packs, p.pack);
        for (int pack = 1; pack <= packs; ++pack)
            out += row(ModeTypeName(mode), std::to_string(pack), packStats(puzzles, pack));
    }
    for (ModeType mode : contentModes())
        out += row(ModeTypeName(mode), "all", packStats(content.of(mode), 0));

    out += "\nFigures by mode\n\n";
    out += "| Mode | Puzzles | Composed | Fitted | Abstract | Median IoU of the fitted |\n";
    out += "|---|---|---|---|---|---|\n";
    std::vector<Puzzle> all;
    for (ModeType mode : contentModes()) {
        out += sourceRow(ModeTypeName(mode), sourceStats(content.of(mode)));
        all.insert(all.end(), content.of(mode).begin(), content.of(mode).end());
    }
    out += sourceRow("all", sourceStats(all));

    if (named) {
        // Ids go into a set, so a figure used in two modes counts once as shipped.
        std::set<std::string> shipped;
        for (const auto& p : all)
            if (p.label.named()) shipped.insert(p.label.id);
        // The sizes are unsigned; std::min() below stops the subtraction from wrapping when more
        // ids shipped than the catalogue holds ready.
        const size_t ready = named->figures.size();
        out += "\nCatalogue: " + std::to_string(ready + named->refused.size()) + " figures, " +
               std::to_string(named->refused.size()) +
               " refused (invalid, not playable, or not solved by the game), " +
               std::to_string(shipped.size()) + " shipped, " +
               std::to_string(ready - std::min(ready, shipped.size())) +
               " not shipped (a duplicate silhouette, a piece count no mode takes, or more "
               "figures than places)\n";
    }
    return out;
}

}  // namespace levelgen
