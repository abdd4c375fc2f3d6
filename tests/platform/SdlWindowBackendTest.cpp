/*
 * Draws one scene through the window backend and the off-screen backend and requires every pixel
 * to match, then checks that the window options take effect. Both images come from the same
 * drawing function and the same rasterizer, so a difference points to the backends and not to the
 * input. SDL's dummy video driver is started by the fixture before any window is created.
 */
#include <gtest/gtest.h>

#include "DrawHelpers.h"
#include "SdlTestEnvironment.h"
#include "engine/platform/sdl/SdlSurfaceBackend.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/platform/sdl/SdlWindowBackend.h"

namespace eng {
namespace {

using platformtest::drawQuad;

// The same few calls every backend must draw alike: triangles, an additive quad, a texture,
// text in both languages and a render target.
Image drawScene(RenderBackend& r, TextRasterizer& text) {
    r.beginFrame(Color(0.9f, 0.85f, 0.7f));
    Vertex2D tri[3] = {{{20, 20}, {222, 117, 1, 255}, {}},
                       {{200, 40}, {83, 61, 48, 255}, {}},
                       {{60, 220}, {83, 61, 48, 200}, {}}};
    int idx[3] = {0, 1, 2};
    r.drawTriangles(tri, 3, idx, 3, 0, BlendMode::Alpha);
    // The additive quad reaches past the triangle onto the plain background. There the blue of
    // about 179 plus 200 saturates at 255, while the background alone stays below the 200 that the
    // test asks for at (170, 170).
    drawQuad(r, 100, 100, 180, 180, {60, 60, 200, 255}, 0, BlendMode::Additive);
    Image checker(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            checker.setPixel(x, y,
                             (x + y) % 2 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 128});
    TextureId tex = r.createTexture(checker);
    drawQuad(r, 10, 240, 90, 320, {255, 255, 255, 255}, tex);
    // The text is rasterized in white so that the quad's vertex colour decides the final tint. The
    // quad takes the measured size, which keeps one texel to one pixel.
    TextureId words = r.createTexture(text.rasterize("Tangram 七巧板", 28, Color::white()));
    Vec2 size = text.measure("Tangram 七巧板", 28);
    drawQuad(r, 20, 340, 20 + size.x, 340 + size.y, {83, 61, 48, 255}, words);
    TextureId target = r.createRenderTarget(40, 40);
    r.setRenderTarget(target);
    r.clear(Color(0, 0.5f, 0, 1));
    drawQuad(r, 10, 10, 30, 30, {255, 0, 0, 255});
    // Target 0 is the frame itself. Without this switch the next quad and the readback would go to
    // the 40 x 40 texture.
    r.setRenderTarget(0);
    drawQuad(r, 200, 240, 280, 320, {255, 255, 255, 255}, target);
    // Pixels are read while the frame is still open, and the textures are destroyed only after
    // that, once no draw call depends on them.
    Image out = r.readPixels();
    r.destroyTexture(tex);
    r.destroyTexture(words);
    r.destroyTexture(target);
    r.endFrame();
    return out;
}

// SDL video starts in SetUp and stops in TearDown. The windows are locals of the test bodies, so
// they are destroyed before SDL shuts down.
class WindowBackend : public platformtest::SdlVideo {};

TEST_F(WindowBackend, DrawsTheSamePixelsAsTheOffScreenBackend) {
    std::unique_ptr<SdlWindowBackend> window = SdlWindowBackend::create();
    ASSERT_TRUE(window);
    // Portrait, however the dummy screen shrank it.
    EXPECT_GT(window->height(), window->width());
    // The surface copies the window's actual size, not a requested one, so the two images can be
    // compared pixel by pixel.
    std::unique_ptr<SdlSurfaceBackend> surface =
        SdlSurfaceBackend::create(window->width(), window->height());
    ASSERT_TRUE(surface);
    SdlTextRasterizer text;
    ASSERT_TRUE(text.ready());

    Image fromWindow = drawScene(*window, text);
    Image fromSurface = drawScene(*surface, text);
    ASSERT_EQ(fromWindow.width(), window->width());
    int differ = 0;
    // The counter is only incremented when two pixels differ, because && stops at the first false
    // operand. All differences are counted, but just the first ten are printed.
    for (int y = 0; y < fromWindow.height(); ++y)
        for (int x = 0; x < fromWindow.width(); ++x)
            if (!(fromWindow.getPixel(x, y) == fromSurface.getPixel(x, y)) && differ++ < 10)
                ADD_FAILURE() << x << "," << y << " "
                              << platformtest::show(fromWindow.getPixel(x, y)) << " vs "
                              << platformtest::show(fromSurface.getPixel(x, y));
    EXPECT_EQ(differ, 0) << "window renderer: " << window->rendererName();
    // And the scene did draw: the additive quad is brighter than the background in blue.
    EXPECT_GT(fromSurface.getPixel(170, 170).b, 200);
    // The 40 x 40 target is drawn at twice its size from (200, 240), so this point maps to ((240 -
    // 200) / 2, (280 - 240) / 2) = (20, 20), inside the red square and not the green clear colour.
    EXPECT_EQ(fromSurface.getPixel(240, 280), (Color32{255, 0, 0, 255}));
}

TEST_F(WindowBackend, OptionsSetTheTitle) {
    WindowOptions options;
    options.title = "Tangram test";
    options.width = 200;
    options.height = 300;
    options.software = true;
    std::unique_ptr<SdlWindowBackend> window = SdlWindowBackend::create(options);
    ASSERT_TRUE(window);
    EXPECT_STREQ(SDL_GetWindowTitle(window->window()), "Tangram test");
    EXPECT_EQ(window->width(), 200);
    EXPECT_EQ(window->height(), 300);
    EXPECT_EQ(window->rendererName(), "software");
}

}  // namespace
}  // namespace eng
