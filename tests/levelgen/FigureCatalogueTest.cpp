/*
 * Covers the text form of the figure catalogue from single numbers up to whole figures, in both
 * directions. Errors surface at two stages: parseCatalogue drops a figure it cannot read and adds
 * a message to the error list, while checkFigure judges the geometry of a figure that did read and
 * returns its reason, empty when there is none. A case for a new rule belongs with the stage that
 * refuses it.
 */
#include <gtest/gtest.h>

#include "levelgen/FigureCatalogue.h"

namespace levelgen {
namespace {

const char* kHouse = R"(# a comment line
figure house-small
en House
zh 房子
category buildings
source composed
sets 1
piece SQ 0 0 0
piece ST 0 0 1   # the roof
end
)";

TEST(FigureCatalogueTest, LatticeNumbersReadAndWriteBack) {
    // The plain part goes to a and the part before h to b, so "2-3h" is (2, -3). The h always
    // needs digits before it, hence "h" and "1+h" among the bad texts below.
    struct Case {
        const char* text;
        int a, b;
    } cases[] = {{"0", 0, 0},     {"2", 2, 0},       {"-3", -3, 0},
                 {"3h", 0, 3},    {"-2h", 0, -2},    {"1+1h", 1, 1},
                 {"2-3h", 2, -3}, {"-1-1h", -1, -1}, {"-4+2h", -4, 2}};
    for (const auto& c : cases) {
        const auto n = parseLatticeNum(c.text);
        ASSERT_TRUE(n) << c.text;
        EXPECT_EQ(*n, (LatticeNum{c.a, c.b})) << c.text;
        EXPECT_EQ(parseLatticeNum(formatLatticeNum(*n)), n) << c.text;
    }
    for (const char* bad : {"", "h", "-h", "1+h", "x", "1.5", "2h3", "+-1h", "1++1h"})
        EXPECT_FALSE(parseLatticeNum(bad)) << bad;
}

TEST(FigureCatalogueTest, AFigureReadsChecksAndFormatsBackEqual) {
    std::vector<std::string> errors;
    auto figures = parseCatalogue(kHouse, "b.fig", &errors);
    // The message is built only when the assertion fails, so front() is never called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(figures.size(), 1u);
    const CatalogueFigure& f = figures[0];
    EXPECT_EQ(f.id, "house-small");
    EXPECT_EQ(f.en, "House");
    EXPECT_EQ(f.zh, "房子");
    EXPECT_EQ(f.pieces.size(), 2u);
    Figure figure;
    EXPECT_EQ(checkFigure(f, &figure), "");
    // The square and the roof also meet at (0,1), but that point lies on the straight left side
    // and is not a corner.
    EXPECT_EQ(figure.corners.size(), 4u);  // (0,0) (1,0) (1,1) (0,2)
    EXPECT_EQ(checkPlayable(figure), "");
    auto again = parseCatalogue(formatFigure(f), "b.fig", &errors);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].pieces, f.pieces);
    // Comparing the formatted text also covers the names, category and other fields that the line
    // above leaves out.
    EXPECT_EQ(formatFigure(again[0]), formatFigure(f));
}

TEST(FigureCatalogueTest, PlacementsRoundTripForEveryPose) {
    for (const Pose& pose : PieceCatalog::instance().poses()) {
        // Four different non-zero parts, so a swapped axis or a lost h part cannot go unnoticed.
        const PiecePlacement placement{pose.id, {{2, 1}, {-1, 3}}};
        const CataloguePiece piece = fromPlacement(placement);
        EXPECT_EQ(toPlacement(piece), placement) << pose.id;
        EXPECT_EQ(normalizedVertexSet(cataloguePolygon(piece)),
                  normalizedVertexSet(placement.polygon()));
    }
}

TEST(FigureCatalogueTest, BrokenFiguresAreRefusedWithTheirReason) {
    const std::string head = "figure x\nen X\nzh 叉\ncategory shapes\nsource composed\n";
    // Each case breaks one rule. The second square sits neatly beside the first, so only the count
    // is wrong; the triangle at (3,0) leaves a gap after x = 1; the one at (1,1) touches the
    // square at a single corner, which is the pinch.
    struct Case {
        std::string pieces;
        std::string reason;
    } cases[] = {
        {"piece SQ 0 0 0\npiece SQ 0 1 0\n", "too many Square pieces"},
        {"piece SQ 0 0 0\npiece ST 0 0 0\n", "overlap"},
        {"piece SQ 0 0 0\npiece ST 0 3 0\n", "not all joined"},
        {"piece SQ 0 0 0\npiece ST 0 1 1\n", "pinch"},
        {"piece SQ 0 0 0\n", "at least two"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        auto figures = parseCatalogue(head + c.pieces + "end\n", "f.fig", &errors);
        ASSERT_EQ(figures.size(), 1u) << c.pieces;
        EXPECT_NE(checkFigure(figures[0]).find(c.reason), std::string::npos)
            << c.pieces << " gave " << checkFigure(figures[0]);
    }
}

TEST(FigureCatalogueTest, SyntaxErrorsNameTheFileAndLineAndSkipTheFigure) {
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"figure Bad_Id\nend\n", "f.fig:1: Bad_Id: bad id"},
        {"figure a\npiece XX 0 0 0\nend\n", "unknown piece kind"},
        {"figure a\npiece LT 8 0 0\nend\n", "turn must be 0..7"},
        {"figure a\npiece LT 0 0\nend\n", "bad position"},
        {"figure a\nsets 3\nend\n", "sets must be 1 or 2"},
        {"figure a\ncolour red\nend\n", "unknown key 'colour'"},
        {"en Lost\n", "f.fig:1: 'en' outside a figure"},
        {"figure a\nen A\n", "figure without 'end'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        auto figures = parseCatalogue(c.text, "f.fig", &errors);
        EXPECT_TRUE(figures.empty()) << c.text;
        // Exactly one message: the lines left in a refused figure, its 'end' included, must not
        // raise more.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace levelgen
