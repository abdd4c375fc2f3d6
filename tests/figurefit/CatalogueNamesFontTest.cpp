// Every name in the figure catalogue, English and Chinese, is drawn on the level complete screen
// and in the level list with the game's one font (WenQuanYi Micro Hei): a character the font
// lacks would show as an empty box, so every character of every name must have a glyph there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "figurefit/FontSources.h"
#include "figurefit/GlyphFont.h"
#include "levelgen/FigureCatalogue.h"

namespace figurefit {
namespace {

// Code points of UTF-8 text; a malformed byte comes out as U+FFFD, which the font lacks.
std::vector<uint32_t> codepoints(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80         ? 1
                           : (b >> 5) == 6  ? 2
                           : (b >> 4) == 14 ? 3
                           : (b >> 3) == 30 ? 4
                                            : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += length;
    }
    return out;
}

TEST(CatalogueNamesFontTest, EveryCharacterOfEveryNameHasAGlyphInTheGamesFont) {
    const char* root = std::getenv("TANGRAM_SOURCE_DIR");
    if (!root) GTEST_SKIP() << "TANGRAM_SOURCE_DIR is not set";
    const FontSource* wqy = findFontSource("wqy");
    ASSERT_NE(wqy, nullptr);
    if (!std::filesystem::exists(wqy->fontFile))
        GTEST_SKIP() << "WenQuanYi Micro Hei is not installed";
    auto font = GlyphFont::open(wqy->fontFile);
    ASSERT_NE(font, nullptr);
    std::vector<std::string> errors;
    const auto figures =
        levelgen::loadCatalogue(std::filesystem::path(root) / "content/figures", &errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    ASSERT_FALSE(figures.empty());
    std::set<uint32_t> reported;
    for (const auto& f : figures)
        for (const std::string* name : {&f.en, &f.zh})
            for (uint32_t c : codepoints(*name))
                if (!font->hasGlyph(c) && reported.insert(c).second)
                    ADD_FAILURE() << f.file << ":" << f.line << " " << f.id << ": U+" << std::hex
                                  << std::uppercase << c << " in \"" << *name << "\" has no glyph";
}

TEST(CatalogueNamesFontTest, CodepointsOfUtf8) {
    const struct {
        std::string text;
        std::vector<uint32_t> expected;
    } cases[] = {{"Cat", {'C', 'a', 't'}},
                 {"猫", {0x732B}},
                 {"é", {0xE9}},
                 {"\xF0\x9F\x90\x88", {0x1F408}},
                 {"\xE7\x8C", {0xFFFD, 0xFFFD}},
                 {"\xFF", {0xFFFD}}};
    for (const auto& c : cases) EXPECT_EQ(codepoints(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace figurefit
