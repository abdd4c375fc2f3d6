#include "levelgen/ContentStats.h"

#include <algorithm>
#include <cstdio>

namespace levelgen {

PackStats packStats(const std::vector<Puzzle>& puzzles, int pack) {
    PackStats s;
    s.minScore = 1e300;
    s.maxScore = -1e300;
    for (const auto& p : puzzles) {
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
    if (s.count == 0) return PackStats{};
    const double n = s.count;
    s.meanScore /= n;
    s.meanPieces /= n;
    s.meanHidden /= n;
    s.meanDecoys /= n;
    s.meanTaps /= n;
    return s;
}

namespace {

std::string row(const std::string& mode, const std::string& pack, const PackStats& s) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "| %s | %s | %d | %.1f | %.1f | %.1f | %.2f | %.2f | %.2f | %.2f | %d |\n",
                  mode.c_str(), pack.c_str(), s.count, s.meanScore, s.minScore, s.maxScore,
                  s.meanPieces, s.meanHidden, s.meanDecoys, s.meanTaps, s.symmetric);
    return buf;
}

}  // namespace

std::string statsTable(const GeneratedContent& content, uint64_t seed) {
    std::string out = "Difficulty by mode and pack (seed " + std::to_string(seed) + ")\n\n";
    out +=
        "| Mode | Pack | Puzzles | Mean score | Min | Max | Pieces | Hidden corners | "
        "Decoys/piece | Taps | Symmetric |\n";
    out += "|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (ModeType mode : contentModes()) {
        const auto& puzzles = content.of(mode);
        int packs = 0;
        for (const auto& p : puzzles) packs = std::max(packs, p.pack);
        for (int pack = 1; pack <= packs; ++pack)
            out += row(ModeTypeName(mode), std::to_string(pack), packStats(puzzles, pack));
    }
    for (ModeType mode : contentModes())
        out += row(ModeTypeName(mode), "all", packStats(content.of(mode), 0));
    return out;
}

}  // namespace levelgen
