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
#include "screens/LevelsPanel.h"
#include "screens/ModelSelectPanel.h"
#include "screens/ScreenKit.h"
#include "storage/PlayerFabsDefine.h"

namespace select_test {
namespace {

float Distance(eng::Color a, eng::Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

// Runs each test once per language on a game drawn off screen. A test shows a screen, calls Shot
// to render it into frame, and then measures colours there with At and PixelsNear. Nothing else
// refreshes frame, so a change on screen needs another Shot before it can be measured.
class SelectionLook : public SelectFixture, public ::testing::WithParamInterface<std::string> {
protected:
    // SelectFixture::SetUp is not called because it forces English. The language and the real font
    // are set before the game is built, so both are in place when its texts are made.
    void SetUp() override {
        eng::DeviceLanguage::setOverride(GetParam() == "zh" ? "zh_CN.UTF-8" : "en_US.UTF-8");
        font = std::make_shared<eng::SdlTextRasterizer>();
        eng::ui::Fonts::setRasterizer(font);
        sim = std::make_unique<testing_support::Sim>(testing_support::Sim::Options{false});
        Install();
        renderer = eng::HeadlessRenderer::create(750, 1334);
        ASSERT_TRUE(renderer);
    }
    // The renderer goes while the game still exists, then the game, and the shared font last, once
    // the game no longer needs it.
    void TearDown() override {
        renderer.reset();
        SelectFixture::TearDown();
        eng::ui::Fonts::setRasterizer(nullptr);
    }
    void Shot(const std::string& name) {
        renderer->render();
        frame = renderer->frame();
        // The language is part of the file name, as in select-start-zh.png, so the two runs do not
        // overwrite each other.
        if (const char* dir = std::getenv("TANGRAM_KEEP_SCREENSHOTS"))
            renderer->saveScreenshot(std::string(dir) + "/" + name + "-" + GetParam() + ".png");
    }
    // The colour at a screen point (origin bottom-left).
    eng::Color At(eng::Vec2 p) {
        // Image rows count from the top, so y is flipped: in a frame 1334 high, y 0 reads row 1333
        // and y 1333 reads row 0.
        return frame.getPixel(static_cast<int>(p.x), frame.height() - 1 - static_cast<int>(p.y))
            .toColor();
    }
    eng::ui::RectTransform& Rect(const std::string& path) {
        return eng::ui::RectTransform::of(*sim->engine().find("UIPanels/" + path));
    }
    // Pixels inside a control's rectangle within `tolerance` of a colour.
    int PixelsNear(const std::string& path, eng::Color c, float tolerance = 0.06f) {
        // Corner 0 is bottom left, 1 top left and 2 top right. The upper bounds are exclusive, so
        // a box from 10 to 20 covers 10 columns.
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

TEST_P(SelectionLook, PassedPuzzlesShowTheirNameUnderThePictureOnOneLineThatFits) {
    const bool zh = GetParam() == "zh";
    Mark(ModeType::Easy, 1, 1, 4, 0);
    // Overwrites the first three open marks with passes, which leaves 4 open but unsolved; the
    // order of the two calls matters.
    Mark(ModeType::Easy, 1, 1, 3);
    ASSERT_TRUE(WaitForLoader());
    facade().mode = ModeType::Easy;
    facade().level = 1;
    // 1 and 2 named, 3 abstract, 4 named but not solved yet.
    std::vector<Level> levels(100);
    levels[0].name = "Cat";
    levels[0].nameZh = "猫";
    levels[1].name = "Swan taking off from the lake at dawn";
    levels[1].nameZh = "黎明时分从湖面起飞的天鹅";
    levels[3].name = "Fox";
    levels[3].nameZh = "狐狸";
    // Hand-made levels go in before the screen opens, so the test knows which names are short, too
    // long or absent.
    facade().SetModeData(levels);
    Show(UIPanelType::Levels);
    Shot("select-levels-names");
    auto name = [this](int lv) {
        return panel<LevelsPanel>(UIPanelType::Levels).names[static_cast<size_t>(lv - 1)].get();
    };
    ASSERT_NE(name(1), nullptr);
    EXPECT_TRUE(name(1)->gameObject().activeInHierarchy());
    EXPECT_EQ(name(1)->text, zh ? "猫" : "Cat");
    // Glyph edges blend with the background, so the tolerance is wider here, and a small count is
    // enough to prove that text was drawn.
    EXPECT_GT(PixelsNear("LevelsPanel/Scroll View/lvGroup/Lv1/Name", ScreenKit::kBrown, 0.15f), 20);
    const std::string ellipsis = "\u2026";
    const std::string& cut = name(2)->text;
    // Without this guard, a text shorter than the ellipsis would make the unsigned subtraction
    // below wrap around.
    ASSERT_GT(cut.size(), ellipsis.size());
    EXPECT_EQ(cut.substr(cut.size() - ellipsis.size()), ellipsis);
    for (int lv : {1, 2}) {
        SCOPED_TRACE(lv);
        const eng::ui::Text* t = name(lv);
        ASSERT_TRUE(t->picture());
        const auto corners = t->rectTransform().screenCorners();
        EXPECT_LE(t->picture()->width(), corners[2].x - corners[0].x + 1);
        EXPECT_LE(t->picture()->height(), corners[1].y - corners[0].y + 1);
        // The picture makes room above the name.
        const auto thumb =
            Rect("LevelsPanel/Scroll View/lvGroup/Lv" + std::to_string(lv) + "/Thumbnail")
                .screenCorners();
        EXPECT_GE(thumb[0].y, corners[1].y - 1);
    }
    EXPECT_FALSE(name(3)->gameObject().activeInHierarchy()) << "an abstract figure has no name";
    EXPECT_FALSE(name(4)->gameObject().activeInHierarchy())
        << "an unsolved puzzle keeps its secret";
}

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
    // With Easy as the recent mode the screen opens at the left end, so the left arrow has nowhere
    // to go while the right one does.
    PlayerFabsDefine::SetRecentModeyMode("Easy");
    Show(UIPanelType::ModeSelect);
    Shot("select-modes");
    const eng::Color grey = Tools::HexToColor("A99E97FF");
    const eng::Color brown = Tools::HexToColor("533D30FF");
    // Edges blend into the background, so a few pixels of the other shade are expected.
    const int leftGrey = PixelsNear("ModelSelectPanel/l_Btn", grey);
    const int rightBrown = PixelsNear("ModelSelectPanel/r_Btn", brown);
    EXPECT_GT(leftGrey, 200);
    // The limit scales with the arrow's own count: 1000 grey pixels allow fewer than 100 brown
    // ones.
    EXPECT_LT(PixelsNear("ModelSelectPanel/l_Btn", brown), leftGrey / 10);
    EXPECT_GT(rightBrown, 200);
    EXPECT_LT(PixelsNear("ModelSelectPanel/r_Btn", grey), rightBrown / 10);
}

TEST_P(SelectionLook, ListShowsPicturesAndLocks) {
    const eng::Color red{0.8f, 0.1f, 0.1f, 1};
    Mark(ModeType::Easy, 1, 1, 2, 0);
    Mark(ModeType::Easy, 1, 1, 1);
    std::string path = ThumbnailCreator::ColorThumbnailPath(ModeType::Easy, 1, 1);
    // The picture is written to the coloured thumbnail path of puzzle 1 before the list opens. Its
    // red stands out, so counting red pixels tells where this picture is drawn.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(eng::PngCodec::save(eng::Image(16, 16, eng::Color32::from(red)), path));
    ASSERT_TRUE(WaitForLoader());
    facade().mode = ModeType::Easy;
    facade().level = 1;
    Show(UIPanelType::Levels);
    Shot("select-levels");
    EXPECT_GT(PixelsNear("LevelsPanel/Scroll View/lvGroup/Lv1", red), 3000);
    // Puzzle 2 is open but not passed, so not one red pixel may show.
    EXPECT_EQ(PixelsNear("LevelsPanel/Scroll View/lvGroup/Lv2", red), 0);
    // The open silhouette is dark; the locked one lies under a light veil and its lock.
    EXPECT_GT(PixelsNear("LevelsPanel/Scroll View/lvGroup/Lv2", {0, 0, 0, 1}, 0.1f), 500);
    EXPECT_GT(PixelsNear("LevelsPanel/Scroll View/lvGroup/Lv3", ScreenKit::kBrown), 300);
}

INSTANTIATE_TEST_SUITE_P(Languages, SelectionLook, ::testing::Values("en", "zh"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace select_test
