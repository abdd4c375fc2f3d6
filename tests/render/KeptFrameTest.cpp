// Kept frames against whole frames on the real game: after every frame of a piece dragged
// across a puzzle, of the level list flicked and coasting, and of a slide between screens, the
// screen drawn only where the frame changed holds exactly the pixels of the frame drawn whole,
// while the drawn part of a drag stays small and a frame at rest draws nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameFacade.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/frame/FrameRenderer.h"
#include "engine/input/Input.h"
#include "engine/io/Folders.h"
#include "engine/platform/sdl/SdlSurfaceBackend.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/ui/Fonts.h"
#include "puzzle/AutoPlayer.h"
#include "puzzle/GamePlay.h"
#include "puzzle/Tangram.h"
#include "screens/GamePanel.h"
#include "screens/UIManager.h"
#include "support/ShippedPuzzle.h"
#include "support/Sim.h"

namespace rendertest {
namespace {

constexpr int kWidth = 450, kHeight = 800;

class KeptFrames : public ::testing::Test {
protected:
    void SetUp() override {
        eng::ui::Fonts::setRasterizer(std::make_shared<eng::SdlTextRasterizer>(
            eng::SdlTextRasterizer::defaultFontPaths(eng::Folders::dataPath())));
        testing_support::Sim::Options o;
        o.startAtBoot = false;
        o.screenWidth = kWidth;
        o.screenHeight = kHeight;
        sim = std::make_unique<testing_support::Sim>(o);
        keptScreen = eng::SdlSurfaceBackend::create(kWidth, kHeight);
        wholeScreen = eng::SdlSurfaceBackend::create(kWidth, kHeight);
        ASSERT_TRUE(keptScreen && wholeScreen);
        kept = std::make_unique<eng::FrameRenderer>(*keptScreen);
        kept->setKeepFrames(true);
        whole = std::make_unique<eng::FrameRenderer>(*wholeScreen);
    }
    void TearDown() override {
        kept.reset();
        whole.reset();
        keptScreen.reset();
        wholeScreen.reset();
        sim.reset();
        eng::ui::Fonts::setRasterizer(nullptr);
        eng::Instances::resetAll();
    }

