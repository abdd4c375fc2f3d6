// Growing figures: the pieces asked for, one clean hole-free outline, and mirror symmetry
// when asked for it.
#include <gtest/gtest.h>

#include <algorithm>

#include "levelgen/FigureGrower.h"
#include "levelgen/ModeRecipe.h"
#include "levelgen/SilhouetteKey.h"

namespace levelgen {
namespace {

using K = PieceKind;

// Sorted, so that two figures with the same pieces compare equal whatever order they were placed
// in.
std::vector<PieceKind> sortedKinds(const Figure& f) {
    std::vector<PieceKind> out;
    for (const auto& p : f.pieces) out.push_back(p.kind());
    std::sort(out.begin(), out.end());
    return out;
}

// Rebuilds the outline from the piece polygons instead of relying on the stored corners, then
// compares the two by a key that ignores position. The loop is read only once the status is Ok. A
// failed ASSERT here leaves this helper alone; the calling test carries on with its next attempt.
void expectSoundFigure(const Figure& f, std::vector<PieceKind> asked) {
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(sortedKinds(f), asked);
    const Boundary b = unionBoundary(f.polygons);
    ASSERT_EQ(b.status, BoundaryStatus::Ok);
    EXPECT_EQ(translationKey(cornersOf(b.loop)), translationKey(f.corners));
    EXPECT_TRUE(hasCleanOutline(f, QualityLimits{}));
}

TEST(FigureGrowerTest, GrowsTheAskedPiecesIntoOneCleanOutline) {
    const std::vector<std::vector<PieceKind>> sets = {
        {K::LargeTriangle, K::SmallTriangle},
        {K::Square, K::Parallelogram, K::MediumTriangle, K::SmallTriangle},
        [] {
            // A fixed seed draws the same pieces on every run.
            Rng r(1);
            return drawPieces(7, r);
        }(),
        [] {
            Rng r(2);
            return drawPieces(14, r);
        }(),
    };
    Rng rng(11);
    for (const auto& set : sets) {
        int grown = 0;
        for (int attempt = 0; attempt < 20; ++attempt) {
            FigureGrower grower(rng);
            // The second argument cycles through 1 to 8; in 20 attempts 1 to 4 come up three times
            // and 5 to 8 twice.
            const auto fig = grower.grow(set, 1 + attempt % 8);
            if (!fig) continue;
            ++grown;
            expectSoundFigure(*fig, set);
        }
        // Growth may give up and return nothing, but in no more than 5 of the 20 attempts. Without
        // this count, a grower that never succeeded would pass.
        EXPECT_GE(grown, 15) << set.size() << " pieces";
    }
}

TEST(FigureGrowerTest, SymmetricGrowthGivesMirrorSymmetricFigures) {
    // Pairs only; lone pieces on the axis; a lone parallelogram in a symmetric block.
    const std::vector<std::vector<PieceKind>> sets = {
        {K::LargeTriangle, K::LargeTriangle},
        {K::LargeTriangle, K::LargeTriangle, K::MediumTriangle, K::Square},
        {K::Parallelogram, K::SmallTriangle, K::SmallTriangle, K::LargeTriangle},
        [] {
            Rng r(1);
            return drawPieces(7, r);
        }(),
    };
    Rng rng(5);
    for (const auto& set : sets) {
        int grown = 0;
        for (int attempt = 0; attempt < 60; ++attempt) {
            FigureGrower grower(rng);
            const auto fig = grower.growSymmetric(set, 4);
            if (!fig) continue;
            ++grown;
            expectSoundFigure(*fig, set);
            // Only the outline has to mirror; the pieces inside it are not compared.
            EXPECT_TRUE(hasMirrorSymmetry(fig->corners));
        }
        // Symmetry is much harder to reach, so one success in 60 attempts is enough for each set.
        EXPECT_GT(grown, 0) << set.size() << " pieces";
    }
    // A lone parallelogram with nothing to make a block from cannot be mirror-symmetric.
    FigureGrower grower(rng);
    // The third set above can succeed because its parallelogram comes with two small triangles;
    // two large ones do not serve for that.
    EXPECT_FALSE(grower.growSymmetric({K::Parallelogram, K::LargeTriangle, K::LargeTriangle}, 4));
}

}  // namespace
}  // namespace levelgen
