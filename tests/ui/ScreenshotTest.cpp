// A small screen drawn headless: background, a card, buttons with English and Chinese labels,
// rich text and a clipped list. Set TANGRAM_UI_SCREENSHOT to a file name to keep the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "TestFonts.h"
#include "UiScene.h"
#include "engine/platform/sdl/SdlSurfaceBackend.h"
#include "engine/render/PngCodec.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

namespace uitest {
namespace {

using eng::Color;
using eng::Color32;
using eng::Vec2;
using eng::ui::Image;
using eng::ui::RectTransform;
using eng::ui::Text;
using eng::ui::TextAnchor;

constexpr Color kBrown{0x53 / 255.0f, 0x3D / 255.0f, 0x30 / 255.0f, 1};
constexpr Color kOrange{0xDE / 255.0f, 0x75 / 255.0f, 0x01 / 255.0f, 1};

class Screenshot : public UiScene {
protected:
    // A failed ASSERT leaves this function early and the test body is then not run, so tests can
    // rely on the font, the backend and the pointers that build() fills.
    void SetUp() override {
        UiScene::SetUp();
        font = useTestFont();
        ASSERT_TRUE(font->ready()) << "fonts-wqy-microhei is not installed";
        // One picture pixel for each screen unit, which lets at() use screen points directly as
        // pixel positions.
        backend = eng::SdlSurfaceBackend::create(750, 1334);
        ASSERT_TRUE(backend);
        build();
        // One frame before any drawing, so that the grid has placed its cells and sized the
        // content.
        frame();
    }
    void TearDown() override {
        backend.reset();
        UiScene::TearDown();
    }

