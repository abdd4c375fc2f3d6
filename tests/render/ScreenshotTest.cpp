/*
 * Checks whole pictures: a frame saved as a PNG and loaded again, a save that must fail, sprites
 * as large as the frame in several orientations, and the game's background. The Screenshot tests
 * draw in the fixture's small world, while the other two build their own loop or Sim with a 750 x
 * 1334 renderer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RenderFixture.h"
#include "engine/io/Folders.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/SpriteLibrary.h"
#include "support/Sim.h"
#include "support/TempDir.h"

namespace rendertest {
namespace {

// Kept after the run for a look when TANGRAM_KEEP_SCREENSHOTS names a folder.
std::string keepFolder() {
    // An unset variable gives null, which a std::string must not be built from. Unset and empty
    // both come out as an empty string, and callers then keep nothing.
    const char* dir = std::getenv("TANGRAM_KEEP_SCREENSHOTS");
    return dir ? dir : "";
}

class Screenshot : public RenderFixture {};

TEST_F(Screenshot, SavesTheFrameAsAPng) {
    square("Red", {-2, 2, 0}, 3, kRed);
    square("Green", {0, 0, 0}, 3, kGreen.withAlpha(0.7f));
    square("Blue", {2, -2, 0}, 3, kBlue);
    line("Frame", {{-4, -4, 0}, {4, -4, 0}, {4, 4, 0}, {-4, 4, 0}}, 0.3f, Color::white()).loop =
        true;
    eng::Image frame = draw();
    testing_support::TempDir dir("tangram-render-shot");
    std::string file = dir.file("scene.png");
    ASSERT_TRUE(renderer().saveScreenshot(file));
    auto loaded = eng::PngCodec::load(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), kSize);
    EXPECT_EQ(loaded->height(), kSize);
    // PNG loses nothing, so the pictures must be equal to the last bit, with no tolerance.
    EXPECT_TRUE(*loaded == frame);
    // Two blank pictures would be equal as well, so these probes make sure that something was
    // drawn: one in the red square, one on the right side of the white frame.
    EXPECT_TRUE(near(at(*loaded, -3, 3), kRed));
    EXPECT_TRUE(near(at(*loaded, 4, 0), Color::white()));
    if (!keepFolder().empty()) renderer().saveScreenshot(keepFolder() + "/render-scene.png");
}

TEST_F(Screenshot, AnUnwritablePathFailsWithALogLine) {
    // Made before the save, so that it is already listening when the failure is logged.
    eng::LogCapture log;
    EXPECT_FALSE(renderer().saveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.contains("/nonexistent-folder/shot.png"));
}

// Pictures as large as the frame, upright, mirrored and turned, as the software renderer is
// given them.
TEST(LargePictures, DrawWhateverTheirOrientation) {
    testing_support::TempDir dir("tangram-render-large");
    eng::Image picture(750, 1334, {30, 120, 200, 255});
    picture.setPixel(0, 0, {30, 120, 200, 254});  // not quite opaque: blended, not copied
    for (bool opaque : {true, false}) {
        // The library is shared and both passes use the name "big", so the last pass's picture
        // goes first.
        eng::SpriteLibrary::instance().clear();
        eng::SpriteLibrary::instance().addSprite(
            "big", opaque ? eng::Image(750, 1334, {30, 120, 200, 255}) : picture);
        struct Case {
            Vec3 scale;
            float rotation;
        };
        // Mirroring both ways is a half turn, so with the rotation of 180 the fourth case ends
        // upright again.
        for (Case c : {Case{{1, 1, 1}, 0}, Case{{-1, 1, 1}, 0}, Case{{1, -1, 1}, 0},
                       Case{{-1, -1, 1}, 180}, Case{{1.5f, 1.5f, 1}, 30}}) {
            SCOPED_TRACE(std::to_string(c.scale.x) + "," + std::to_string(c.scale.y) + " " +
                         std::to_string(c.rotation) + (opaque ? " opaque" : " blended"));
            eng::Screen::set(750, 1334);
            eng::HeadlessLoop loop;
            GameObject& cam = loop.engine().createObject("Camera");
            cam.tag = "MainCamera";
            // Half the view's height: 1334 pixels at 70 per unit make 19.06 units, half of which
            // is 9.53. The sprite's size uses the same 70, so at scale 1 it just fills the frame.
            cam.addComponent<eng::Camera>().orthographicSize = 1334 / 140.0f;
            GameObject& o = loop.engine().createObject("Big");
            o.transform().localScale = c.scale;
            o.transform().localRotation = c.rotation;
            auto& s = o.addComponent<eng::SpriteRenderer>();
            s.sprite = "big";
            s.size = {750 / 70.0f, 1334 / 70.0f};
            auto renderer = eng::HeadlessRenderer::create(750, 1334);
            ASSERT_TRUE(renderer);
            loop.frame();
            renderer->render();
            // The middle stays inside the picture however it is mirrored or turned. Blending at
            // alpha 254 shifts a channel by at most about 1, within the tolerance of 3, so one
            // expected colour serves both passes.
            EXPECT_TRUE(near(renderer->frame().getPixel(375, 667),
                             Color(30 / 255.0f, 120 / 255.0f, 200 / 255.0f)));
        }
    }
    eng::SpriteLibrary::instance().clear();
}

// The game's main scene through the frame renderer shows the background picture.
TEST(GameScreenshot, MainSceneShowsTheBackgroundPicture) {
    std::string picture = eng::Folders::dataPath() + "/Sprites/background.png";
    auto bg = eng::PngCodec::load(picture);
    if (!bg) GTEST_SKIP() << "no generated sprites at " << picture;
    testing_support::Sim sim;
    auto renderer = eng::HeadlessRenderer::create(750, 1334);
    ASSERT_TRUE(renderer);
    sim.frames(3);
    renderer->render();
    eng::Image f = renderer->frame();
    for (Vec2 p : {Vec2{375, 667}, Vec2{60, 90}, Vec2{700, 1250}}) {
        // The same coordinates are read in the file and in the frame, so this holds only while the
        // background is drawn pixel for pixel from the top left corner.
        Color32 want = bg->getPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_TRUE(
            near(f.getPixel(static_cast<int>(p.x), static_cast<int>(p.y)), want.toColor(), 4))
            << p.x << "," << p.y;
    }
    if (!keepFolder().empty()) renderer->saveScreenshot(keepFolder() + "/render-main-scene.png");
}

}  // namespace
}  // namespace rendertest
