// A frame of each pop-up in each language: the veil darkens what lies below and the card is
// drawn over it. Kept as pictures when TANGRAM_KEEP_SCREENSHOTS names a folder.
#include <cstdlib>
#include <memory>

#include "PopupFixture.h"
#include "engine/core/DeviceLanguage.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/AutoPlayer.h"
#include "puzzle/GamePlay.h"
#include "screens/GameOverPanel.h"
#include "screens/GamePanel.h"

namespace popup_test {
namespace {

// An unset variable becomes an empty string, since a std::string cannot be built from a null
// pointer. Shot takes empty to mean that no picture is kept.
std::string KeepFolder() {
    const char* dir = std::getenv("TANGRAM_KEEP_SCREENSHOTS");
    return dir ? dir : "";
}

// The point counts y upwards from the bottom while image rows count downwards from the top, hence
// the flip: in a frame 1334 high, y 1300 is row 33. The result is the mean of the three colour
// channels, and the point must lie inside the frame.
float Brightness(const eng::Image& f, eng::Vec2 p) {
    eng::Color c =
        f.getPixel(static_cast<int>(p.x), f.height() - 1 - static_cast<int>(p.y)).toColor();
    return (c.r + c.g + c.b) / 3;
}

class PopupLook : public PopupFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        // The language and the font are set before the base SetUp, because the game starts there
        // and its texts depend on both.
        eng::DeviceLanguage::setOverride(GetParam() == "zh" ? "zh_CN.UTF-8" : "en_US.UTF-8");
        font = std::make_shared<eng::SdlTextRasterizer>();
        eng::ui::Fonts::setRasterizer(font);
        PopupFixture::SetUp();
        renderer = eng::HeadlessRenderer::create(750, 1334);
    }
    void TearDown() override {
        // Undone in reverse order, the renderer going before the simulation it draws. The font and
        // the language are global settings and would otherwise carry over into later tests.
        renderer.reset();
        PopupFixture::TearDown();
        eng::ui::Fonts::setRasterizer(nullptr);
        eng::DeviceLanguage::reset();
    }
    // Draws the present state and returns that frame, so a caller must let animations finish
    // first. The file is written only when a folder is named.
    eng::Image Shot(const std::string& name) {
        renderer->render();
        if (!KeepFolder().empty()) renderer->saveScreenshot(KeepFolder() + "/" + name + ".png");
        return renderer->frame();
    }
    std::shared_ptr<eng::SdlTextRasterizer> font;
    std::unique_ptr<eng::HeadlessRenderer> renderer;
};

TEST_P(PopupLook, CardsOverADimmedPuzzle) {
    ASSERT_TRUE(renderer);
    const std::string lang = GetParam();
    // Confirms that the override reached the game before any picture is taken under that
    // language's name.
    EXPECT_EQ(facade().isChineseLanguge, lang == "zh" ? 1 : 0);
    {
        OpenPuzzle(ModeType::Medium, 1, 4);
        const eng::Image plain = Shot("popup-game-" + lang);
        // A point near the top left edge of the screen, away from the cards, where the veil is
        // what changes the brightness.
        const eng::Vec2 corner{20, 1300};
        struct Case {
            UIPanelType type;
            const char* card;
        } cases[] = {{UIPanelType::Pause, "PausePanel/bg"},
                     {UIPanelType::MovieFree, "MovieFreePanel/FreeBG"},
                     {UIPanelType::SkipOffer, "SkipOfferPanel/FreeBG"},
                     {UIPanelType::SkipConfirm, "SkipConfirmPanel/bg"},
                     {UIPanelType::HintConfirm, "HintConfirmPanel/bg"},
                     {UIPanelType::Jiesuo, "DeblockPanel/bg"},
                     {UIPanelType::Comment, "CommetPanel/bg"}};
        for (const Case& c : cases) {
            std::string name = UIPanelTypeName(c.type) + "-" + lang;
            SCOPED_TRACE(name);
            ui().PushPanel(c.type);
            // Lets the entry animation end, so the veil and the card are measured at full
            // strength.
            sim->seconds(0.6f);
            eng::Image f = Shot("popup-" + name);
            // Compared with the same spot in the plain frame rather than with a fixed value, as
            // the puzzle's own background sets the starting brightness.
            EXPECT_LT(Brightness(f, corner), Brightness(plain, corner) - 0.1f);
            eng::GameObject* card = sim->engine().find(std::string("UIPanels/") + c.card);
            ASSERT_NE(card, nullptr);
            // Just inside the card's top-left corner, clear of its rounding and its controls.
            eng::Vec2 inside =
                eng::ui::RectTransform::of(*card).screenCorners()[1] + eng::Vec2{40, -40};
            // The cards are light, so a high value here shows that the card lies above the veil
            // and is not dimmed by it.
            EXPECT_GT(Brightness(f, inside), 0.85f);
            ui().PopPanel();
        }
        // The band over the solved figure, as the player sees it after the outline walk.
        GamePlay* play = dynamic_cast<GamePanel*>(ui().GetPanel(UIPanelType::Game))->Play();
        // Needs the game screen back on top, which the pop after each case ensures.
        ASSERT_TRUE(AutoPlayer(*play, [this] { sim->frame(); }).Solve().solved);
        ASSERT_TRUE(sim->runUntil([&] { return top() == UIPanelType::GameOver; }, 1200));
        sim->seconds(0.7f);
        eng::Image over = Shot("popup-GameOver-" + lang);
        // 667 is half the frame height, so the point is 230 below the middle, at y 437, and 60
        // from the left edge.
        EXPECT_GT(Brightness(over, {60, 667 - 230}), 0.85f);  // the band, beside its buttons
        sim->popAllScreens();
        // Puts the start screen down first, so that Setting is opened over it. This last picture
        // has no brightness check.
        ui().PushPanel(UIPanelType::GameStart);
        facade().SwitchPanel(UIPanelType::Setting);
        sim->seconds(1);
        Shot("popup-Setting-" + lang);
    }
}