    // Fills its parent and centres the text in it, so the zero size passed to rect() does not
    // matter. Changing the parent's size moves the text with it.
    Text& label(const std::string& s, eng::Transform* parent, int size, Color color) {
        auto& r = rect("Label", parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
        r.stretchToParent();
        auto& t = r.gameObject().addComponent<Text>();
        t.text = s;
        t.fontSize = size;
        t.color = color;
        t.alignment = TextAnchor::MiddleCenter;
        return t;
    }
    RectTransform& sliced(const std::string& name, eng::Transform* parent, Vec2 pos, Vec2 size,
                          const char* sprite, Color color) {
        auto& r = rect(name, parent, {0.5f, 0.5f}, pos, size);
        auto& img = r.gameObject().addComponent<Image>();
        img.sprite = sprite;
        img.type = Image::Type::Sliced;
        // The tint is what the pixel checks look for: the body of the orange button must come out
        // as kOrange within 3 per channel.
        img.color = color;
        return r;
    }

    // Later siblings are drawn over earlier ones, so the background has to be made first. Pointers
    // to the parts that the tests examine are kept in members.
    void build() {
        auto& bg = rect("BG", root(), {0.5f, 0.5f}, {0, 0}, {0, 0});
        bg.stretchToParent();
        bg.gameObject().addComponent<Image>().sprite = "Sprites/BG/bg";
        auto& card = sliced("Card", root(), {0, 150}, {600, 760}, "panel_bg", Color::white());
        auto& title = rect("Title", &card.transform(), {0.5f, 1}, {0, -70}, {560, 80});
        label("Level 1", &title.transform(), 48, kBrown);
        classic = &sliced("Classic", &card.transform(), {0, 180}, {360, 110}, "button_bg", kOrange);
        // Only this one gets a Button and so reacts to a press. The Chinese one is just a picture
        // with a label.
        classic->gameObject().addComponent<eng::ui::Button>();
        english = &label("Classic", &classic->transform(), 44, Color::white());
        chineseButton = &sliced("Chinese", &card.transform(), {0, 30}, {360, 110}, "button_bg",
                                Color(0.96f, 0.93f, 0.86f, 1));
        chinese = &label("经典模式", &chineseButton->transform(), 44, kBrown);
        auto& line = rect("Tip", &card.transform(), {0.5f, 0.5f}, {0, -120}, {540, 120});
        tip = &line.gameObject().addComponent<Text>();
        // The number is the only orange in a brown text, which lets the test find it by colour
        // alone.
        tip->text =
            "Complete <color=#DE7501FF><size=40>3</size></color> more stages in Classic "
            "Mode to unlock this mode.";
        tip->fontSize = 28;
        tip->color = kBrown;
        tip->alignment = TextAnchor::MiddleCenter;

        // A list of coloured cells, four to a row, clipped by its viewport.
        auto& view = rect("List", root(), {0.5f, 0}, {0, 60}, {600, 300});
        view.gameObject().addComponent<Image>().color = Color(1, 1, 1, 0.5f);
        auto& content = rect("Content", &view.transform(), {0, 1}, {0, 0}, {0, 0});
        // The content takes its width from the viewport and its height from the grid. With the
        // pivot on the top edge it grows downwards and the first row stays at the top.
        content.setAnchors({0, 1}, {1, 1});
        content.setPivot({0.5f, 1});
        content.setAnchoredPosition({0, 0});
        auto& grid = content.gameObject().addComponent<eng::ui::GridLayoutGroup>();
        grid.cellSize = {130, 130};
        grid.spacing = {16, 16};
        // Four cells and three gaps take 4 * 130 + 3 * 16 = 568 of the 600 units, which leaves 16
        // on each side. Twelve cells make three rows, 422 high, more than the 300 that show.
        grid.columns = 4;
        grid.fitHeight = true;
        grid.alignment = eng::ui::GridLayoutGroup::Alignment::Center;
        for (int i = 0; i < 12; ++i) {
            auto& cell = rect("Cell", &content.transform(), {0, 1}, {0, 0}, {1, 1});
            auto& img = cell.gameObject().addComponent<Image>();
            img.sprite = "button_bg";
            img.type = Image::Type::Sliced;
            // Runs from orange at cell 0 to brown at cell 11, so each cell has its own shade and
            // the test can recognise the first cell of the third row, number 8.
            img.color = Color::lerp(kOrange, kBrown, static_cast<float>(i) / 11);
            if (i == 5) {
                auto& lock = rect("Lock", &cell.transform(), {0.5f, 0.5f}, {0, 0}, {70, 70});
                auto& li = lock.gameObject().addComponent<Image>();
                li.sprite = "lock_white";
                li.preserveAspect = true;
            }
        }
        auto& scroll = view.gameObject().addComponent<eng::ui::ScrollRect>();
        scroll.content = content.handle<RectTransform>();
        list = &view;
    }

    // Draws the scene as it stands and does not advance it, so a test must run frames itself for
    // changes that need them. The black clear colour also serves the seam check, which looks for
    // pixels nothing has painted.
    eng::Image render() {
        backend->beginFrame(Color::black());
        eng::UiRenderer::render(*backend);
        backend->endFrame();
        return backend->readPixels();
    }
    // Screen point (y up) to the picture's pixel.
    static Color32 at(const eng::Image& img, Vec2 p) {
        // The picture's rows count from the top, so y 0 is its last row.
        return img.getPixel(static_cast<int>(p.x), img.height() - 1 - static_cast<int>(p.y));
    }
    // Whether a pixel near the colour lies inside the rectangle.
    static bool anyPixel(const eng::Image& img, RectTransform& r,
                         const std::function<bool(Color32)>& wanted) {
        // Goes through the box between the lower-left and upper-right corners, which covers the
        // rectangle only while it is not rotated. It has to lie within the picture.
        auto c = r.screenCorners();
        for (int y = static_cast<int>(c[0].y); y < static_cast<int>(c[2].y); ++y)
            for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[2].x); ++x)
                if (wanted(img.getPixel(x, img.height() - 1 - y))) return true;
        return false;
    }
    static bool near(Color32 p, Color c, int tolerance) {
        Color32 q = Color32::from(c);
        // The channels widen to int before the subtraction, so a negative difference does not
        // wrap. Alpha is not compared.
        return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
               std::abs(p.b - q.b) <= tolerance;
    }

