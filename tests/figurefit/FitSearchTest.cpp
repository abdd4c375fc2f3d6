// The search on targets whose best answer is known: figures made of the same pieces.
#include <gtest/gtest.h>

#include "figurefit/FitSearch.h"
#include "figurefit/PieceSets.h"
#include "levelgen/FigureGrower.h"
#include "levelgen/UnionBoundary.h"

namespace figurefit {
namespace {

namespace lg = levelgen;

// Tries seeds upward from the given one until the grower succeeds, so the same arguments lead to
// the same figure. The pieces must be able to form a figure, as success is the only way out of the
// loop.
lg::Figure grownFigure(const PieceList& pieces, uint64_t seed) {
    for (uint64_t s = seed;; ++s) {
        lg::Rng rng(s);
        lg::FigureGrower grower(rng);
        if (auto f = grower.grow(pieces, 3)) return *f;
    }
}

// Keeps the iteration count and outline limits the same for all tests; only the pieces, the seed
// and the number of restarts vary.
std::vector<Arrangement> fit(const CoverageScorer& scorer, const PieceList& pieces, uint64_t seed,
                             int restarts) {
    SearchOptions o;
    o.pieces = pieces;
    o.restarts = restarts;
    o.iterations = 1200;
    o.seed = seed;
    o.minEdge = 0;  // the grown figures may have any outline
    o.minNeck = 0;
    return searchArrangements(scorer, o);
}

TEST(FitSearchTest, FindsAFigureMadeOfTheSamePieces) {
    using K = lg::PieceKind;
    struct Case {
        PieceList pieces;
        uint64_t seed;
        int restarts;
    } cases[] = {
        {{K::LargeTriangle, K::LargeTriangle, K::Square}, 3, 4},
        {{K::MediumTriangle, K::SmallTriangle, K::SmallTriangle, K::Parallelogram}, 5, 4},
        {oneSet(), 7, 12},
    };
    for (const auto& c : cases) {
        const lg::Figure target = grownFigure(c.pieces, c.seed);
        // The search works on cells of 1/16; the quality check below uses cells of 1/128, where
        // slanted edges lose less.
        const CoverageScorer scorer(polygonMask(target.polygons, 1.0 / 16));
        auto found = fit(scorer, c.pieces, c.seed, c.restarts);
        ASSERT_FALSE(found.empty()) << piecesText(c.pieces);
        // Measured on fine cells, the target's own arrangement scores a little under 1 (edges
        // crossing cells on a slant lose a sliver); the search must reach that.
        const CoverageScorer fine(polygonMask(target.polygons, 1.0 / 128));
        // The target's pieces already lie in the mask's frame, hence the zero offset. If 7.96 of
        // an area of 8 were covered, the score would be 7.96 / (8 + 8 - 7.96), about 0.990.
        const double own =
            iouOf(coveredArea(fine, target.pieces, 0, 0), piecesArea(c.pieces), fine.targetArea());
        EXPECT_GE(own, 0.99);
        // The score from the search was taken on coarse cells; measuring again on the fine ones
        // puts it on the same scale as own.
        remeasure(fine, found.front());
        EXPECT_GE(found.front().iou, own - 0.003) << piecesText(c.pieces);
        // Every arrangement is a valid figure of exactly the pieces asked for.
        for (const auto& a : found) {
            PieceList kinds;
            std::vector<lg::Polygon> polys;
            for (const auto& p : a.pieces) {
                kinds.push_back(p.kind());
                polys.push_back(p.polygon());
            }
            // A copy, since the case is const. Sorting both lists makes the comparison ignore
            // order but still count repeated kinds.
            PieceList asked = c.pieces;
            std::sort(kinds.begin(), kinds.end());
            std::sort(asked.begin(), asked.end());
            EXPECT_EQ(kinds, asked);
            EXPECT_EQ(lg::unionBoundary(polys).status, lg::BoundaryStatus::Ok);
        }
    }
}

TEST(FitSearchTest, ArrangementsAreDistinctAndBestFirst) {
    const lg::Figure target = grownFigure(oneSet(), 21);
    const auto found = fit(CoverageScorer(polygonMask(target.polygons, 1.0 / 16)), oneSet(), 4, 8);
    // With fewer than two arrangements the loop below would compare nothing and the test would
    // pass without checking anything.
    ASSERT_GE(found.size(), 2u);
    for (size_t i = 1; i < found.size(); ++i) {
        EXPECT_GE(found[i - 1].iou, found[i].iou);
        // Checking against all earlier arrangements covers every pair, so equal shapes are found
        // even when they are not neighbours in the list.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(found[i].shapeClass, found[j].shapeClass);
    }
}

TEST(FitSearchTest, TheSameSeedGivesTheSameArrangements) {
    const lg::Figure target = grownFigure(oneSet(), 9);
    const CoverageScorer scorer(polygonMask(target.polygons, 1.0 / 16));
    const auto a = fit(scorer, oneSet(), 17, 3);
    const auto b = fit(scorer, oneSet(), 17, 3);
    // The sizes must agree before b is indexed by a's length. The scores and offsets are then
    // compared exactly, with no tolerance, because a repeated seed has to repeat the same
    // arithmetic.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].pieces, b[i].pieces);
        EXPECT_EQ(a[i].iou, b[i].iou);
        EXPECT_EQ(a[i].tx, b[i].tx);
    }
}

}  // namespace
}  // namespace figurefit
