/*
 * Checks the camera's background twice over: as material values and as drawn pixels. The value
 * tests run a headless loop and read the material that BGCamera sets up on its first frame. The
 * picture tests write a small PNG and a sprite index into a temporary folder, point the sprite
 * library at it and compare single pixels of the rendered frame. Screen size and sprite library
 * are shared between tests, so the screen size is set again at the end of the value test and the
 * library is emptied in TearDown.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "content/BGCamera.h"
#include "engine/io/Resources.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/SpriteLibrary.h"
#include "support/TempDir.h"

namespace rendertest {
namespace {

// A screen size in pixels with the material values expected for it. The longer side has aspect 1
// and the shorter one its share of the longer: 1080 x 1920 gives x = 1080 / 1920 = 0.5625 and y =
// 1.
struct AspectCase {
    int width, height;
    float x, y, scale;
};

class BackgroundValues : public ::testing::TestWithParam<AspectCase> {};

TEST_P(BackgroundValues, FollowTheScreenAtStart) {
    const AspectCase& c = GetParam();
    // The size has to be set before the first frame, since that is when the material is computed.
    eng::Screen::set(c.width, c.height);
    eng::HeadlessLoop loop;
    GameObject& cam = loop.engine().createObject("Camera");
    cam.addComponent<eng::Camera>();
    auto& bg = cam.addComponent<BGCamera>();
    loop.frame();
    ASSERT_TRUE(bg.mat);
    EXPECT_EQ(bg.mat->shader, "Custom/BG");
    EXPECT_EQ(bg.mat->bgTex, "Sprites/BG/bg");
    EXPECT_NEAR(bg.mat->aspect.x, c.x, 1e-4);
    EXPECT_NEAR(bg.mat->aspect.y, c.y, 1e-4);
    EXPECT_EQ(bg.mat->aspect.z, 0);
    EXPECT_EQ(bg.mat->aspect.w, 0);
    EXPECT_EQ(bg.mat->scale, c.scale);
    // Computed once: a later screen change is not followed.
    eng::Screen::set(c.height, c.width);
    loop.frame();
    EXPECT_NEAR(bg.mat->aspect.x, c.x, 1e-4);
    // The screen size outlives this test, so the swapped one must not be left behind.
    eng::Screen::set(750, 1334);
}

// The expected scales all fit 16 per 750 pixels of width, rounded down: 1080 gives 23.04 and so
// 23, 1920 gives 40.96 and so 40. The 46-pixel screen gives 0.98, which shows that the scale may
// reach 0.
INSTANTIATE_TEST_SUITE_P(Screens, BackgroundValues,
                         ::testing::Values(AspectCase{1080, 1920, 0.5625f, 1, 23},
                                           AspectCase{750, 1334, 750.0f / 1334, 1, 16},
                                           AspectCase{1920, 1080, 1, 0.5625f, 40},
                                           AspectCase{800, 800, 1, 1, 17},
                                           AspectCase{46, 80, 0.575f, 1, 0}));

TEST(BackgroundMaterial, AnExistingMaterialIsKept) {
    eng::HeadlessLoop loop;
    auto& bg = loop.engine().createObject("Camera").addComponent<BGCamera>();
    // Set before the first frame, so the component finds a material when it starts and must leave
    // its texture name alone.
    bg.mat = std::make_unique<BGCamera::BGMaterial>();
    bg.mat->bgTex = "Sprites/other";
    loop.frame();
    EXPECT_EQ(bg.mat->bgTex, "Sprites/other");
}

// Puts a one-colour picture on disk under the name the background asks for, so that a single pixel
// tells whether the picture, the camera's colour or another object was drawn there.
class BackgroundPicture : public RenderFixture {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.path() + "/Sprites");
        ASSERT_TRUE(eng::PngCodec::save(eng::Image(75, 133, Color32::from(kPicture)),
                                        dir_.path() + "/Sprites/background.png"));
        // BGCamera asks for "Sprites/BG/bg", while the file is called background.png. The alias
        // joins the two; without it the picture would not be found.
        ASSERT_TRUE(eng::writeFileAtomic(dir_.path() + "/Sprites/index.json",
                                         R"({"aliases": {"BG/bg": "background"},
                "sprites": {"background": {"file": "background.png", "width": 75,
                                            "height": 133}}})"));
        // The library is emptied before it gets the new folder, so that sprites from an earlier
        // test cannot answer for the files written here.
        eng::SpriteLibrary::instance().clear();
        eng::SpriteLibrary::instance().setFolder(dir_.path() + "/Sprites");
        RenderFixture::SetUp();
    }
    void TearDown() override {
        RenderFixture::TearDown();
        eng::SpriteLibrary::instance().clear();
        // The temporary folder goes away with the fixture, so the library must not keep pointing
        // at it.
        eng::SpriteLibrary::instance().setFolder("");
    }
    static constexpr Color kPicture{0.1f, 0.4f, 0.9f, 1};
    testing_support::TempDir dir_{"tangram-render-bg"};
};

TEST_F(BackgroundPicture, CoversTheViewBehindEverything) {
    camera().gameObject().addComponent<BGCamera>();
    GameObject& low = square("Low", {}, 2, kRed);
    // Both the very low sorting layer and the great depth would put this square behind ordinary
    // objects. It still has to show in front of the background.
    low.getComponent<eng::MeshRenderer>()->sortingLayer = -1000000;
    low.transform().localPosition.z = 50;  // far behind the camera's plane
    eng::Image f = draw();
    EXPECT_TRUE(near(at(f, 0, 0), kRed));
    // The view reaches 5 units from the centre each way, so these points lie just inside three of
    // its corners, plus one beside the red square, which ends at 1.
    for (Vec2 p : {Vec2{-4.95f, 4.95f}, Vec2{4.95f, -4.95f}, Vec2{4.95f, 4.95f}, Vec2{-3, 0}})
        EXPECT_TRUE(near(at(f, p.x, p.y), kPicture)) << p.x << "," << p.y;
}

TEST_F(BackgroundPicture, FollowsTheCameraSize) {
    camera().gameObject().addComponent<BGCamera>();
    draw();
    // The size changes after a frame has been drawn, so a background fitted only once would leave
    // the corners of the larger view bare.
    camera().orthographicSize = 20;
    eng::Image f = draw();
    EXPECT_TRUE(near(f.getPixel(0, 0), kPicture));
    EXPECT_TRUE(near(f.getPixel(99, 99), kPicture));
}

TEST_F(BackgroundPicture, MissingPictureLeavesTheCameraColour) {
    // The index still lists the sprite, so the name resolves and it is loading the file that
    // fails. The frame then shows the camera's colour and the log names the sprite.
    std::filesystem::remove(dir_.path() + "/Sprites/background.png");
    camera().gameObject().addComponent<BGCamera>();
    eng::LogCapture log;
    EXPECT_TRUE(near(at(draw(), 0, 0), kBackground));
    EXPECT_TRUE(log.contains("BG/bg"));
}

TEST_F(BackgroundPicture, SpritesAreFoundByNameAliasOrResourcePath) {
    for (const char* name : {"background", "BG/bg", "Sprites/BG/bg", "Sprites/background"}) {
        SCOPED_TRACE(name);
        GameObject& o = engine().createObject("Sprite");
        auto& s = o.addComponent<eng::SpriteRenderer>();
        s.sprite = name;
        s.size = {2, 2};
        s.color = Color(1, 1, 1, 1);
        eng::Image f = draw();
        EXPECT_TRUE(near(at(f, 0, 0), kPicture));
        // The sprite is 2 units wide and ends at x = 1, so the camera's colour must show at 1.5.
        EXPECT_TRUE(near(at(f, 1.5f, 0), kBackground));
        // Removed before the next name is tried; otherwise this sprite would still fill the centre
        // and hide a name that is not found.
        engine().destroyImmediate(o);
    }
}

// Opaque pictures and colours are copied rather than blended; anything with alpha still blends.
TEST_F(BackgroundPicture, SeeThroughPicturesBlendAndOpaqueOnesCover) {
    // An alpha of 128 out of 255 is about one half, so this blue over red gives roughly (0.5, 0,
    // 0.5). The tolerance of 4 in the comparison takes up the rounding.
    ASSERT_TRUE(eng::PngCodec::save(eng::Image(4, 4, {0, 0, 255, 128}),
                                    dir_.path() + "/Sprites/glass.png"));
    square("Red", {}, 6, kRed);
    struct Case {
        const char* sprite;
        float tint;
        Color expected;
    };
    // The last case makes an opaque picture see-through by its tint alone, so the choice between
    // copying and blending has to look at the colour as well as the picture.
    for (Case c : {Case{"glass", 1, Color(0.5f, 0, 0.5f)}, Case{"background", 1, kPicture},
                   Case{"background", 0.5f, Color::lerp(kRed, kPicture, 0.5f)}}) {
        SCOPED_TRACE(std::string(c.sprite) + " " + std::to_string(c.tint));
        GameObject& o = engine().createObject("Sprite");
        auto& s = o.addComponent<eng::SpriteRenderer>();
        s.sprite = c.sprite;
        s.size = {2, 2};
        s.color = Color(1, 1, 1, c.tint);
        EXPECT_TRUE(near(at(draw(), 0, 0), c.expected, 4));
        engine().destroyImmediate(o);
    }
}

// Only an opaque picture over the whole view saves clearing the frame; through anything else
// the camera's colour shows, not the last frame's pixels.
TEST_F(BackgroundPicture, FrameIsClearedUnlessAnOpaquePictureCoversIt) {
    ASSERT_TRUE(eng::PngCodec::save(eng::Image(4, 4, {0, 0, 255, 128}),
                                    dir_.path() + "/Sprites/glass.png"));
    struct Case {
        const char* sprite;
        float side;
        Color centre;
    };
    // The view is 10 units wide: a side of 12 covers it, while a side of 8 ends at 4 and leaves
    // the corner at 4.95 to the camera's colour. The glass result is half blue and half camera
    // colour; over leftover red it would have a red part near 0.5 instead of 0.1.
    for (Case c : {Case{"background", 12, kPicture}, Case{"glass", 12, Color(0.1f, 0.1f, 0.6f)},
                   Case{"background", 8, kPicture}}) {
        SCOPED_TRACE(std::string(c.sprite) + " " + std::to_string(c.side));
        GameObject& red = square("Red", {}, 12, kRed);
        draw();  // leaves red all over the frame
        engine().destroyImmediate(red);
        GameObject& o = engine().createObject("Backdrop");
        auto& s = o.addComponent<eng::SpriteRenderer>();
        s.sprite = c.sprite;
        s.size = {c.side, c.side};
        s.sortingLayer = -1000;
        eng::Image f = draw();
        EXPECT_TRUE(near(at(f, 0, 0), c.centre, 4));
        EXPECT_TRUE(near(at(f, 4.95f, 4.95f), c.side > 10 ? c.centre : kBackground, 4));
        engine().destroyImmediate(o);
    }
}

}  // namespace
}  // namespace rendertest
