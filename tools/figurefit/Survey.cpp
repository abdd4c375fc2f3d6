/*
 * Turns a list of targets into one text line apiece, worked on in parallel. A target is drawn once
 * for its shape measures, then quickIou draws it again at the total area of the pieces and runs a
 * search that keeps a single result. Workers share nothing but the options and the result vector,
 * where the slot is the target's index, so lines come back in input order whichever worker
 * finishes first.
 */
#include "figurefit/Survey.h"

#include <cstdio>

#include "figurefit/CoverageScorer.h"
#include "figurefit/FitSearch.h"
#include "figurefit/FontShelf.h"
#include "figurefit/Parallel.h"
#include "figurefit/PieceSets.h"
#include "figurefit/ShapeStats.h"
#include "levelgen/Rng.h"

namespace figurefit {

namespace {

// Gives -1 when the target cannot be drawn and 0 when the search finds no arrangement, so the two
// cases stay apart in the output.
double quickIou(FontShelf& shelf, const std::string& target, const PieceList& pieces,
                const SurveyOptions& o, uint64_t seed) {
    GlyphPlacement gp;
    gp.area = piecesArea(pieces);
    gp.embolden = o.embolden;
    Mask mask;
    if (!shelf.render(target, gp, &mask)) return -1;
    CoverageScorer scorer(std::move(mask));
    SearchOptions so;
    so.pieces = pieces;
    so.restarts = o.restarts;
    so.iterations = o.iterations;
    so.seed = seed;
    so.keep = 1;
    const auto found = searchArrangements(scorer, so);
    return found.empty() ? 0 : found.front().iou;
}

}  // namespace

std::vector<std::string> surveyTargets(const SurveyOptions& o) {
    std::vector<std::string> lines(o.targets.size());
    // One shelf per worker, picked by worker number, so no two threads draw through the same one.
    std::vector<FontShelf> shelves(static_cast<size_t>(std::max(1, o.threads)));
    runParallel(o.targets.size(), o.threads, [&](size_t i, int worker) {
        FontShelf& shelf = shelves[static_cast<size_t>(worker)];
        const std::string& target = o.targets[i];
        GlyphPlacement gp;
        gp.embolden = o.embolden;
        Mask mask;
        char buf[256];
        if (!shelf.render(target, gp, &mask)) {
            std::snprintf(buf, sizeof buf, "%s\t-1", target.c_str());
            lines[i] = buf;
            return;
        }
        const ShapeStats s = measureShape(mask, 0.3);
        // Derived from the index, not the worker, so the seed does not depend on the thread count.
        const uint64_t seed = levelgen::Rng::derive(o.seed, i);
        const double one = quickIou(shelf, target, oneSet(), o, seed);
        const double two = o.twoSets ? quickIou(shelf, target, twoSetLists().front(), o, seed) : -1;
        std::snprintf(buf, sizeof buf, "%s\t%d\t%.3f\t%d\t%.3f\t%.3f\t%.3f\t%.2f\t%.3f\t%.3f",
                      target.c_str(), s.parts, s.mainShare, s.holes, s.holeShare, s.fill,
                      s.thickShare, s.aspect, one, two);
        lines[i] = buf;
    });
    return lines;
}

}  // namespace figurefit
