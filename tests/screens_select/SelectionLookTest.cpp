// Frames of the selection screens in each language, where the pixels are the behaviour: the
// mode buttons in their colours, a dead arrow greyed, a passed puzzle's picture and a locked
// puzzle's lock in the list. Kept as pictures when TANGRAM_KEEP_SCREENSHOTS names a folder.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "SelectFixture.h"
#include "content/ThumbnailCreator.h"
#include "engine/core/DeviceLanguage.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/render/PngCodec.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/Tools.h"
#include "screens/ModelSelectPanel.h"
#include "screens/ScreenKit.h"
#include "storage/PlayerFabsDefine.h"

namespace select_test {
namespace {

float Distance(eng::Color a, eng::Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

class SelectionLook : public SelectFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        eng::DeviceLanguage::setOverride(GetParam() == "zh" ? "zh_CN.UTF-8" : "en_US.UTF-8");
        font = std::make_shared<eng::SdlTextRasterizer>();
        eng::ui::Fonts::setRasterizer(font);
        sim = std::make_unique<testing_support::Sim>(testing_support::Sim::Options{false});
        Install();
        renderer = eng::HeadlessRenderer::create(750, 1334);
        ASSERT_TRUE(renderer);
    }
    void TearDown() override {
        renderer.reset();
        SelectFixture::TearDown();
        eng::ui::Fonts::setRasterizer(nullptr);
    }
    void Shot(const std::string& name) {
        renderer->render();
        frame = renderer->frame();
        if (const char* dir = std::getenv("TANGRAM_KEEP_SCREENSHOTS"))
            renderer->saveScreenshot(std::string(dir) + "/" + name + "-" + GetParam() + ".png");
    }
    // The colour at a screen point (origin bottom-left).
    eng::Color At(eng::Vec2 p) {
        return frame.getPixel(static_cast<int>(p.x), frame.height() - 1 - static_cast<int>(p.y))
            .toColor();
    }
    eng::ui::RectTransform& Rect(const std::string& path) {
        return eng::ui::RectTransform::of(*sim->engine().find("UIPanels/" + path));
    }
    // Pixels inside a control's rectangle within `tolerance` of a colour.
    int PixelsNear(const std::string& path, eng::Color c, float tolerance = 0.06f) {
        auto corners = Rect(path).screenCorners();
        int n = 0;
        for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[1].y); ++y)
            for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x)
                if (Distance(At({static_cast<float>(x), static_cast<float>(y)}), c) < tolerance)
                    ++n;
        return n;
    }

    std::shared_ptr<eng::SdlTextRasterizer> font;
    std::unique_ptr<eng::HeadlessRenderer> renderer;
    eng::Image frame;
};

TEST_P(SelectionLook, StartButtonsInTheHouseColours) {
    Show(UIPanelType::GameStart);
    Shot("select-start");
    const eng::Vec2 leftOfLabel =
        Rect("StartPanel/classic_Btn").screenCorners()[0] + eng::Vec2{30, 64};
    EXPECT_LT(Distance(At(leftOfLabel), ScreenKit::kOrange), 0.05f);
    const eng::Vec2 rotateLeft =
        Rect("StartPanel/rotate_Btn").screenCorners()[0] + eng::Vec2{30, 64};
    EXPECT_LT(Distance(At(rotateLeft), ScreenKit::kBrown), 0.05f);
}

TEST_P(SelectionLook, ADeadArrowIsGreyAndALiveOneBrown) {
    Mark(ModeType::Easy, 1, 1, 1);
    PlayerFabsDefine::SetRecentModeyMode("Easy");
    Show(UIPanelType::ModeSelect);
    Shot("select-modes");
    const eng::Color grey = Tools::HexToColor("A99E97FF");
    const eng::Color brown = Tools::HexToColor("533D30FF");
    // Edges blend into the background, so a few pixels of the other shade are expected.
    const int leftGrey = PixelsNear("ModelSelectPanel/l_Btn", grey);
    const int rightBrown = PixelsNear("ModelSelectPanel/r_Btn", brown);
    EXPECT_GT(leftGrey, 200);
    EXPECT_LT(PixelsNear("ModelSelectPanel/l_Btn", brown), leftGrey / 10);
    EXPECT_GT(rightBrown, 200);
    EXPECT_LT(PixelsNear("ModelSelectPanel/r_Btn", grey), rightBrown / 10);
}

TEST_P(SelectionLook, ListShowsPicturesAndLocks) {
    const eng::Color red{0.8f, 0.1f, 0.1f, 1};
    Mark(ModeType::Easy, 1, 1, 2, 0);
    Mark(ModeType::Easy, 1, 1, 1);
    std::string path = ThumbnailCreator::ColorThumbnailPath(ModeType::Easy, 1, 1);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(eng::PngCodec::save(eng::Image(16, 16, eng::Color32::from(red)), path));
    ASSERT_TRUE(WaitForLoader());
    facade().mode = ModeType::Easy;
    facade().level = 1;
    Show(UIPanelType::Levels);
    Shot("select-levels");
    EXPECT_GT(PixelsNear("LevelsPanel/Scroll View/lvGroup/Lv1", red), 3000);
    EXPECT_EQ(PixelsNear("LevelsPanel/Scroll View/lvGroup/Lv2", red), 0);
    // The open silhouette is dark; the locked one lies under a light veil and its lock.
    EXPECT_GT(PixelsNear("LevelsPanel/Scroll View/lvGroup/Lv2", {0, 0, 0, 1}, 0.1f), 500);
    EXPECT_GT(PixelsNear("LevelsPanel/Scroll View/lvGroup/Lv3", ScreenKit::kBrown), 300);
}

INSTANTIATE_TEST_SUITE_P(Languages, SelectionLook, ::testing::Values("en", "zh"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace select_test
