/*
 * Judges rendered text by its pixels and metrics, with no stored reference images: opaque pixels
 * are counted, images are compared with each other, and the sizes from rasterize must agree with
 * measure and lineHeight. The fixture's tests share one rasterizer that finds the installed font
 * by itself, while the font search and no-font cases build their own from explicit path lists.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"

namespace eng {
namespace {

// Counts only pixels whose alpha exceeds 128, so faint antialiased edges are left out. Callers
// must rasterize in an opaque colour: text tinted to half alpha peaks near 128 and would count as
// almost nothing.
int glyphPixels(const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.getPixel(x, y).a > 128) ++n;
    return n;
}

class TextRasterizer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { text = new SdlTextRasterizer(); }
    static void TearDownTestSuite() {
        delete text;
        text = nullptr;
    }
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the rasterizer
    // without checking ready() again.
    void SetUp() override { ASSERT_TRUE(text->ready()) << "fonts-wqy-microhei is not installed"; }
    static SdlTextRasterizer* text;
};
SdlTextRasterizer* TextRasterizer::text = nullptr;

TEST_F(TextRasterizer, EnglishAndChineseHaveGlyphPixels) {
    struct Case {
        const char* text;
        int minPixels;
    } cases[] = {{"Tangram", 100}, {"七巧板", 300}, {"Level 1 - 001", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Image img = text->rasterize(c.text, 32, Color::white());
        ASSERT_FALSE(img.empty());
        EXPECT_GT(glyphPixels(img), c.minPixels);
        Vec2 size = text->measure(c.text, 32);
        EXPECT_EQ(size.x, img.width());
        EXPECT_EQ(size.y, img.height());
        EXPECT_EQ(img.getPixel(0, 0).a, 0);  // background stays clear
    }
}

// A character the font lacks would come out as its missing-glyph box, the same for any of them.
TEST_F(TextRasterizer, ChineseCharactersAreRealGlyphs) {
    Image missing = text->rasterize("\xCD\xB8", 48, Color::white());  // U+0378, unassigned
    Image qi = text->rasterize("七", 48, Color::white());
    Image ban = text->rasterize("板", 48, Color::white());
    ASSERT_FALSE(missing.empty());
    ASSERT_FALSE(qi.empty());
    ASSERT_FALSE(ban.empty());
    EXPECT_NE(qi, ban);
    EXPECT_NE(qi, missing);
    EXPECT_NE(ban, missing);
}

TEST_F(TextRasterizer, ColourAndItsAlphaTintTheGlyphs) {
    Image img = text->rasterize("Hi", 32, Color(1, 0.5f, 0, 0.5f));
    int maxAlpha = 0;
    bool pureColour = true;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Color32 p = img.getPixel(x, y);
            // Fully clear pixels are background, so their colour is not part of the check.
            if (p.a == 0) continue;
            maxAlpha = std::max(maxAlpha, int(p.a));
            // The tint must come through undimmed even on glyph edges, with coverage carried by
            // alpha alone. A channel of 0.5 becomes 0.5 * 255 = 127.5, rounded to 128.
            pureColour = pureColour && p.r == 255 && p.g == 128 && p.b == 0;
        }
    EXPECT_TRUE(pureColour);
    EXPECT_NEAR(maxAlpha, 128, 1);
}

TEST_F(TextRasterizer, LinesStackByLineHeight) {
    float lh = text->lineHeight(24);
    EXPECT_GT(lh, 24 * 0.9f);
    EXPECT_GT(text->ascent(24), 0);
    EXPECT_LT(text->ascent(24), lh);

    Image two = text->rasterize("wide line\nab", 24, Color::white());
    // The cast comes after the doubling, so the fraction of both lines counts: a line height of
    // 28.5 gives 57 rows, not 56. The crop below starts at row 28 and takes 28 rows, which stays
    // inside the image.
    EXPECT_EQ(two.height(), static_cast<int>(2 * lh));
    EXPECT_EQ(two.width(), text->rasterize("wide line", 24, Color::white()).width());
    Image lower = two.crop({0, static_cast<int>(lh), two.width(), static_cast<int>(lh)});
    EXPECT_GT(glyphPixels(lower), 20);
    EXPECT_EQ(text->measure("wide line\nab", 24), Vec2(two.width(), two.height()));
}

TEST_F(TextRasterizer, EmptyTextAndBadSizes) {
    EXPECT_TRUE(text->rasterize("", 24, Color::white()).empty());
    // Empty text has no image but still measures one line high, whereas a size of zero or less
    // measures nothing at all.
    EXPECT_EQ(text->measure("", 24), Vec2(0, text->lineHeight(24)));
    EXPECT_TRUE(text->rasterize("x", 0, Color::white()).empty());
    EXPECT_EQ(text->measure("x", -5), Vec2());
    EXPECT_EQ(text->lineHeight(0), 0);
}

TEST_F(TextRasterizer, ShippedFontFolderIsSearchedFirst) {
    platformtest::TempDir appData;
    std::vector<std::string> paths = SdlTextRasterizer::defaultFontPaths(appData.path().string());
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], appData.file("Fonts/wqy-microhei.ttc"));

    EXPECT_EQ(SdlTextRasterizer(paths).fontPath(), paths[1]);  // nothing shipped: the system's

    // The folder has to exist before the link can be made. Linking to the system font puts a
    // loadable file at the first path, so only the search order can explain the changed result.
    std::filesystem::create_directories(appData.path() / "Fonts");
    std::filesystem::create_symlink(paths[1], paths[0]);
    SdlTextRasterizer shipped(paths);
    EXPECT_EQ(shipped.fontPath(), paths[0]);
    EXPECT_FALSE(shipped.rasterize("Tangram", 16, Color::white()).empty());
}

TEST(TextRasterizerWithoutFont, LogsOnceAndDrawsNothing) {
    // Capturing starts before the constructor runs, so a message logged during the font search is
    // counted too. Two missing paths and three later calls must still add up to a single line.
    LogCapture log;
    SdlTextRasterizer none({"/nonexistent/a.ttc", "/nonexistent/b.ttf"});
    EXPECT_FALSE(none.ready());
    EXPECT_TRUE(none.rasterize("Tangram", 24, Color::white()).empty());
    EXPECT_EQ(none.measure("Tangram", 24), Vec2());
    EXPECT_EQ(none.lineHeight(24), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("/nonexistent/a.ttc"));
    EXPECT_TRUE(log.contains("/nonexistent/b.ttf"));
}

}  // namespace
}  // namespace eng
