// Targets drawn from a font: scaled to the area asked for, centred, stretched, turned and
// mirrored as asked. Uses WenQuanYi Micro Hei, which the game ships.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "figurefit/FontShelf.h"
#include "figurefit/ShapeStats.h"

namespace figurefit {
namespace {

// Measurements of a mask in its own units. skewX is the mean cubed distance from the centroid
// along x, so its sign tells to which side the shape trails off.
struct Moments {
    double area = 0, cx = 0, cy = 0, skewX = 0, width = 0, height = 0;
};

// Takes two passes, as the skew needs the centroid from the first. Coverage serves as the weight
// of each cell, and the mask must hold some, since the sums are divided by it.
Moments momentsOf(const Mask& m) {
    Moments r;
    double sx = 0, sy = 0;
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (int j = 0; j < m.height; ++j)
        for (int i = 0; i < m.width; ++i) {
            const double c = m.at(i, j);
            const double x = m.originX + (i + 0.5) * m.pixel, y = m.originY + (j + 0.5) * m.pixel;
            r.area += c;
            sx += c * x;
            sy += c * y;
            // Cells at most half covered do not count towards the extent, so faint edges cannot
            // widen it. Distances run between cell centres: ten cells of 0.1 in a row measure 0.9.
            if (c > 0.5) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    r.cx = sx / r.area;
    r.cy = sy / r.area;
    for (int j = 0; j < m.height; ++j)
        for (int i = 0; i < m.width; ++i) {
            const double x = m.originX + (i + 0.5) * m.pixel - r.cx;
            r.skewX += m.at(i, j) * x * x * x;
        }
    r.skewX /= r.area;
    // Scaled to real area only now, because until here the plain sum of coverage is the divisor
    // for the centroid and the skew.
    r.area *= m.pixel * m.pixel;
    r.width = maxX - minX;
    r.height = maxY - minY;
    return r;
}

class GlyphFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(findFontSource("wqy")->fontFile))
            GTEST_SKIP() << "WenQuanYi Micro Hei is not installed";
    }
    // The default target is an F because it has no left-right symmetry, so mirroring it can be
    // measured.
    Moments draw(const GlyphPlacement& gp, const std::string& target = "wqy:F") {
        Mask m;
        EXPECT_TRUE(shelf.render(target, gp, &m));
        return momentsOf(m);
    }
    FontShelf shelf;
};

TEST_F(GlyphFontTest, TargetsHaveTheAreaAskedForAndTheirCentroidOnTheOrigin) {
    for (double area : {2.0, 8.0, 16.0}) {
        GlyphPlacement gp;
        gp.area = area;
        const Moments m = draw(gp, "wqy:人");
        // The tolerance grows with the target: 0.02 for an area of 2, 0.16 for 16.
        EXPECT_NEAR(m.area, area, 0.01 * area);
        EXPECT_NEAR(m.cx, 0, 0.02);
        EXPECT_NEAR(m.cy, 0, 0.02);
    }
}

TEST_F(GlyphFontTest, StretchTurnAndMirrorChangeTheShapeAsAsked) {
    GlyphPlacement plain;
    const Moments base = draw(plain);
    GlyphPlacement wide = plain;
    wide.stretch = 1.2;
    const Moments w = draw(wide);
    EXPECT_NEAR(w.area, base.area, 0.01 * base.area);
    // Stretching keeps the area, so it is measured as a change in the ratio of width to height.
    EXPECT_NEAR((w.width / w.height) / (base.width / base.height), 1.2, 0.05);
    GlyphPlacement mirrored = plain;
    mirrored.mirrored = true;
    const Moments m = draw(mirrored);
    // Mirroring flips the sign of the cubed distances, whereas area, width and height stay as they
    // were and could not reveal it.
    EXPECT_NEAR(m.skewX, -base.skewX, 0.02 * std::abs(base.skewX) + 1e-3);
    // With a skew near zero the check above would pass whether or not the glyph was mirrored.
    EXPECT_GT(std::abs(base.skewX), 0.01);  // an F leans to one side
    GlyphPlacement turned = plain;
    turned.degrees = 90;
    const Moments t = draw(turned);
    // A quarter turn swaps width and height.
    EXPECT_NEAR(t.width, base.height, 0.1);
    EXPECT_NEAR(t.height, base.width, 0.1);
}

TEST_F(GlyphFontTest, EmboldenedStrokesAreThickerAtTheSameArea) {
    GlyphPlacement gp;
    Mask thin, bold;
    ASSERT_TRUE(shelf.render("wqy:十", gp, &thin));
    gp.embolden = 0.09;
    ASSERT_TRUE(shelf.render("wqy:十", gp, &bold));
    // Equal areas rule out extra ink as the cause of the larger share of thick parts.
    EXPECT_NEAR(bold.area(), thin.area(), 0.08);
    EXPECT_GT(measureShape(bold, 0.3).thickShare, measureShape(thin, 0.3).thickShare + 0.1);
}

TEST_F(GlyphFontTest, UnknownTargetsAreRefusedWithTheReason) {
    struct Case {
        const char* target;
        const char* reason;
    } cases[] = {{"nofont:A", "unknown font"}, {"wqy:AB", "no glyph"}, {"wqy", "not font:name"}};
    for (const auto& c : cases) {
        Mask m;
        std::string error;
        EXPECT_FALSE(shelf.render(c.target, {}, &m, &error)) << c.target;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.target << ": " << error;
    }
}

}  // namespace
}  // namespace figurefit
