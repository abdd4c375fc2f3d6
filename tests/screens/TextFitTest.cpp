// A line cut to fit a width: whole characters, a word break where it keeps most of the line, no
// dangling comma or space before the ellipsis.
#include <gtest/gtest.h>

#include "screens/TextFit.h"

namespace {

// Every character (code point) is 10 pixels wide at any size.
class FixedWidthRaster : public eng::TextRasterizer {
public:
    bool ready() const override { return true; }
    eng::Image rasterize(const std::string&, int, eng::Color) override { return {}; }
    eng::Vec2 measure(const std::string& s, int) override {
        float n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
        return {n * 10, 12};
    }
    float lineHeight(int) override { return 12; }
    float ascent(int) override { return 10; }
};

TEST(TextFitTest, CutsAtCharactersAndWordsAndEndsWithAnEllipsis) {
    FixedWidthRaster raster;
    struct Case {
        const char* text;
        float width;
        const char* shown;
    } cases[] = {
        {"Swan", 40, "Swan"},                                        // fits exactly
        {"", 0, ""},                                                 // nothing to cut
        {"Swan taking off from the lake", 200, "Swan taking off…"},  // at the word break
        {"Swan, flying high", 70, "Swan…"},                          // no comma before the dots
        {"Butterflies", 60, "Butte…"},  // one long word: at a character
        {"飞翔的天鹅", 40, "飞翔的…"},  // whole Chinese characters
        {"Swan", 5, "…"},               // not one character fits
    };
    for (const auto& c : cases)
        EXPECT_EQ(EllipsizeToWidth(raster, c.text, c.width, 12), c.shown) << c.text;
}

}  // namespace