    std::shared_ptr<eng::SdlTextRasterizer> font;
    std::unique_ptr<eng::SdlSurfaceBackend> backend;
    RectTransform* classic = nullptr;
    RectTransform* chineseButton = nullptr;
    RectTransform* list = nullptr;
    Text* english = nullptr;
    Text* chinese = nullptr;
    Text* tip = nullptr;
};

TEST_F(Screenshot, ButtonsAndTextsInBothLanguages) {
    eng::Image img = render();
    // Saved before the checks, so that the picture is there to look at when one of them fails.
    if (const char* path = std::getenv("TANGRAM_UI_SCREENSHOT")) eng::PngCodec::save(img, path);

    // The orange button's body beside its label, and white letters on it.
    Vec2 body = classic->localToScreen({-150, 0});
    EXPECT_TRUE(near(at(img, body), kOrange, 3));
    auto& englishRect = english->rectTransform();
    // The button itself is orange, with little blue in it, so a pixel that is bright in all three
    // channels can only come from the letters.
    EXPECT_TRUE(
        anyPixel(img, englishRect, [](Color32 p) { return p.r > 240 && p.g > 240 && p.b > 240; }));
    // Brown Chinese characters on the light button, and not outside their line.
    auto& chineseRect = chinese->rectTransform();
    EXPECT_TRUE(anyPixel(img, chineseRect, [](Color32 p) { return near(p, kBrown, 12); }));
    EXPECT_FALSE(near(at(img, chineseButton->localToScreen({-160, 0})), kBrown, 40));
    // The tip wraps and shows its number in orange.
    ASSERT_TRUE(tip->picture());
    EXPECT_GT(tip->picture()->height(), 60);  // more than one line
    EXPECT_TRUE(
        anyPixel(img, tip->rectTransform(), [](Color32 p) { return near(p, kOrange, 10); }));
    // The background is drawn in pieces (SDL cannot take it whole) that match its picture.
    auto bg = eng::SpriteLibrary::instance().find("Sprites/BG/bg");
    ASSERT_TRUE(bg);
    // All these points avoid the card (x 75 to 675, y 437 to 1197) and the list (y 60 to 360), so
    // only the background shows there. For instance (500, 400) lies in the gap between the two,
    // and x 30 is left of both.
    for (Vec2 p : {Vec2{5, 5}, Vec2{700, 400}, Vec2{40, 1300}, Vec2{250, 20}, Vec2{500, 400},
                   Vec2{30, 889}, Vec2{30, 1112}}) {
        // The page is read at the screen's own position, with y turned over in 1334 rows, so the
        // background has to be drawn at its natural size.
        Color32 want = bg->page->getPixel(static_cast<int>(p.x), 1333 - static_cast<int>(p.y));
        Color32 got = at(img, p);
        EXPECT_NEAR(got.r, want.r, 3) << p.x << "," << p.y;
        EXPECT_NEAR(got.g, want.g, 3) << p.x << "," << p.y;
        EXPECT_NEAR(got.b, want.b, 3) << p.x << "," << p.y;
    }
    // Pieces meet without seams: no pixel down these columns shows the black it was cleared to.
    for (int x : {5, 100, 745}) {
        int black = 0;
        for (int y = 0; y < img.height(); ++y)
            if (img.getPixel(x, y) == Color32{0, 0, 0, 255}) ++black;
        EXPECT_EQ(black, 0) << "column " << x;
    }
    // The third row starts 8 units above the list's bottom edge (its pivot) and is cut there.
    Color cellColor = Color::lerp(kOrange, kBrown, 8.0f / 11);
    EXPECT_TRUE(near(at(img, list->localToScreen({-220, 4})), cellColor, 3));
    EXPECT_FALSE(near(at(img, list->localToScreen({-220, -6})), cellColor, 30));
}

TEST_F(Screenshot, APressedButtonShrinksAndDarkens) {
    eng::Image before = render();
    Vec2 body = classic->localToScreen({-150, 0});
    // The edge is at -180, so this point is 4 inside. Shrinking to less than about 0.98 uncovers
    // the card here.
    Vec2 edge = classic->localToScreen({-176, 0});  // inside the resting edge
    Color32 rest = at(before, body);
    down(classic->screenCenter());
    eng::Image pressed = render();
    Color32 dark = at(pressed, body);
    EXPECT_LT(dark.r, rest.r - 30);
    // Pressing multiplies the colour by about 0.78: a red of 222 becomes about 173, a drop of 49,
    // which also meets the check above.
    EXPECT_NEAR(dark.r, rest.r * 0.78f, 4);
    EXPECT_TRUE(near(at(before, edge), kOrange, 3));
    EXPECT_FALSE(near(at(pressed, edge), kOrange, 40));
    up(classic->screenCenter());
    eng::Image after = render();
    // Compared exactly, so a release must restore the full colour and leave no trace of the press.
    EXPECT_EQ(at(after, body), rest);
}

}  // namespace
}  // namespace uitest
