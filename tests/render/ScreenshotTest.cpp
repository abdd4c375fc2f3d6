#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RenderFixture.h"
#include "engine/io/Folders.h"
#include "engine/render/PngCodec.h"
#include "support/Sim.h"
#include "support/TempDir.h"

namespace rendertest {
namespace {

// Kept after the run for a look when TANGRAM_KEEP_SCREENSHOTS names a folder.
std::string keepFolder() {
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
    EXPECT_TRUE(*loaded == frame);
    EXPECT_TRUE(near(at(*loaded, -3, 3), kRed));
    EXPECT_TRUE(near(at(*loaded, 4, 0), Color::white()));
    if (!keepFolder().empty()) renderer().saveScreenshot(keepFolder() + "/render-scene.png");
}

TEST_F(Screenshot, AnUnwritablePathFailsWithALogLine) {
    eng::LogCapture log;
    EXPECT_FALSE(renderer().saveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.contains("/nonexistent-folder/shot.png"));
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
        Color32 want = bg->getPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_TRUE(
            near(f.getPixel(static_cast<int>(p.x), static_cast<int>(p.y)), want.toColor(), 4))
            << p.x << "," << p.y;
    }
    if (!keepFolder().empty()) renderer->saveScreenshot(keepFolder() + "/render-main-scene.png");
}

}  // namespace
}  // namespace rendertest
