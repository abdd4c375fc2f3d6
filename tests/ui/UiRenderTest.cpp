// Pixels the interface draws: fill amounts, nine-slice borders, canvas group alpha, clipping,
// sorting, and the target size.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/platform/sdl/SdlSurfaceBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiRenderer.h"

namespace uitest {
namespace {

using eng::Color32;
using eng::Vec2;
using eng::ui::Image;

// Draws small scenes through UiRenderer into an SDL surface backend and checks single pixels of
// the frame read back. A test places images on the canvas, calls render() and samples the result
// with at(). As one unit is one pixel, expected positions can be worked out by hand: the canvas
// centre is (100, 100) on the screen. Some tests also read UiRenderer::lastStats(), which speaks
// of the latest render, to see what was culled or batched.
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

// One canvas unit per pixel on a 200 x 200 screen, drawn over black.
class UiPixels : public UiScene {
protected:
    // Calls start() in place of UiScene::SetUp(), whose 750 x 1334 screen does not suit the
    // coordinates used here.
    void SetUp() override {
        start(200, 200);
        // start() has just added the scaler to the canvas object, so the pointer is not null.
        auto* scaler = canvas->gameObject().getComponent<eng::ui::CanvasScaler>();
        scaler->uiScaleMode = eng::ui::CanvasScaler::ScaleMode::ConstantPixelSize;
        backend = eng::SdlSurfaceBackend::create(200, 200);
        ASSERT_TRUE(backend);
    }
    void TearDown() override {
        // The backend goes first, while the engine and the shared instances that
        // UiScene::TearDown() takes down still exist.
        backend.reset();
        UiScene::TearDown();
    }
    // `centre` counts from the middle of the parent, or of the canvas when none is given. Without
    // a sprite or colour the image is a solid white block.
    Image& image(const std::string& name, Vec2 centre, Vec2 size,
                 eng::Transform* parent = nullptr) {
        auto& r = rect(name, parent ? parent : root(), {0.5f, 0.5f}, centre, size);
        return r.gameObject().addComponent<Image>();
    }
    // A pixel of the frame at screen coordinates (origin bottom-left).
    eng::Image render() {
        backend->beginFrame(eng::Color::black());
        eng::UiRenderer::render(*backend);
        backend->endFrame();
        return backend->readPixels();
    }
    // Frame rows run from the top, so y is turned over: in a frame of 200 rows, y = 0 reads row
    // 199 and y = 199 reads row 0.
    static Color32 at(const eng::Image& frame, int x, int y) {
        return frame.getPixel(x, frame.height() - 1 - y);
    }
    std::unique_ptr<eng::SdlSurfaceBackend> backend;
};

TEST_F(UiPixels, FillAmountShowsThatShareOfTheImage) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        float amount;
        bool lowerLeft, upperLeft, upperRight, lowerRight;  // quadrant centres lit
    } cases[] = {
        {"half from the left", Image::FillMethod::Horizontal, Image::Left, 0.5f, 1, 1, 0, 0},
        {"half from the right", Image::FillMethod::Horizontal, Image::Right, 0.5f, 0, 0, 1, 1},
        {"half from the bottom", Image::FillMethod::Vertical, Image::Bottom, 0.5f, 1, 0, 0, 1},
        {"a fifth from the top", Image::FillMethod::Vertical, Image::Top, 0.2f, 0, 0, 0, 0},
        {"radial quarter from the top", Image::FillMethod::Radial360, Image::FromTop, 0.25f, 0, 0,
         1, 0},
        {"radial three quarters from the bottom", Image::FillMethod::Radial360, Image::FromBottom,
         0.75f, 1, 1, 1, 0},
        {"empty", Image::FillMethod::Radial360, Image::FromTop, 0, 0, 0, 0, 0},
        {"full", Image::FillMethod::Radial360, Image::FromTop, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Covers 50 to 150 on both axes, so 75 and 125 are the middles of its quadrants.
        auto& img = image("Fill", {0, 0}, {100, 100});
        img.type = Image::Type::Filled;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        // Radial fills turn clockwise from their origin: a quarter from the top lights the upper
        // right, and three quarters from the bottom light everything but the lower right.
        img.fillAmount = c.amount;
        eng::Image frame = render();
        EXPECT_EQ(at(frame, 75, 75) == kWhite, c.lowerLeft);
        // A fifth from the top reaches from 150 down to 130 and misses the sample at 125, which is
        // why that case expects no quadrant lit.
        EXPECT_EQ(at(frame, 75, 125) == kWhite, c.upperLeft);
        EXPECT_EQ(at(frame, 125, 125) == kWhite, c.upperRight);
        EXPECT_EQ(at(frame, 125, 75) == kWhite, c.lowerRight);
        EXPECT_EQ(at(frame, 40, 100), kBlack);  // outside the image
        // Without this the next case would be drawn over an image already there, and pixels it
        // leaves empty could still be white.
        engine().destroyImmediate(img.gameObject());
    }
    // A quarter from the top covers the top 25 rows only.
    auto& img = image("Fill", {0, 0}, {100, 100});
    img.type = Image::Type::Filled;
    img.fillMethod = Image::FillMethod::Vertical;
    img.fillOrigin = Image::Top;
    img.fillAmount = 0.25f;
    eng::Image frame = render();
    // The fill reaches from 150 down to 125, so 140 lies inside it and 120 below.
    EXPECT_EQ(at(frame, 100, 140), kWhite);
    EXPECT_EQ(at(frame, 100, 120), kBlack);
}

TEST_F(UiPixels, SlicedKeepsTheCornersRound) {
    // The button picture is a white rounded rectangle with a 32-pixel border.
    auto& sliced = image("Sliced", {0, 50}, {160, 60});
    sliced.sprite = "button_bg";
    sliced.type = Image::Type::Sliced;
    auto& simple = image("Simple", {0, -50}, {160, 60});
    simple.sprite = "Sprites/button_bg";
    eng::Image frame = render();
    // Top-left corners: (20, 2) in from the corner lies on the curve's solid side when the
    // corner keeps its size, and in the transparent corner when it is stretched.
    int left = 100 - 80, slicedTop = 150 + 30 - 1, simpleTop = 50 + 30 - 1;
    // left is 20 and slicedTop is 179, so this reads the pixel (40, 177).
    EXPECT_EQ(at(frame, left + 20, slicedTop - 2), kWhite);
    EXPECT_EQ(at(frame, left + 1, slicedTop - 1), kBlack);
    // Asks only that it is not pure white, since a pixel near the curve may be partly covered.
    EXPECT_NE(at(frame, left + 20, simpleTop - 2), kWhite);
    EXPECT_EQ(at(frame, 100, 150), kWhite);  // the middle stretches
}

TEST_F(UiPixels, GroupAlphaTintAndPreserveAspect) {
    auto& panel = rect("Panel", root(), {0.5f, 0.5f}, {-50, 0}, {100, 200});
    // Set on the parent only; Inner has to pick it up from there.
    panel.gameObject().addComponent<eng::CanvasGroup>().alpha = 0.5f;
    auto& inner = image("Inner", {0, 0}, {100, 200}, &panel.transform());
    inner.color = {1, 0, 0, 1};
    auto& tinted = image("Tinted", {50, 50}, {100, 100});
    tinted.setTint({0.5f, 0.5f, 0.5f, 1});
    auto& icon = image("Icon", {50, -50}, {100, 60});  // a square sprite in a wide box
    icon.sprite = "circle";
    icon.preserveAspect = true;
    icon.color = {0, 1, 0, 1};
    eng::Image frame = render();
    Color32 half = at(frame, 50, 100);
    // Half of 255 over black is about 128; the 2 allows for rounding while blending.
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.g, 0);
    Color32 grey = at(frame, 150, 150);
    EXPECT_NEAR(grey.r, 128, 2);
    EXPECT_NEAR(grey.g, 128, 2);
    // Only the middle 60 x 60 of the 100 x 60 box holds the circle.
    EXPECT_EQ(at(frame, 150, 50).g, 255);
    // The circle is held to the box's height of 60, which leaves 20 free at each side: it spans x
    // from 120 to 180, and 105 and 195 stay black.
    EXPECT_EQ(at(frame, 105, 50), kBlack);
    EXPECT_EQ(at(frame, 195, 50), kBlack);
}

