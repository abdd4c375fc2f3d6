/*
 * Draws known shapes with the SDL surface backend and checks single pixels of the result, without
 * needing a visible window. A test draws into an open frame, either the black one from SetUp or
 * one it begins itself, then closes it and reads the picture back. Sample points sit away from
 * edges where possible, so rounding at a border does not decide the outcome. Texture and render
 * target handles are plain numbers, with 0 meaning no texture, the screen, or a failed creation,
 * depending on the call.
 */
#include <gtest/gtest.h>

#include "DrawHelpers.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlSurfaceBackend.h"

namespace eng {
namespace {

using platformtest::drawQuad;
using platformtest::near;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// Gives each test its own 64 x 64 backend with a frame already open on black, so drawing may start
// at once.
class SurfaceBackend : public ::testing::Test {
protected:
    void SetUp() override {
        r = SdlSurfaceBackend::create(64, 64);
        ASSERT_TRUE(r);
        r->beginFrame(Color::black());
    }
    // Closes the open frame before reading, so the picture holds everything drawn so far. To draw
    // again after this, a test calls beginFrame first.
    Image frame() {
        r->endFrame();
        return r->readPixels();
    }
    std::unique_ptr<SdlSurfaceBackend> r;
};

TEST_F(SurfaceBackend, SizeAndClear) {
    EXPECT_EQ(r->width(), 64);
    EXPECT_EQ(r->height(), 64);
    // Beginning again over the frame from SetUp replaces its black with the new colour.
    r->beginFrame(Color(0, 0, 1, 1));
    Image img = frame();
    ASSERT_EQ(img.width(), 64);
    ASSERT_EQ(img.height(), 64);
    EXPECT_EQ(img.getPixel(0, 0), kBlue);
    EXPECT_EQ(img.getPixel(63, 63), kBlue);
}

TEST_F(SurfaceBackend, SolidTriangleCoversItsInsideOnly) {
    // The long edge is the line x + y = 64, so (10,50) is just inside, with a sum of 60, and
    // (50,50) is well outside.
    Vertex2D v[3] = {{{8, 8}, kRed, {}}, {{56, 8}, kRed, {}}, {{8, 56}, kRed, {}}};
    int idx[3] = {0, 1, 2};
    r->drawTriangles(v, 3, idx, 3, 0, BlendMode::Alpha);
    Image img = frame();
    EXPECT_EQ(img.getPixel(16, 16), kRed);
    EXPECT_EQ(img.getPixel(10, 50), kRed);
    EXPECT_EQ(img.getPixel(50, 50), kBlack);  // beyond the long edge
    EXPECT_EQ(img.getPixel(4, 4), kBlack);
}

TEST_F(SurfaceBackend, VertexColoursInterpolate) {
    Vertex2D v[4] = {
        {{0, 0}, kRed, {}}, {{64, 0}, kBlue, {}}, {{64, 64}, kBlue, {}}, {{0, 64}, kRed, {}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    r->drawTriangles(v, 4, idx, 6, 0, BlendMode::Alpha);
    // Halfway across, red has fallen to about half and blue has risen to half. The wide tolerance
    // leaves room for how the rasteriser places its samples.
    Color32 mid = frame().getPixel(32, 32);
    EXPECT_NEAR(mid.r, 128, 12);
    EXPECT_NEAR(mid.b, 128, 12);
}

// Alpha mixes by the drawn alpha: at 128, red gives 255 * 128 / 255 = 128 and the blue background
// keeps 127. Additive scales the drawn colour by its alpha and adds it: 200 at alpha 128 adds
// about 100, while 200 + 100 stops at 255. In every case the frame stays opaque.
TEST_F(SurfaceBackend, BlendModes) {
    struct Case {
        const char* name;
        Color background;
        Color32 drawn;
        BlendMode mode;
        Color32 expected;
    } cases[] = {
        {"alpha half", Color(0, 0, 1), {255, 0, 0, 128}, BlendMode::Alpha, {128, 0, 127, 255}},
        {"alpha opaque", Color(0, 0, 1), kRed, BlendMode::Alpha, kRed},
        {"alpha clear", Color(0, 0, 1), {255, 0, 0, 0}, BlendMode::Alpha, kBlue},
        {"additive",
         Color(100 / 255.f, 0, 0),
         {0, 100, 0, 255},
         BlendMode::Additive,
         {100, 100, 0, 255}},
        {"additive saturates",
         Color(200 / 255.f, 200 / 255.f, 200 / 255.f),
         {100, 100, 100, 255},
         BlendMode::Additive,
         kWhite},
        {"additive scaled by alpha",
         Color(0, 0, 0),
         {200, 100, 50, 128},
         BlendMode::Additive,
         {100, 50, 25, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts over with the case's background, so no earlier drawing is blended in.
        r->beginFrame(c.background);
        drawQuad(*r, 0, 0, 64, 64, c.drawn, 0, c.mode);
        EXPECT_TRUE(near(frame().getPixel(32, 32), c.expected));
    }
}

// 2x2 texture: red, green on top; blue, white below.
Image quadrants() {
    Image img(2, 2);
    img.setPixel(0, 0, kRed);
    img.setPixel(1, 0, kGreen);
    img.setPixel(0, 1, kBlue);
    img.setPixel(1, 1, kWhite);
    return img;
}

// Sampled with linear filtering, so a pixel's colour leans a little toward its neighbours.
constexpr int kFiltered = 16;

// The 2x2 texture is stretched over 40 x 40 pixels, so a texel covers 20 and the sample points 10
// and 30 lie near the texel centres, where filtering mixes in least. Tint multiplies channel by
// channel: under red, green and blue turn black, and white turns red.
TEST_F(SurfaceBackend, TextureFollowsUvAndVertexTint) {
    TextureId tex = r->createTexture(quadrants());
    ASSERT_NE(tex, 0u);
    struct Case {
        const char* name;
        float u0, v0, u1, v1;
        Color32 tint;
        Color32 topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {"plain", 0, 0, 1, 1, kWhite, kRed, kGreen, kBlue, kWhite},
        {"mirrored", 1, 0, 0, 1, kWhite, kGreen, kRed, kWhite, kBlue},
        {"upside down", 0, 1, 1, 0, kWhite, kBlue, kWhite, kRed, kGreen},
        {"tinted red", 0, 0, 1, 1, kRed, kRed, kBlack, kBlack, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r->beginFrame(Color::black());
        drawQuad(*r, 0, 0, 40, 40, c.tint, tex, BlendMode::Alpha, c.u0, c.v0, c.u1, c.v1);
        Image img = frame();
        EXPECT_TRUE(near(img.getPixel(10, 10), c.topLeft, kFiltered));
        EXPECT_TRUE(near(img.getPixel(30, 10), c.topRight, kFiltered));
        EXPECT_TRUE(near(img.getPixel(10, 30), c.bottomLeft, kFiltered));
        EXPECT_TRUE(near(img.getPixel(30, 30), c.bottomRight, kFiltered));
        // Outside the quad, so the texture must not spill over.
        EXPECT_EQ(img.getPixel(50, 50), kBlack);
    }
}

// The texel is white but fully transparent, so a backend that ignored texture alpha would paint
// white here.
TEST_F(SurfaceBackend, TransparentTexelsLeaveTheBackground) {
    Image img(1, 1, {255, 255, 255, 0});
    TextureId tex = r->createTexture(img);
    r->beginFrame(Color(0, 0, 1));
    drawQuad(*r, 0, 0, 64, 64, kWhite, tex);
    EXPECT_EQ(frame().getPixel(32, 32), kBlue);
}

// The handle stays valid while the picture behind it grows from 1x1 to 2x2. The green and blue
// corners can come only from the new picture.
TEST_F(SurfaceBackend, UpdateTextureMayChangeItsSize) {
    TextureId tex = r->createTexture(Image(1, 1, kRed));
    r->updateTexture(tex, quadrants());
    drawQuad(*r, 0, 0, 40, 40, kWhite, tex);
    Image img = frame();
    EXPECT_TRUE(near(img.getPixel(30, 10), kGreen, kFiltered));
    EXPECT_TRUE(near(img.getPixel(10, 30), kBlue, kFiltered));
}

// While a target is set, size, clearing, drawing and reading back all refer to it instead of the
// screen.
TEST_F(SurfaceBackend, RenderTargetReadBackAndDrawnToScreen) {
    TextureId target = r->createRenderTarget(32, 16);
    ASSERT_NE(target, 0u);
    r->setRenderTarget(target);
    EXPECT_EQ(r->renderTarget(), target);
    EXPECT_EQ(r->width(), 32);
    EXPECT_EQ(r->height(), 16);
    Image fresh = r->readPixels();
    ASSERT_EQ(fresh.width(), 32);
    EXPECT_EQ(fresh.getPixel(5, 5), (Color32{0, 0, 0, 0}));  // a new target is transparent

    // Clears the target only; the screen keeps its black, which the last check below relies on.
    r->clear(Color(0, 1, 0));
    drawQuad(*r, 16, 0, 32, 16, kRed);
    Image back = r->readPixels();
    ASSERT_EQ(back.width(), 32);
    ASSERT_EQ(back.height(), 16);
    EXPECT_EQ(back.getPixel(4, 8), kGreen);
    EXPECT_EQ(back.getPixel(24, 8), kRed);

    r->setRenderTarget(0);
    EXPECT_EQ(r->width(), 64);
    // The 32 x 16 target doubles to 64 x 32, which moves the border between green and red from x =
    // 16 to x = 32. Row 50 lies below the quad and stays black.
    drawQuad(*r, 0, 0, 64, 32, kWhite, target);  // stretched 2x
    Image screen = frame();
    EXPECT_EQ(screen.getPixel(10, 16), kGreen);
    EXPECT_EQ(screen.getPixel(50, 16), kRed);
    EXPECT_EQ(screen.getPixel(32, 50), kBlack);
}

TEST_F(SurfaceBackend, DestroyingTheCurrentTargetReturnsToTheScreen) {
    TextureId target = r->createRenderTarget(8, 8);
    r->setRenderTarget(target);
    // Destroying a target that is in use must not leave drawing pointed at it, so the backend
    // falls back to the screen and its size.
    r->destroyTexture(target);
    EXPECT_EQ(r->renderTarget(), 0u);
    EXPECT_EQ(r->width(), 64);
    LogCapture log;
    // The old handle no longer names a target: the call is logged and the screen stays current.
    r->setRenderTarget(target);
    EXPECT_EQ(r->renderTarget(), 0u);
    EXPECT_TRUE(log.contains("not a render target"));
}

// The clip covers x and y from 10 up to but not including 30, so (20,20) is inside, (40,20) is to
// its right and (20,5) above it. An empty rectangle and no rectangle are opposites: the first
// hides everything, the second lifts the limit.
TEST_F(SurfaceBackend, ClipRectLimitsDrawingToItsArea) {
    struct Case {
        const char* name;
        std::optional<RectI> clip;
        Color32 inside, outside;
    } cases[] = {
        {"clipped", RectI{10, 10, 20, 20}, kRed, kBlack},
        {"empty clip hides all", RectI{10, 10, 0, 0}, kBlack, kBlack},
        {"no clip", std::nullopt, kRed, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r->beginFrame(Color::black());
        r->setClipRect(c.clip);
        drawQuad(*r, 0, 0, 64, 64, kRed);
        Image img = frame();
        EXPECT_EQ(img.getPixel(20, 20), c.inside);
        EXPECT_EQ(img.getPixel(40, 20), c.outside);
        EXPECT_EQ(img.getPixel(20, 5), c.outside);
    }
}

// Switching drops the clip for good: it neither applies to the target nor comes back with the
// screen, where (30,30) lies far outside the old 2x2 area.
TEST_F(SurfaceBackend, ChangingTargetRemovesTheClip) {
    TextureId target = r->createRenderTarget(16, 16);
    r->setClipRect(RectI{0, 0, 2, 2});
    r->setRenderTarget(target);
    drawQuad(*r, 0, 0, 16, 16, kRed);
    EXPECT_EQ(r->readPixels().getPixel(10, 10), kRed);
    r->setRenderTarget(0);
    drawQuad(*r, 0, 0, 64, 64, kGreen);
    EXPECT_EQ(frame().getPixel(30, 30), kGreen);
}

// An unknown texture or an index beyond the vertices skips the drawing instead of failing, and
// repeating the same mistake adds no second log line, so a faulty draw in every frame does not
// flood the log.
TEST_F(SurfaceBackend, BadCallsDrawNothingAndWarnOnce) {
    LogCapture log;
    drawQuad(*r, 0, 0, 64, 64, kRed, 999);
    drawQuad(*r, 0, 0, 64, 64, kRed, 999);
    Vertex2D v[3] = {{{0, 0}, kRed, {}}, {{64, 0}, kRed, {}}, {{0, 64}, kRed, {}}};
    // Index 7 is past the three vertices. The pixel (5,5) checked below lies inside this triangle
    // as well as the quads, so it would turn red if either were drawn.
    int outOfRange[3] = {0, 1, 7};
    r->drawTriangles(v, 3, outOfRange, 3, 0, BlendMode::Alpha);
    EXPECT_EQ(frame().getPixel(5, 5), kBlack);
    EXPECT_EQ(log.count("unknown texture 999"), 1);

    // Creation reports failure by its result, 0 for handles and null for the backend, so callers
    // have to check it.
    EXPECT_EQ(r->createTexture(Image()), 0u);
    EXPECT_EQ(r->createRenderTarget(0, 10), 0u);
    EXPECT_FALSE(SdlSurfaceBackend::create(0, 10));
}

}  // namespace
}  // namespace eng

namespace {

// Two right triangles that share a leg make a big triangle, not the square beside it; a
// rectangle split along its diagonal is still a full rectangle.
TEST(SdlSurfaceBackendQuads, TrianglesSharingALegAreNotDrawnAsARectangle) {
    auto backend = eng::SdlSurfaceBackend::create(64, 64);
    ASSERT_TRUE(backend);
    const eng::Color32 ink{200, 30, 30, 255};
    auto vertex = [&](float x, float y) { return eng::Vertex2D{{x, y}, ink, {0, 0}}; };
    // Two right triangles sharing the bottom edge (4,44)-(44,44): one under the diagonal from
    // (4,4), one under the other diagonal to (44,4). Near the top edge's middle neither covers.
    std::vector<eng::Vertex2D> tri{vertex(4, 44), vertex(44, 44), vertex(44, 4), vertex(4, 4)};
    // The four points are the corners of a square, but the triangles share the side 0-1 and not a
    // diagonal. Code that took four corners and six indices for a rectangle would fill the gap at
    // the top.
    std::vector<int> idx{0, 1, 2, 3, 1, 0};
    backend->beginFrame(eng::Color::white());
    backend->drawTriangles(tri.data(), 4, idx.data(), 6, 0, eng::BlendMode::Alpha);
    // Read with the frame still open, so the second shape is drawn onto the same picture.
    eng::Image img = backend->readPixels();
    EXPECT_EQ(img.getPixel(10, 40), ink);   // inside the first
    EXPECT_EQ(img.getPixel(40, 40), ink);   // inside the second
    // The slanted edges are x + y = 48 and y = x. At (24,8) the sum is only 32 and y is less than
    // x, so the point is above both. The ink has green 30, so 255 can only be the background.
    EXPECT_EQ(img.getPixel(24, 8).g, 255);  // the top middle stays white

    std::vector<eng::Vertex2D> quad{vertex(8, 48), vertex(56, 48), vertex(56, 62), vertex(8, 62)};
    // These triangles share the edge 1-3, a true diagonal, so together they fill the rectangle. It
    // starts at row 48, below the first shape.
    std::vector<int> qi{0, 1, 3, 1, 2, 3};
    backend->drawTriangles(quad.data(), 4, qi.data(), 6, 0, eng::BlendMode::Alpha);
    img = backend->readPixels();
    // The two points lie near opposite corners, one in each triangle, so a missing half would
    // show.
    EXPECT_EQ(img.getPixel(10, 50), ink);
    EXPECT_EQ(img.getPixel(54, 60), ink);
}

}  // namespace