TEST_P(PopupLook, LevelCompleteNamesTheFigureOnOneLineThatFits) {
    ASSERT_TRUE(renderer);
    const bool zh = GetParam() == "zh";
    // The cases run from a name that fits easily to one that must be shortened, and end with an
    // empty name, for which the label is hidden.
    struct Case {
        const char* en;
        const char* zh;
        bool cut;  // too long even at the smallest size
    } cases[] = {
        {"Swan", "天鹅", false},
        {"Swan taking off", "从湖面起飞的天鹅", false},
        {"A swan taking off from the lake at dawn with its wings wide open",
         "黎明时分张开双翅从平静的湖面上慢慢起飞的白色天鹅和它的影子", true},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en);
        Select(ModeType::Easy, 1, 2);
        // The list counts from 0 and puzzles from 1, so the selected puzzle 2 is entry 1. Its
        // neighbours stay unnamed, and picking the wrong entry would show up as a missing name.
        std::vector<Level> levels(3);
        levels[1].name = c.en;
        levels[1].nameZh = c.zh;
        // Given before the push, so the name is there when the screen comes up.
        facade().SetModeData(levels);
        ui().PushPanel(UIPanelType::GameOver);
        sim->seconds(0.7f);
        Shot(std::string("popup-GameOver-name-") + (c.cut ? "long-" : "") + GetParam());
        eng::ui::Text* name = panel<GameOverPanel>(UIPanelType::GameOver).nameText.get();
        ASSERT_NE(name, nullptr);
        const std::string expected = zh ? c.zh : c.en;
        if (expected.empty()) {
            EXPECT_FALSE(name->gameObject().activeInHierarchy());
        } else {
            EXPECT_TRUE(name->gameObject().activeInHierarchy());
            const std::string ellipsis = "\u2026";
            if (c.cut) {
                ASSERT_GT(name->text.size(), ellipsis.size());
                // Sizes are in bytes, and the ellipsis takes three of them in UTF-8, so it is
                // measured rather than counted as one character.
                const std::string kept = name->text.substr(0, name->text.size() - ellipsis.size());
                EXPECT_EQ(name->text.substr(kept.size()), ellipsis) << name->text;
                // Searching backwards from position 0 can match only at the start, so this tests
                // that the kept part is a prefix of the full name.
                EXPECT_EQ(expected.rfind(kept, 0), 0u) << name->text;
            } else {
                EXPECT_EQ(name->text, expected);
            }
            ASSERT_TRUE(name->picture());
            const auto corners = name->rectTransform().screenCorners();
            // Corner 0 is the bottom left, 1 the top left and 2 the top right, giving width and
            // height. The extra 1 allows for rounding to whole pixels.
            EXPECT_LE(name->picture()->width(), corners[2].x - corners[0].x + 1);
            EXPECT_LE(name->picture()->height(), corners[1].y - corners[0].y + 1);
        }
        ui().PopPanel();
    }
}

// Every test of the suite runs once for each language, with the value reaching it through
// GetParam().
INSTANTIATE_TEST_SUITE_P(Languages, PopupLook, ::testing::Values("en", "zh"));

}  // namespace
}  // namespace popup_test
