// Generated packs: real tangram figures, unique, in rising difficulty, written as the game
// reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "SamplePacks.h"
#include "levelgen/ContentWriter.h"
#include "levelgen/ConvexTests.h"
#include "levelgen/RecordBuilder.h"
#include "levelgen/TrayLayout.h"
#include "puzzle/LevelFiles.h"
#include "puzzle/Tools.h"

namespace levelgen {
namespace {

using testing::samplePack;

// Takes sample packs of generated puzzles and checks them from exact geometry through to the
// written files. The suite parameterised by mode reads a pack from samplePack and examines its
// figures, outline graphs, level records and tray layouts, using the string built here to label
// failures. The tests after the suite compare puzzles across modes, try near keys on hand-built
// figures, and generate again to see that threads do not change the bytes. The pack tests stay in
// step because they derive records from the same Puzzle: toOutline and toLevel must describe one
// figure in one frame.
std::string name(const Puzzle& p) {
    return ModeTypeName(p.mode) + "-" + std::to_string(p.pack) + "-" + std::to_string(p.number);
}

class GeneratedPackTest : public ::testing::TestWithParam<ModeType> {};

// Equal neighbours pass, since the order is checked with less-or-equal. The score is recomputed
// from the levers, so a change to the levers without a new score fails here even when the order
// still holds.
TEST_P(GeneratedPackTest, HoldsAHundredPuzzlesInRisingDifficulty) {
    const auto& pack = samplePack(GetParam());
    ASSERT_EQ(pack.size(), 100u);
    for (size_t i = 0; i < pack.size(); ++i) {
        EXPECT_EQ(pack[i].pack, 1);
        EXPECT_EQ(pack[i].number, static_cast<int>(i) + 1);
        EXPECT_DOUBLE_EQ(pack[i].difficulty, difficultyScore(pack[i].levers));
        if (i > 0) {
            EXPECT_LE(pack[i - 1].difficulty, pack[i].difficulty) << name(pack[i]);
        }
    }
}

TEST_P(GeneratedPackTest, EachPuzzleIsAConnectedHoleFreeTilingOfClassicPieces) {
    // The recipe gives the piece-count range for the mode, so the bounds follow the generator's
    // own settings and are not repeated here as numbers.
    const ModeRecipe& recipe = recipeFor(GetParam());
    for (const auto& p : samplePack(GetParam())) {
        SCOPED_TRACE(name(p));
        const Figure& fig = p.figure;
        const int n = static_cast<int>(fig.pieces.size());
        ASSERT_EQ(fig.polygons.size(), fig.pieces.size());
        EXPECT_GE(n, recipe.minPieces);
        EXPECT_LE(n, recipe.maxPieces);
        std::array<int, kPieceKindCount> count{};
        for (size_t i = 0; i < fig.pieces.size(); ++i) {
            ++count[static_cast<size_t>(fig.pieces[i].kind())];
            EXPECT_EQ(fig.polygons[i], fig.pieces[i].polygon());
        }
        // A figure with more pieces than one set holds may draw on two sets, which doubles the
        // limit for each kind. A kind that occurs twice in a set may then occur up to four times.
        const int sets = n > kSetSize ? 2 : 1;
        for (int k = 0; k < kPieceKindCount; ++k)
            EXPECT_LE(count[static_cast<size_t>(k)], sets * kSetCounts[static_cast<size_t>(k)]);
        // A two-set figure must also contain one complete set. For a kind that a set holds twice,
        // the count has to lie between two and four; having enough pieces in total is not enough.
        if (n > kSetSize) {
            for (int k = 0; k < kPieceKindCount; ++k)
                EXPECT_GE(count[static_cast<size_t>(k)], kSetCounts[static_cast<size_t>(k)]);
        }
        // The sum stays exact as p + q·√2, so the comparison with the outline below needs no
        // tolerance. Areas are signed: a polygon wound the other way would subtract from the sum
        // and break that equality.
        Surd pieceArea;
        for (size_t i = 0; i < fig.polygons.size(); ++i) {
            pieceArea = pieceArea + doubledSignedArea2(fig.polygons[i]);
            for (size_t j = i + 1; j < fig.polygons.size(); ++j)
                EXPECT_FALSE(interiorsOverlap(fig.polygons[i], fig.polygons[j])) << i << "/" << j;
        }
        // The outline is derived again from the pieces and does not trust the stored corners. The
        // status is asserted first because the loop is read straight after it.
        const Boundary b = unionBoundary(fig.polygons);
        ASSERT_EQ(b.status, BoundaryStatus::Ok);
        // Comparing keys and not the corner lists leaves the position of the figure out of the
        // question.
        EXPECT_EQ(translationKey(cornersOf(b.loop)), translationKey(fig.corners));
        // With no overlaps, the pieces fill the outline exactly when the two areas agree. A hole
        // would make the area inside the outer loop larger than the sum of the pieces.
        EXPECT_EQ(doubledSignedArea2(fig.corners), pieceArea);
        EXPECT_TRUE(snapSolvable(fig));
    }
}

TEST_P(GeneratedPackTest, OutlineGraphKeepsItsInvariants) {
    for (const auto& p : samplePack(GetParam())) {
        SCOPED_TRACE(name(p));
        const Outline outline = toOutline(p);
        // A figure without holes has a single closed loop, so the rest of the test can work on the
        // first map alone.
        ASSERT_EQ(outline.outlines.size(), 1u);
        const Map& map = outline.outlines[0];
        const size_t n = p.figure.corners.size();
        ASSERT_EQ(map.verts.size(), n);
        ASSERT_EQ(map.Segs.size(), n);
        for (size_t i = 0; i < n; ++i) {
            const Vert& v = map.verts[i];
            // IDs equal positions in the list. The lookups through startVertID and endVertID below
            // depend on this, because they use an ID directly as an index.
            EXPECT_EQ(v.ID, static_cast<int32_t>(i));
            const Segment& s = map.Segs[i];
            // Adding n before subtracting keeps the unsigned index from wrapping below zero. With
            // n = 4, segment 0 gets (0 + 4 − 1) % 4 = 3, so the first segment is checked against
            // the last and the loop must close.
            const Segment& prev = map.Segs[(i + n - 1) % n];
            EXPECT_EQ(prev.endVertID, s.startVertID) << "head to tail";
            const Vert& start = map.verts[static_cast<size_t>(s.startVertID)];
            const Vert& end = map.verts[static_cast<size_t>(s.endVertID)];
            // The links must hold in both directions: a segment names its two vertices, and those
            // vertices must list the segment under the matching role, as starting or as ending
            // there.
            EXPECT_NE(std::find(start.startSegID.begin(), start.startSegID.end(), s.ID),
                      start.startSegID.end());
            EXPECT_NE(std::find(end.endSegID.begin(), end.endSegID.end(), s.ID),
                      end.endSegID.end());
            // The silhouette shape and the graph are in one frame, corner for corner.
            const ShapePoint& sp = outline.shadows.points[i];
            EXPECT_NEAR(sp.x, v.coord.x, 1e-3);
            EXPECT_NEAR(sp.y, v.coord.y, 1e-3);
        }
        EXPECT_EQ(map.Segs.front().startVertID, map.Segs.back().endVertID);
        // The triangulation covers the silhouette.
        const auto pts = outline.shadows.GetAbsVerts(true);
        double covered = 0;
        // Each triangle adds half the absolute cross product of two of its sides, so its winding
        // does not matter. A missing triangle leaves the sum short of the polygon's area, and an
        // overlap with nothing missing pushes it over.
        for (const auto& t : outline.shadows.triangles) {
            const auto& a = pts[static_cast<size_t>(t.vertexes[0])];
            const auto& b = pts[static_cast<size_t>(t.vertexes[1])];
            const auto& c = pts[static_cast<size_t>(t.vertexes[2])];
            covered += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
        }
        // The tolerance grows with the figure, one part in a million, since rounding error in the
        // sum grows with its size.
        EXPECT_NEAR(covered, outline.shadows.PolygonArea(), covered * 1e-6);
        // The factor converts the metric area to the units of the outline. A figure with area 8
        // must measure 80000, to within 1.
        EXPECT_NEAR(outline.shadows.PolygonArea(), p.metrics.area * 1e4, 1.0);
    }
}

TEST_P(GeneratedPackTest, LevelRecordMatchesTheFigure) {
    for (const auto& p : samplePack(GetParam())) {
        SCOPED_TRACE(name(p));
        const Level level = toLevel(p);
        const Outline outline = toOutline(p);
        const size_t n = p.figure.pieces.size();
        // The three lists run parallel to the figure's pieces and share one index, so they must
        // have the same length. The loop below relies on it when it pairs answRotateRef[i] with
        // pieces[i].
        ASSERT_EQ(level.tangrams.size(), n);
        ASSERT_EQ(level.answRotateRef.size(), n);
        ASSERT_EQ(level.topicPos.size(), n);
        double pieces = 0;
        for (const auto& shape : level.tangrams) pieces += shape.PolygonArea();
        // The level and the outline come from separate calls, so equal areas show that both use
        // the same scale.
        EXPECT_NEAR(pieces, outline.shadows.PolygonArea(), 1.0);
        int turned = 0;
        for (size_t i = 0; i < n; ++i) {
            const int d = level.answRotateRef[i];
            EXPECT_GE(d, 0);
            // A turn by the full symmetry period would look like no turn, so the start stays below
            // the period and is also capped at 5. A kind with period 2 may hold 0 or 1; one with
            // period 8 may hold 0 to 5.
            EXPECT_LT(d, std::min(6, PieceCatalog::symmetryPeriod(p.figure.pieces[i].kind())));
            turned += d > 0 ? 1 : 0;
        }
        // One turned piece is enough here, and a Rotate puzzle may leave others at 0. In the other
        // modes a single turned piece fails the test.
        if (GetParam() == ModeType::Rotate) {
            EXPECT_GT(turned, 0);
        } else {
            EXPECT_EQ(turned, 0);
        }
        // The pieces and the silhouette share one frame, centred on the figure's box, so the
        // game's two zoom factors (from the pieces, from the silhouette) agree.
        std::vector<eng::Vec2> all;
        // The vertices of all pieces go into one list, because the box wanted is that of the
        // assembled figure and not of a single piece.
        for (const auto& shape : level.tangrams)
            for (const auto& v : shape.GetAbsVerts(true)) all.push_back(v);
        const auto pieceBox = Tools::ShapeRect(all);
        const auto shadowBox = Tools::ShapeRect(outline.shadows.GetAbsVerts(true));
        EXPECT_NEAR(shadowBox.position.x, 0, 1e-3);
        EXPECT_NEAR(shadowBox.position.y, 0, 1e-3);
        EXPECT_NEAR(pieceBox.position.x, shadowBox.position.x, 1e-3);
        EXPECT_NEAR(pieceBox.position.y, shadowBox.position.y, 1e-3);
        // Sizes are compared as well as positions, since two boxes can share a centre and still
        // differ in scale.
        EXPECT_NEAR(pieceBox.size.x, shadowBox.size.x, 1e-3);
        EXPECT_NEAR(pieceBox.size.y, shadowBox.size.y, 1e-3);
    }
}

// Lays out one puzzle and checks the result in two forms: the stored fractions and scale, then the
// real corners in world units. The tray is centred on the origin, so its edges lie at plus and
// minus half its size; a tray 10 wide runs from −5 to 5.
void expectTrayHoldsPieces(const Puzzle& p, const LayoutParams& params) {
    const float halfW = params.traySize.x / 2, halfH = params.traySize.y / 2;
    const TrayLayout tray = layoutTray(p, params);
    EXPECT_GT(tray.trayScale, 0.1f);
    EXPECT_LE(tray.trayScale, params.maxTrayScale + 1e-6f);
    // The tray scale is not independent of the level scale: frozenScaleFor must give it back from
    // levelScale, or the pieces would be drawn at another size than the one laid out.
    EXPECT_FLOAT_EQ(frozenScaleFor(tray.levelScale), tray.trayScale);
    // Positions are fractions of the tray, not world units, hence the range 0 to 1. This check
    // covers the reference points alone; the corners are tested further down.
    for (const auto& pos : tray.topicPos) {
        EXPECT_GE(pos.x, 0.f);
        EXPECT_LE(pos.x, 1.f);
        EXPECT_GE(pos.y, 0.f);
        EXPECT_LE(pos.y, 1.f);
    }
    const auto corners = trayCorners(p, tray, params);
    struct Box {
        float minX, maxX, minY, maxY;
    };
    std::vector<Box> boxes;
    // World length of one lattice unit once the piece is shrunk into the tray. It converts the
    // sweep radius below, which is measured on the unscaled shape.
    const double unit = worldPerLatticeUnit(p, params) * tray.trayScale;
    for (size_t i = 0; i < corners.size(); ++i) {
        // The box starts inside out, so the first corner replaces all four limits.
        Box b{1e9f, -1e9f, 1e9f, -1e9f};
        eng::Vec2 centre;
        for (const auto& c : corners[i]) {
            b.minX = std::min(b.minX, c.x);
            b.maxX = std::max(b.maxX, c.x);
            b.minY = std::min(b.minY, c.y);
            b.maxY = std::max(b.maxY, c.y);
            // Sums the corners; the division follows in the Rotate branch, which is the one place
            // that uses the result. For triangles and parallelograms the mean of the corners is
            // also the centroid.
            centre += c;
        }
        if (p.mode == ModeType::Rotate) {
            // Room for every turn: the disc the piece sweeps about its centre.
            centre = centre / static_cast<float>(corners[i].size());
            double r = 0;
            // The radius is the distance from the piece's own centre to its farthest corner. A
            // corner at (3, 4) gives 5, and no turn about that centre can carry a point farther
            // out.
            for (const auto& [x, y] : pieceShapeAtStart(p, i)) r = std::max(r, std::hypot(x, y));
            const float rad = static_cast<float>(r * unit);
            // The square around the disc replaces the box of the start pose. This is stricter than
            // testing discs, as two discs can clear each other diagonally while their squares
            // overlap.
            b = {centre.x - rad, centre.x + rad, centre.y - rad, centre.y + rad};
        }
        EXPECT_GE(b.minX, -halfW - 1e-4f);
        EXPECT_LE(b.maxX, halfW + 1e-4f);
        EXPECT_GE(b.minY, -halfH - 1e-4f);
        EXPECT_LE(b.maxY, halfH + 1e-4f);
        boxes.push_back(b);
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            // Two upright boxes are apart as soon as one ends before the other begins on either
            // axis. Touching counts as apart: x ranges 0 to 2 and 2 to 3 pass.
            const bool apart = boxes[i].maxX <= boxes[j].minX || boxes[j].maxX <= boxes[i].minX ||
                               boxes[i].maxY <= boxes[j].minY || boxes[j].maxY <= boxes[i].minY;
            EXPECT_TRUE(apart) << "pieces " << i << " and " << j;
        }
    }
}

TEST_P(GeneratedPackTest, TrayHoldsEveryPieceWithoutOverlap) {
    // The game's default tray, a square one and a low strip, with smaller pieces allowed.
    struct Tray {
        eng::Vec2 size;
        float maxScale;
    };
    const Tray trays[] = {{{10, 4.8f}, 0.7f}, {{6, 6}, 0.7f}, {{12, 3}, 0.5f}};
    for (const auto& t : trays) {
        LayoutParams params;
        params.traySize = t.size;
        params.maxTrayScale = t.maxScale;
        for (const auto& p : samplePack(GetParam())) {
            SCOPED_TRACE(name(p) + " in " + std::to_string(t.size.x) + "x" +
                         std::to_string(t.size.y));
            expectTrayHoldsPieces(p, params);
        }
    }
}

// Runs the parameterised tests once for each listed mode, with the mode's name as the suffix of
// the test name. The list is written out here, so a mode added to contentModes() stays outside
// this suite until it is added here too.
INSTANTIATE_TEST_SUITE_P(Modes, GeneratedPackTest,
                         ::testing::Values(ModeType::Easy, ModeType::Medium, ModeType::Hard,
                                           ModeType::Expert, ModeType::Master, ModeType::Rotate),
                         [](const auto& info) { return ModeTypeName(info.param); });

TEST(GeneratedContentTest, NoTwoPuzzlesShareASilhouette) {
    // Both sets outlive the mode loop, so a clash between two modes is caught like one inside a
    // pack. The first compares outlines as they stand, the second compares shape classes.
    std::set<SilhouetteKey> exact, turnedOrMirrored;
    for (ModeType mode : contentModes()) {
        for (const auto& p : samplePack(mode)) {
            EXPECT_TRUE(exact.insert(translationKey(p.figure.corners)).second) << name(p);
            EXPECT_TRUE(turnedOrMirrored.insert(p.shapeClass).second) << name(p);
        }
    }
}

TEST(GeneratedContentTest, NoTwoLargeFiguresDifferByOnePiece) {
    std::set<SilhouetteKey> seen;
    for (ModeType mode : contentModes()) {
        for (const auto& p : samplePack(mode)) {
            // An insert that reports false means the key was already taken, which also happens
            // when one puzzle lists the same key twice. Figures too small for near keys have an
            // empty list and pass through.
            for (const auto& k : p.nearKeys) EXPECT_TRUE(seen.insert(k).second) << name(p);
        }
    }
}

TEST(NearKeysTest, FiguresDifferingInOnePiecePlaceShareAKey) {
    auto I = [](int v) { return LatticeNum::integer(v); };
    const auto& catalog = PieceCatalog::instance();
    const int square = catalog.posesOf(PieceKind::Square).front();
    const int small = catalog.posesOf(PieceKind::SmallTriangle).front();
    // Builds a figure from unit squares at whole coordinates plus other placements. updateOutline
    // has to run before the figure is returned, because the keys are made from the corners. EXPECT
    // is used since ASSERT cannot leave a lambda that returns a value.
    auto figure = [&](std::vector<std::pair<int, int>> squares, std::vector<PiecePlacement> extra) {
        Figure f;
        for (const auto& [x, y] : squares) f.add({square, {I(x), I(y)}});
        for (const auto& e : extra) f.add(e);
        EXPECT_TRUE(f.updateOutline());
        return f;
    };
    auto share = [](const std::vector<SilhouetteKey>& a, const std::vector<SilhouetteKey>& b) {
        for (const auto& k : a)
            if (std::find(b.begin(), b.end(), k) != b.end()) return true;
        return false;
    };
    const std::vector<std::pair<int, int>> row = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    const std::vector<std::pair<int, int>> block = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // A row of four squares with a small triangle on top, at two places along the row.
    const Figure a = figure(row, {{small, {I(0), I(1)}}});
    const Figure b = figure(row, {{small, {I(2), I(1)}}});
    // Makes sure the two figures really differ in shape; otherwise a shared key would prove
    // nothing.
    ASSERT_NE(shapeClassKey(a.corners), shapeClassKey(b.corners));
    // Taking the triangle off either figure leaves the same row of four squares, and this common
    // remainder is what the shared key stands for.
    EXPECT_TRUE(share(nearKeys(a), nearKeys(b)));
    // A block of four squares with the triangle differs in more than one piece.
    EXPECT_FALSE(share(nearKeys(a), nearKeys(figure(block, {{small, {I(0), I(2)}}}))));
    // Four pieces: too small to compare this way.
    EXPECT_TRUE(nearKeys(figure(row, {})).empty());
}

TEST(GeneratedContentTest, DifficultyRisesFromEasyToMaster) {
    // Starting from zero also requires the mean of Easy to be above zero. Means are compared, so
    // single puzzles of neighbouring modes may still overlap in difficulty.
    double previous = 0;
    for (ModeType mode :
         {ModeType::Easy, ModeType::Medium, ModeType::Hard, ModeType::Expert, ModeType::Master}) {
        double mean = 0;
        for (const auto& p : samplePack(mode)) mean += p.difficulty;
        mean /= static_cast<double>(samplePack(mode).size());
        EXPECT_GT(mean, previous) << ModeTypeName(mode);
        previous = mean;
    }
}

TEST(GeneratedContentTest, TheGuidedRotatePuzzleAsksForADragThenOneTapAndIsTheEasiest) {
    const auto& pack = samplePack(ModeType::Rotate);
    ASSERT_GE(pack.size(), 2u);
    const Puzzle& guided = pack.front();
    // The expected start has one turn on the second piece and none elsewhere, {0, 1, 0} for three
    // pieces. The first piece therefore needs a drag alone.
    std::vector<int> turns(guided.figure.pieces.size(), 0);
    turns[1] = 1;
    EXPECT_EQ(guided.startTurns, turns);
    EXPECT_EQ(guided.levers.taps, 1);
    EXPECT_EQ(guided.levers.turnedPieces, 1);
    EXPECT_DOUBLE_EQ(guided.difficulty, difficultyScore(guided.levers));
    // Comparing with the second puzzle is enough for the whole pack, as the rising order of the
    // later ones is checked by the parameterised suite.
    EXPECT_LE(guided.difficulty, pack[1].difficulty);
}

TEST(GeneratedContentTest, SameSeedGivesTheSameBytesWhateverTheThreads) {
    GeneratorOptions one;
    one.packs = 1;
    one.poolFactor = 1.2;
    one.threads = 1;
    // Copying the options leaves the thread count as the one difference, so unequal files can come
    // from nothing but scheduling.
    GeneratorOptions many = one;
    many.threads = 3;
    const auto a = ContentWriter::modeFiles(ModeType::Easy, generateMode(ModeType::Easy, 99, one));
    const auto b = ContentWriter::modeFiles(ModeType::Easy, generateMode(ModeType::Easy, 99, many));
    ASSERT_EQ(a.size(), 3u);  // one pack: level, outline, area
    EXPECT_EQ(a, b);
    const auto c = ContentWriter::modeFiles(ModeType::Easy, generateMode(ModeType::Easy, 100, one));
    // A different seed must change the level file. Without this check, a generator that ignored
    // its seed would pass the comparison above.
    EXPECT_NE(a[0].second, c[0].second);
}

TEST(GeneratedContentTest, FilesReadBackThroughTheGameLoader) {
    const auto& pack = samplePack(ModeType::Rotate);
    const auto files = ContentWriter::modeFiles(ModeType::Rotate, pack);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].first, "Rotate-Level-1.json");
    EXPECT_EQ(files[1].first, "OutLineData-Rotate-Level-1.json");
    EXPECT_EQ(files[2].first, "Rotate-Area.json");
    const PackRecords records = toRecords(pack);
    // The text is parsed and compared with the records in memory, so each number must be written
    // with enough digits to come back equal.
    EXPECT_EQ(LevelFiles::ReadLevels(files[0].second, files[0].first), records.levels);
    EXPECT_EQ(LevelFiles::ReadOutlines(files[1].second, files[1].first), records.outlines);
    const AreaError area = LevelFiles::ReadAreaError(files[2].second, files[2].first);
    for (const auto& p : pack) {
        const auto tolerance = AreaError::Entry(area.shadowArea, p.pack, p.number);
        ASSERT_TRUE(tolerance.has_value());
        // The tolerance is counted in ten-thousandths and stored as a fraction: 25 becomes 0.0025.
        // The minimum of 1 checked below keeps the stored value at 0.0001 or more.
        EXPECT_FLOAT_EQ(*tolerance, areaTolerance(p) / 10000.0f);
        EXPECT_EQ(AreaError::Entry(area.tArea, p.pack, p.number), tolerance);
        EXPECT_GE(areaTolerance(p), 1);
    }
}

}  // namespace
}  // namespace levelgen
