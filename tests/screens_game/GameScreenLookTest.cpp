// Frames of the game screen in each language: the curtain hides the play area until it opens,
// the guided first puzzle shows its hand, tip and overlay, a hint shows its preview. Kept as
// pictures when TANGRAM_KEEP_SCREENSHOTS names a folder.
#include <cstdlib>
#include <memory>

#include "engine/core/DeviceLanguage.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "screens_game/GameScreenFixture.h"

namespace {

std::string KeepFolder() {
    const char* dir = std::getenv("TANGRAM_KEEP_SCREENSHOTS");
    return dir ? dir : "";
}

// Pixels of the frame (y upward, as the screen) that differ from the other frame.
int Differences(const eng::Image& a, const eng::Image& b, eng::Rect r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); y += 4)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); x += 4) {
            const int row = a.height() - 1 - y;
            if (!(a.getPixel(x, row) == b.getPixel(x, row))) ++n;
        }
    return n;
}

// Pixels close to the controls' dark brown inside the rectangle.
int BrownPixels(const eng::Image& f, eng::Rect r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            const eng::Color c = f.getPixel(x, f.height() - 1 - y).toColor();
            if (std::abs(c.r - 0x53 / 255.0f) < 0.1f && std::abs(c.g - 0x3D / 255.0f) < 0.1f &&
                std::abs(c.b - 0x30 / 255.0f) < 0.1f)
                ++n;
        }
    return n;
}

// The screen rectangle of the first interface object whose path ends with `path`.
eng::Rect ScreenRect(const std::string& path) {
    eng::Rect r;
    for (auto* rt : eng::Engine::get().findObjectsOfType<eng::ui::RectTransform>()) {
        const std::string full = rt->transform().path();
        if (full.size() < path.size() || full.compare(full.size() - path.size(), path.size(), path))
            continue;
        auto c = rt->screenCorners();
        r = {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
        break;
    }
    return r;
}

class GameScreenLook : public GameScreenFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        eng::DeviceLanguage::setOverride(GetParam() == "zh" ? "zh_CN.UTF-8" : "en_US.UTF-8");
        font = std::make_shared<eng::SdlTextRasterizer>();
        eng::ui::Fonts::setRasterizer(font);
        sim.restart();
        GameScreenFixture::SetUp();
        renderer = eng::HeadlessRenderer::create(750, 1334);
    }
    void TearDown() override {
        renderer.reset();
        eng::ui::Fonts::setRasterizer(nullptr);
        eng::DeviceLanguage::reset();
    }
    eng::Image Shot(const std::string& name) {
        renderer->render();
        if (!KeepFolder().empty())
            renderer->saveScreenshot(KeepFolder() + "/" + name + "-" + GetParam() + ".png");
        return renderer->frame();
    }
    std::shared_ptr<eng::SdlTextRasterizer> font;
    std::unique_ptr<eng::HeadlessRenderer> renderer;
};

TEST_P(GameScreenLook, CurtainThenPuzzleThenGuide) {
    ASSERT_TRUE(renderer);
    Open(ModeType::Easy, 1, 1, false);
    sim.frame();
    const eng::Image closed = Shot("game-curtain");
    sim.seconds(0.75f);
    Shot("game-curtain-half");
    sim.seconds(0.4f);
    const eng::Image open = Shot("game-open");
    const eng::Rect playArea{0, 160, 750, 1050};
    EXPECT_GT(Differences(closed, open, playArea), 2000);
    // The title bar's label and buttons are drawn in the controls' brown.
    EXPECT_GT(BrownPixels(open, ScreenRect("TitleBar/ModeText")), 200);
    sim.seconds(0.6f);
    const eng::Image guided = Shot("game-guide");
    const eng::Rect overlay = ScreenRect("GuideMask");
    ASSERT_TRUE(sim.tap("GuideMask/Skip_Btn"));
    sim.frames(2);
    const eng::Image skipped = Shot("game-guide-skipped");
    EXPECT_GT(Differences(guided, skipped, overlay), 500);
    EXPECT_GT(Differences(guided, skipped, playArea), 100);  // the hand and the preview
}

TEST_P(GameScreenLook, HintPreviewOnAnOrdinaryPuzzle) {
    ASSERT_TRUE(renderer);
    root().promptNum(2);
    Open(ModeType::Medium, 1, 12);
    const eng::Image before = Shot("game-medium");
    ASSERT_TRUE(sim.tap("prompt_Btn"));
    sim.seconds(0.4f);
    const eng::Image hinted = Shot("game-hint");
    EXPECT_GT(Differences(before, hinted, {0, 700, 750, 560}), 50);
}

TEST_P(GameScreenLook, RotateTutorialAsksForATap) {
    ASSERT_TRUE(renderer);
    Open(ModeType::Rotate, 1, 1);
    sim.runUntil([&] { return guide().Hand() && guide().tangramIndex == 0; }, 120);
    sim.frames(2);
    const eng::Image drag = Shot("game-rotate-drag");
    AutoPlayer player = Player();
    ASSERT_TRUE(player.Place(0, {0, 0}));
    sim.runUntil([&] { return guide().curGuideType == GuideType::Click; }, 240);
    sim.seconds(0.3f);
    const eng::Image tap = Shot("game-rotate-tap");
    EXPECT_GT(Differences(drag, tap, ScreenRect("GuideMask/GuideTip")), 50);
}

INSTANTIATE_TEST_SUITE_P(Languages, GameScreenLook, ::testing::Values("en", "zh"));

}  // namespace