TEST_F(UiPixels, ViewportsClipTheirContent) {
    auto& view = rect("View", root(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    view.gameObject().addComponent<eng::ui::RectMask2D>();
    auto& tall = image("Tall", {0, 0}, {80, 180}, &view.transform());
    tall.color = {0, 0, 1, 1};
    eng::Image frame = render();
    EXPECT_EQ(at(frame, 100, 100), (Color32{0, 0, 255, 255}));
    // Tall runs from y = 10 to 190 and the viewport from 50 to 150. So 148 is just inside, while
    // 155 and 40 lie on parts of Tall that are cut off.
    EXPECT_EQ(at(frame, 100, 148), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(at(frame, 100, 155), kBlack);  // beyond the viewport's top
    EXPECT_EQ(at(frame, 100, 40), kBlack);
    // A second canvas on top draws over the clipped one, unclipped.
    eng::GameObject& top = eng::ui::createUiObject("Top");
    // The second canvas has a scaler of its own and needs the same mode, or Over would not land on
    // the expected pixels.
    top.addComponent<eng::ui::CanvasScaler>().uiScaleMode =
        eng::ui::CanvasScaler::ScaleMode::ConstantPixelSize;
    top.addComponent<eng::ui::Canvas>().sortingOrder = 1;
    image("Over", {0, 60}, {20, 20}, &top.transform()).color = {1, 1, 0, 1};
    frame = render();
    // Over spans y from 150 to 170, beyond the viewport's top, so it shows only if the first
    // canvas's clipping ends with that canvas.
    EXPECT_EQ(at(frame, 100, 160), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(eng::UiRenderer::lastStats().canvases, 2);
}

TEST_F(UiPixels, OffscreenCellsAreCulledAndSpritesOfAPageBatch) {
    auto page = std::make_shared<eng::Image>(64, 32, Color32{255, 255, 255, 255});
    // Turns the right half red, so that the two sprites cut from the page can be told apart in the
    // frame.
    for (int x = 32; x < 64; ++x)
        for (int y = 0; y < 32; ++y) page->setPixel(x, y, {255, 0, 0, 255});
    auto& sprites = eng::SpriteLibrary::instance();
    sprites.addSprite("thumb/a", page, {0, 0, 32, 32});
    sprites.addSprite("thumb/b", page, {32, 0, 32, 32});
    // Centres fall at x = 25, 55 and so on to 175, with gaps of 10 between cells. Even ones show
    // the white half, odd ones the red.
    for (int i = 0; i < 6; ++i)
        image("Cell" + std::to_string(i), {-75.0f + 30 * i, 0}, {20, 20}).sprite =
            i % 2 ? "thumb/b" : "thumb/a";
    image("Away", {400, 0}, {20, 20}).sprite = "thumb/a";
    eng::Image frame = render();
    auto stats = eng::UiRenderer::lastStats();
    // Away is centred at x = 500 on a screen 200 wide, so it counts as culled and not among the
    // graphics drawn.
    EXPECT_EQ(stats.graphics, 6);
    EXPECT_EQ(stats.culled, 1);
    // Both sprites lie on one page and so on one texture; switching between them does not break
    // the batch.
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(sprites.textureCount(*backend), 1);
    EXPECT_EQ(at(frame, 25, 100), kWhite);
    EXPECT_EQ(at(frame, 55, 100), (Color32{255, 0, 0, 255}));
}

TEST_F(UiPixels, BatchingKeepsOverlappingGraphicsInOrder) {
    eng::SpriteLibrary::instance().addSprite("white", eng::Image(8, 8, kWhite));
    image("Under", {0, 0}, {100, 100}).sprite = "white";
    image("Red", {0, 0}, {60, 60}).color = {1, 0, 0, 1};
    image("Over", {0, 0}, {20, 20}).sprite = "white";      // same picture as Under, above Red
    image("Beside", {80, 80}, {20, 20}).sprite = "white";  // free to join Under's batch
    eng::Image frame = render();
    // Red would show here if Over had been joined to Under's batch and so drawn too early.
    EXPECT_EQ(at(frame, 100, 100), kWhite);
    EXPECT_EQ(at(frame, 120, 100), (Color32{255, 0, 0, 255}));
    // Under begins at 50 and Red at 70, so only Under covers this pixel.
    EXPECT_EQ(at(frame, 60, 60), kWhite);
    EXPECT_EQ(at(frame, 180, 180), kWhite);
    // Under goes out with Beside, then Red, then Over: three calls for four images.
    EXPECT_EQ(eng::UiRenderer::lastStats().drawCalls, 3);
}

TEST_F(UiPixels, ATargetOfAnotherSizeShowsTheSamePicture) {
    image("Box", {-50, -50}, {50, 50}).color = {0, 1, 0, 1};
    auto big = eng::SdlSurfaceBackend::create(400, 400);
    ASSERT_TRUE(big);
    // The frame is driven by hand because render() draws to the fixture's own backend.
    big->beginFrame(eng::Color::black());
    eng::UiRenderer::render(*big);
    big->endFrame();
    eng::Image frame = big->readPixels();
    EXPECT_EQ(at(frame, 100, 100), (Color32{0, 255, 0, 255}));  // the box's centre, doubled
    // The box spans 25 to 75 on the screen and 50 to 150 on a target twice the size, so 160 is
    // just outside.
    EXPECT_EQ(at(frame, 160, 160), kBlack);
    // `big` ends with this test, so the library must drop the textures it keeps for it while it
    // still exists.
    eng::SpriteLibrary::instance().forgetBackend(*big);
}

}  // namespace
}  // namespace uitest
