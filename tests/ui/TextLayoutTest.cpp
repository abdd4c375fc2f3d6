// Line breaking, alignment, best fit and truncation with the real font's measures.
#include <gtest/gtest.h>

#include "TestFonts.h"
#include "UiScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace uitest {
namespace {

using eng::ui::RichText;
using eng::ui::TextLayout;
using eng::ui::TextLayoutSettings;

// Checks text at two levels. The layout tests parse a string, run TextLayout::layout with a wrap
// width measured by the same font, and read the lines it returns; lineTexts() joins the segments
// of each, since a change of size splits a line into several. The component tests put Text objects
// on a canvas, have them fill a mesh, and then look at the picture and font size this leaves on
// them.
std::vector<std::string> lineTexts(const eng::ui::TextLayoutResult& r) {
    std::vector<std::string> out;
    for (auto& line : r.lines) {
        std::string s;
        for (auto& seg : line.segments) s += seg.text;
        out.push_back(s);
    }
    return out;
}

class TextLayouts : public ::testing::Test {
protected:
    void SetUp() override {
        font = useTestFont();
        // A fatal failure in SetUp() keeps the test body from running, so nothing is measured with
        // a font that is not ready.
        ASSERT_TRUE(font->ready()) << "fonts-wqy-microhei is not installed";
    }
    // The default of 20 is the size the layout tests use; a width taken at another size would move
    // the breaks.
    float widthOf(const std::string& s, int px = 20) { return font->measure(s, px).x; }
    std::shared_ptr<eng::SdlTextRasterizer> font;
};

TEST_F(TextLayouts, BreaksWhereTheLanguageAllows) {
    struct Case {
        const char* name;
        std::string text;
        std::string fitsOneLine;  // sets the wrap width
        std::vector<std::string> lines;
    } cases[] = {
        {"no wrap needed", "Level 1 - 001", "Level 1 - 001 and more", {"Level 1 - 001"}},
        {"words wrap at spaces", "Skip this stage ?", "Skip this", {"Skip this", "stage ?"}},
        {"line breaks are kept", "one\ntwo", "one two three", {"one", "two"}},
        {"empty lines count", "a\n\nb", "abc", {"a", "", "b"}},
        {"Chinese wraps between characters", "经典模式关卡", "经典模式", {"经典模式", "关卡"}},
        // Three characters a line would start the second line with the comma.
        {"closing punctuation stays on its line",
         "去解锁，还需要",
         "去解锁",
         {"去解", "锁，还", "需要"}},
        {"a word longer than a line is cut", "Tangramtangram", "Tangram", {"Tangram", "tangram"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayoutSettings st;
        st.size = 20;
        // The width comes from the font, so no pixel counts are fixed here. The 2 extra pixels
        // keep rounding from pushing out a text that just fits: "Skip this" stays whole, while
        // "stage" still has no room beside it.
        st.wrapWidth = widthOf(c.fitsOneLine) + 2;
        auto layout = TextLayout::layout(RichText::parse(c.text), st, *font);
        EXPECT_EQ(lineTexts(layout), c.lines);
        for (auto& line : layout.lines) EXPECT_LE(line.width, st.wrapWidth + 0.5f);
    }
}

TEST_F(TextLayouts, LinesAlignAndSizesShareABaseline) {
    TextLayoutSettings st;
    st.size = 20;
    st.alignX = 0.5f;
    auto layout = TextLayout::layout(RichText::parse("wide line here\nshort"), st, *font);
    ASSERT_EQ(layout.lines.size(), 2u);
    const auto& second = layout.lines[1];
    // With no wrap width set, the layout is as wide as its longest line, and a shorter one gets
    // half the difference on its left: widths of 100 and 40 would give an offset of 30.
    EXPECT_NEAR(second.offsetX, (layout.width - second.width) / 2, 0.01f);
    EXPECT_EQ(layout.lines[0].offsetX, 0);
    // Tops count downwards from the first line, so the second starts one line height down.
    EXPECT_NEAR(second.top, font->lineHeight(20), 0.01f);

    auto mixed = TextLayout::layout(RichText::parse("Complete <size=32>3</size> more"), st, *font);
    ASSERT_EQ(mixed.lines.size(), 1u);
    // The size tag cuts the line in three: the words before it, the digit, and the word after it.
    ASSERT_EQ(mixed.lines[0].segments.size(), 3u);
    EXPECT_EQ(mixed.lines[0].segments[1].pixelSize, 32);
    // The largest segment sets the ascent and height of the whole line, so the size 20 words sit
    // on the baseline of the size 32 digit.
    EXPECT_NEAR(mixed.lines[0].ascent, font->ascent(32), 0.01f);
    EXPECT_NEAR(mixed.height, font->lineHeight(32), 0.01f);
}

class TextComponent : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        // Comes after UiScene::SetUp(), so the reset in there cannot undo it.
        useTestFont();
    }
    eng::ui::Text& label(const std::string& s, eng::Vec2 size) {
        auto& r = rect("Label", root(), {0.5f, 0.5f}, {0, 0}, size);
        auto& t = r.gameObject().addComponent<eng::ui::Text>();
        t.text = s;
        t.fontSize = 40;
        return t;
    }
    // The mesh is thrown away; the tests read what populateMesh() leaves on the component. No
    // frame runs in between, so a changed field takes effect only at the next draw().
    void draw(eng::ui::Text& t) {
        eng::ui::UiMesh mesh;
        t.populateMesh(mesh, canvas->scaleFactor());
    }
};

TEST_F(TextComponent, BestFitShrinksToTheRoom) {
    struct Case {
        const char* text;
        eng::Vec2 room;
        bool shrinks;
    } cases[] = {
        {"OK", {300, 80}, false},
        {"Complete 3 more stages in Classic Mode to unlock this mode.", {300, 80}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto& t = label(c.text, c.room);
        t.resizeTextForBestFit = true;
        t.resizeTextMinSize = 10;
        t.resizeTextMaxSize = 40;
        draw(t);
        ASSERT_TRUE(t.picture());
        // Best fit may choose from 10 to 40. The short text keeps the top size, the long sentence
        // has to go below it.
        if (c.shrinks)
            EXPECT_LT(t.shownFontSize(), 40);
        else
            EXPECT_EQ(t.shownFontSize(), 40);
        // One pixel over is allowed for rounding to whole pixels.
        EXPECT_LE(t.picture()->width(), c.room.x + 1);
        EXPECT_LE(t.picture()->height(), c.room.y + 1);
        engine().destroyImmediate(t.gameObject());
    }
}

TEST_F(TextComponent, TruncationDropsLinesThatDoNotFit) {
    auto& t = label("one\ntwo\nthree", {300, 100});
    // Drawn first with the default overflow, to get the height of all three lines as the measure
    // for the cut text.
    draw(t);
    int all = t.picture()->height();
    t.verticalOverflow = eng::ui::VerticalWrapMode::Truncate;
    draw(t);
    ASSERT_TRUE(t.picture());
    EXPECT_LT(t.picture()->height(), all);
    EXPECT_LE(t.picture()->height(), 100);
}

TEST_F(TextComponent, SameContentSharesOnePictureAndFadingKeepsIt) {
    auto& a = label("七巧板", {300, 100});
    auto& b = rect("Other", root(), {0.5f, 0.5f}, {0, 200}, {300, 100})
                  .gameObject()
                  .addComponent<eng::ui::Text>();
    b.text = "七巧板";
    b.fontSize = 40;
    draw(a);
    draw(b);
    ASSERT_TRUE(a.picture());
    // Compares the picture objects themselves, not their pixels: equal text and settings must lead
    // to one shared picture.
    EXPECT_EQ(a.picture(), b.picture());
    auto before = a.picture();
    // Alpha must stay out of the picture. Were it drawn in, each step of a fade would need a new
    // one.
    a.color.a = 0.3f;  // a fade
    draw(a);
    EXPECT_EQ(a.picture(), before);
    a.text = "Tangram";
    draw(a);
    EXPECT_NE(a.picture(), before);
}

// Every character a solid 10 x 20 block, so sizes are easy to predict.
class BlockFont : public eng::TextRasterizer {
public:
    bool ready() const override { return true; }
    // Goes by bytes, not characters, and ignores the font size: "12" gives 20 x 20 at size 40 as
    // at any other. measure() has to agree with it.
    eng::Image rasterize(const std::string& s, int, eng::Color c) override {
        return eng::Image(10 * static_cast<int>(s.size()), 20, eng::Color32::from(c));
    }
    eng::Vec2 measure(const std::string& s, int) override {
        return {10.0f * static_cast<float>(s.size()), 20};
    }
    float lineHeight(int) override { return 20; }
    float ascent(int) override { return 16; }
};

TEST_F(TextComponent, NamedFontsFallBackToTheDefault) {
    eng::ui::Fonts::setRasterizer(std::make_shared<BlockFont>(), "Blocks");
    auto& t = label("12", {300, 100});
    t.font = "Blocks";
    draw(t);
    ASSERT_TRUE(t.picture());
    // Two characters of 10 make 20, a width the shipped font does not give here, so the width
    // tells which font drew.
    EXPECT_EQ(t.picture()->width(), 20);
    t.font = "NoSuchFont";
    draw(t);
    ASSERT_TRUE(t.picture());
    EXPECT_NE(t.picture()->width(), 20);  // the shipped font
    // Null takes the name out again, after which "Blocks" falls back just as "NoSuchFont" did.
    eng::ui::Fonts::setRasterizer(nullptr, "Blocks");
    t.font = "Blocks";
    draw(t);
    EXPECT_NE(t.picture()->width(), 20);
}

}  // namespace
}  // namespace uitest