    // One frame stepped and drawn both ways; the two screens must match pixel for pixel.
    ::testing::AssertionResult Frame() {
        sim->frame();
        last = kept->render();
        kept->present(last);
        // The reference makes its glow anew every frame.
        whole->bloom().forgetLast();
        whole->render();
        wholeScreen->endFrame();
        if (last.drawn) ++drawnFrames;
        for (const eng::RectI& a : last.areas) drawnPixels += static_cast<long>(a.w) * a.h;
        if (last.whole) drawnPixels += static_cast<long>(kWidth) * kHeight;
        ++frames;
        eng::Image a = keptScreen->readPixels(), b = wholeScreen->readPixels();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (!(a.getPixel(x, y) == b.getPixel(x, y)))
                    return ::testing::AssertionFailure()
                           << "frame " << frames << ": pixel (" << x << ", " << y
                           << ") differs from the whole frame's";
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Frames(int n) {
        for (int i = 0; i < n; ++i)
            if (auto r = Frame(); !r) return r;
        return ::testing::AssertionSuccess();
    }
    // Share of the screen drawn per frame since the last reset.
    double DrawnShare() const {
        return frames ? static_cast<double>(drawnPixels) / frames / (kWidth * kHeight) : 0;
    }
    void ResetCounts() { frames = drawnFrames = 0, drawnPixels = 0; }

    bool OpenPuzzle(ModeType mode, int pack, int puzzle) {
        sim->popAllScreens();
        testing_support::SelectShippedPuzzle(*sim->facade(), mode, pack, puzzle);
        sim->ui().PushPanel(UIPanelType::Game);
        return sim->runUntil([] {
            auto* g =
                dynamic_cast<GamePanel*>(UIManager::Instance().TryGetPanel(UIPanelType::Game));
            return g && g->CurtainOpen() && g->Play()->enabled() && g->Play()->PieceCount() > 0;
        });
    }
    GamePlay& Play() {
        return *dynamic_cast<GamePanel*>(sim->ui().TryGetPanel(UIPanelType::Game))->Play();
    }

    std::unique_ptr<testing_support::Sim> sim;
    std::unique_ptr<eng::RenderBackend> keptScreen, wholeScreen;
    std::unique_ptr<eng::FrameRenderer> kept, whole;
    eng::FrameRenderer::Result last;
    int frames = 0, drawnFrames = 0;
    long drawnPixels = 0;
};

TEST_F(KeptFrames, APieceDraggedAcrossThePuzzleAndLetGo) {
    ASSERT_TRUE(OpenPuzzle(ModeType::Master, 5, 100));
    ASSERT_TRUE(Frames(30));
    ResetCounts();
    Tangram& piece = *Play().PieceAt(3);
    const eng::Vec2 start = piece.Position2D();
    eng::Vec2 at = sim->worldToScreen(start);
    sim->touchDown(at);
    ASSERT_TRUE(Frame());
    for (int i = 0; i < 40; ++i) {
        at += eng::Vec2{-3, 7};
        sim->touchMove(at);
        ASSERT_TRUE(Frame());
    }
    EXPECT_GT(eng::Vec2::distance(piece.Position2D(), start), 1.0f);
    EXPECT_EQ(drawnFrames, frames);
    EXPECT_LT(DrawnShare(), 0.2) << "a drag draws little more than the piece's old and new place";
    // Resting under the finger (the snap preview comes), then let go: it snaps or flies back.
    ASSERT_TRUE(Frames(20));
    sim->touchUp(at);
    ASSERT_TRUE(Frames(90));
    ResetCounts();
    ASSERT_TRUE(Frames(10));
    EXPECT_EQ(drawnFrames, 0) << "nothing moves: nothing is drawn";
}

// Solved: the walkers trace the outline in glowing lines, the glow stays over the solved
// figure under the level complete screen; once the walk is over the glow is not made again.
TEST_F(KeptFrames, ASolvedPuzzleWithItsGlowingWalk) {
    ASSERT_TRUE(OpenPuzzle(ModeType::Easy, 1, 5));
    ::testing::AssertionResult failed = ::testing::AssertionSuccess();
    AutoPlayer player(Play(), [&] {
        if (auto r = Frame(); !r && failed) failed = r;
    });
    ASSERT_TRUE(player.Solve().solved);
    ASSERT_TRUE(failed);
    bool glowed = false;
    for (int i = 0; i < 600 && !glowed; ++i) {
        ASSERT_TRUE(Frame());
        glowed = kept->glowed();
    }
    ASSERT_TRUE(glowed) << "the walk glows";
    ASSERT_TRUE(Frames(400));
    ResetCounts();
    ASSERT_TRUE(Frames(20));
    // The level complete screen's star keeps moving; the glowing figure is not drawn again.
    EXPECT_LT(DrawnShare(), 0.03);
}

TEST_F(KeptFrames, TheLevelListFlickedAndCoasting) {
    sim->popAllScreens();
    GameFacade& f = *sim->facade();
    f.mode = ModeType::Easy;
    f.level = 1;
    sim->ui().PushPanel(UIPanelType::Levels);
    ASSERT_TRUE(Frames(60));
    ResetCounts();
    auto centre = testing_support::Sim::uiPoint("LevelsPanel/Scroll View");
    ASSERT_TRUE(centre);
    eng::Vec2 at = *centre;
    sim->touchDown(at);
    ASSERT_TRUE(Frame());
    for (int i = 0; i < 8; ++i) {
        at.y += 30;
        sim->touchMove(at);
        ASSERT_TRUE(Frame());
    }
    sim->touchUp(at);
    ASSERT_TRUE(Frames(120));
    EXPECT_GT(drawnFrames, 60);
}

TEST_F(KeptFrames, ScreensSlidingInAndOut) {
    ASSERT_TRUE(Frames(30));
    sim->popAllScreens();
    sim->ui().PushPanel(UIPanelType::GameStart);
    ResetCounts();
    ASSERT_TRUE(Frames(40));
    sim->ui().PushPanel(UIPanelType::Setting);
    ASSERT_TRUE(Frames(40));
    sim->ui().PopPanel();
    ASSERT_TRUE(Frames(40));
    EXPECT_GT(drawnFrames, 40);
}

}  // namespace
}  // namespace rendertest
