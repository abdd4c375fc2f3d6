/*
 * Turns catalogue entries into measured, scored and labelled puzzles, or into lines saying why
 * they were refused. Loading reads the folder, builds the puzzles in parallel, then separates
 * successes from refusals on one thread, so both lists follow the order of the entries whatever
 * the thread count.
 */
#include "levelgen/NamedFigures.h"

#include "levelgen/Parallel.h"

namespace levelgen {

std::optional<Puzzle> namedPuzzle(const CatalogueFigure& entry, std::string* why) {
    Puzzle p;
    std::string problem = checkFigure(entry, &p.figure);
    FigureAnalysis analysis;
    if (problem.empty()) {
        // Ordering comes first because the measuring, the analysis and the keys below all read
        // this figure.
        orderPieces(p.figure);
        p.metrics = measureFigure(p.figure);
        analysis = analyzeFigure(p.figure, p.metrics);
        problem = checkPlayable(analysis);
    }
    if (!problem.empty()) {
        // The reason is written on failure alone; after a success the caller's string is
        // unchanged.
        if (why) *why = problem;
        return std::nullopt;
    }
    p.levers = analysis.levers;
    p.startTurns.assign(p.figure.pieces.size(), 0);
    p.difficulty = difficultyScore(p.levers);
    p.appeal = appeal(p.metrics, static_cast<int>(p.figure.pieces.size()));
    p.shapeClass = shapeClassKey(p.figure.corners);
    p.nearKeys = nearKeys(p.figure);
    p.label = {entry.id,
               entry.en,
               entry.zh,
               entry.category,
               entry.source,
               entry.iou,
               entry.file + ":" + std::to_string(entry.line)};
    return p;
}

NamedFigures prepareNamedFigures(const std::vector<CatalogueFigure>& entries, int threads) {
    // Both vectors get their full size before the threads start, and each index writes its own
    // slots, so no lock is needed.
    std::vector<std::optional<Puzzle>> made(entries.size());
    std::vector<std::string> why(entries.size());
    parallelFor(entries.size(), threads,
                [&](size_t i) { made[i] = namedPuzzle(entries[i], &why[i]); });
    NamedFigures out;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (made[i]) {
            out.figures.push_back(std::move(*made[i]));
        } else {
            const CatalogueFigure& e = entries[i];
            out.refused.push_back(e.file + ":" + std::to_string(e.line) + ": " + e.id + ": " +
                                  why[i]);
        }
    }
    return out;
}

NamedFigures loadNamedFigures(const std::filesystem::path& dir, int threads) {
    if (dir.empty()) return {};
    std::vector<std::string> errors;
    NamedFigures out = prepareNamedFigures(loadCatalogue(dir, &errors), threads);
    // File problems come first, then the refused figures.
    errors.insert(errors.end(), out.refused.begin(), out.refused.end());
    out.refused = std::move(errors);
    return out;
}

}  // namespace levelgen
