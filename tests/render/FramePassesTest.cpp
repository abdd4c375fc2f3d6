/*
 * Checks what is added on top of the drawn scene: immediate quads and glow. Quads go into a shared
 * list, either from a component's callback or directly before draw(), and the list has to be empty
 * again after the frame. The glow tests draw a white line and measure the light beside it under
 * different settings. The blur and lit-area tests need no scene and work on bare images.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "RenderFixture.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/BloomPass.h"

namespace rendertest {
namespace {

// Pushes one screen quad (pixels from the bottom-left) in every immediate pass.
class QuadDrawer : public eng::Component {
public:
    // Two opposite corners; the other two are made by swapping their coordinates, so the quad
    // always has sides parallel to the screen's.
    Vec2 from, to;
    Color color;
    void onImmediateDraw() override {
        eng::ImmediateDraw::quad(from, {to.x, from.y}, to, {from.x, to.y}, color);
    }
};

class ImmediatePass : public RenderFixture {};

TEST_F(ImmediatePass, QuadsDrawOverTheSceneAndAreClearedAfterTheFrame) {
    GameObject& top = square("Top", {}, 4, kRed);
    // Even a high sorting layer must not lift a scene object above the immediate quads.
    top.getComponent<eng::MeshRenderer>()->sortingLayer = 100;
    auto& drawer = engine().createObject("Drawer").addComponent<QuadDrawer>();
    drawer.from = {40, 40};
    drawer.to = {60, 60};
    drawer.color = kGreen;
    eng::Image f = draw();
    EXPECT_TRUE(near(f.getPixel(50, 50), kGreen));
    // The red square spans pixels 30 to 70 and the quad 40 to 60, so this pixel is beside the quad
    // but still on the square.
    EXPECT_TRUE(near(f.getPixel(35, 50), kRed));
    EXPECT_TRUE(eng::ImmediateDraw::quads().empty());
    // The disabled drawer pushes nothing, so green here could only come from a quad kept from the
    // frame before.
    drawer.setEnabled(false);
    EXPECT_TRUE(near(draw().getPixel(50, 50), kRed));
}

TEST_F(ImmediatePass, ScreenPixelsAreStretchedToTheTargetWithYUp) {
    // The target is 100 x 100 pixels, so x shrinks by 2 and y by 4. The different factors would
    // expose a swap of the two axes.
    eng::Screen::set(200, 400);
    // The bottom-left 20 x 40 screen pixels are the target's bottom-left 10 x 10.
    eng::ImmediateDraw::quad({0, 0}, {20, 0}, {20, 40}, {0, 40}, kBlue);
    eng::Image f = draw();
    // Image rows count from the top, so row 95 lies near the bottom edge. Row 85 and column 15 are
    // just outside the 10 x 10 corner.
    EXPECT_TRUE(near(f.getPixel(5, 95), kBlue));
    EXPECT_TRUE(near(f.getPixel(5, 85), kBackground));
    EXPECT_TRUE(near(f.getPixel(15, 95), kBackground));
}

TEST_F(ImmediatePass, RunsWithoutACamera) {
    camera().gameObject().setActive(false);
    eng::ImmediateDraw::quad({0, 0}, {100, 0}, {100, 100}, {0, 100}, kGreen);
    EXPECT_TRUE(near(draw().getPixel(50, 50), kGreen));
}

// A line can glow in two ways: by its material's flag, or by its layer's bit being set in
// glowLayers.
struct GlowCase {
    const char* what;
    bool active;
    float intensity;
    bool glowMaterial;
    int layer;
    int glowLayers;
    int expectedLight;  // -1 none, 1 some, 2 more than at intensity 1
};

class Bloom : public RenderFixture, public ::testing::WithParamInterface<GlowCase> {
protected:
    // Brightness gained just beside a thin white line, where only glow can reach: at both
    // ends and the middle, the least and the most of them.
    std::pair<int, int> lightBesideLine(bool active, float intensity, bool glowMaterial, int layer,
                                        int glowLayers) {
        GameObject& ppv = engine().createObject("PPV");
        ppv.tag = "PPV";
        auto& bloom = ppv.addComponent<eng::BloomEffect>();
        bloom.active = active;
        bloom.intensity = intensity;
        bloom.glowLayers = glowLayers;
        // The line is 0.4 wide and ends at y = 0.2, so the samples at 0.55 lie clear of it and any
        // gain there is glow.
        auto& l = line("Trail", {{-4, 0, 0}, {4, 0, 0}}, 0.4f, Color::white());
        l.material->glow = glowMaterial;
        l.gameObject().layer = layer;
        eng::Image f = draw();
        EXPECT_TRUE(near(at(f, 0, 0.05f), Color::white()));
        // Starts at the largest sum of three colour channels, so the first sample always replaces
        // it.
        int least = 255 * 3, most = 0;
        for (float x : {-3.75f, 0.05f, 3.75f}) {
            int light = brightness(at(f, x, 0.55f)) - brightness(Color32::from(kBackground));
            least = std::min(least, light);
            most = std::max(most, light);
        }
        // Both objects go, because a test may call this twice and the first line's glow would add
        // to the second measurement.
        engine().destroyImmediate(ppv);
        engine().destroyImmediate(l.gameObject());
        return {least, most};
    }
};

TEST_P(Bloom, AddsLightOnlyWhenActive) {
    const GlowCase& c = GetParam();
    auto [least, most] =
        lightBesideLine(c.active, c.intensity, c.glowMaterial, c.layer, c.glowLayers);
    if (c.expectedLight < 0) {
        EXPECT_EQ(most, 0) << c.what;
    } else {
        EXPECT_GT(least, 15) << c.what;
        if (c.expectedLight == 2) {
            // The dimmest sample at the higher intensity must beat the brightest one at intensity
            // 1, so unevenness along the line cannot pass for a stronger glow.
            EXPECT_GT(least, lightBesideLine(true, 1, true, 0, 0).second) << c.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Glow, Bloom,
    ::testing::Values(GlowCase{"off", false, 1, true, 0, 0, -1},
                      GlowCase{"on at the normal value", true, 1, true, 0, 0, 1},
                      GlowCase{"on at the bright value", true, 2, true, 0, 0, 2},
                      GlowCase{"on with no intensity", true, 0, true, 0, 0, -1},
                      GlowCase{"on, but the line does not glow", true, 1, false, 0, 0, -1},
                      GlowCase{"on, the line's layer glows", true, 1, false, 12, 1 << 12, 1},
                      GlowCase{"off, the line's layer glows", false, 1, false, 12, 1 << 12, -1}));

TEST(BloomBlur, SpreadsLightEvenlyAndKeepsItsAmount) {
    eng::Image img(21, 21, {0, 0, 0, 255});
    // Red and blue start at different strengths and green at none; red is measured in detail and
    // blue shows that other channels are blurred too.
    img.setPixel(10, 10, {255, 0, 90, 255});
    eng::BloomPass::blur(img, 2, 3);
    auto red = [&](int x, int y) { return int(img.getPixel(x, y).r); };
    int total = 0;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) total += red(x, y);
    EXPECT_NEAR(total, 255, 40);  // rounding in each pass
    EXPECT_GT(red(10, 10), red(11, 10));
    EXPECT_GT(red(11, 10), red(13, 10));
    EXPECT_EQ(red(9, 10), red(11, 10));
    EXPECT_EQ(red(10, 8), red(10, 12));
    // Column 3 is 7 pixels from the lit one, the first that the blur cannot reach.
    EXPECT_EQ(red(3, 10), 0);  // three passes of radius 2 reach 6 pixels at most
    EXPECT_GT(img.getPixel(10, 10).b, 0);
    EXPECT_EQ(img.getPixel(10, 10).a, 255);  // alpha is left alone
}

TEST(BloomBlur, LitAreaBoundsTheColouredPixels) {
    eng::Image img(30, 20, {0, 0, 0, 255});
    EXPECT_TRUE(eng::BloomPass::litArea(img).empty());
    img.setPixel(4, 3, {0, 1, 0, 255});
    // The alpha of 0 does not matter: a pixel counts as lit by its colour alone, and a value of 1
    // in one channel is enough, as the pixel above shows.
    img.setPixel(20, 15, {0, 0, 9, 0});
    // Both end pixels are included: columns 4 to 20 make 17 and rows 3 to 15 make 13.
    EXPECT_EQ(eng::BloomPass::litArea(img), (eng::RectI{4, 3, 17, 13}));
}

}  // namespace
}  // namespace rendertest
