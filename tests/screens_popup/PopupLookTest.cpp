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
#include "screens/GamePanel.h"

namespace popup_test {
namespace {

std::string KeepFolder() {
    const char* dir = std::getenv("TANGRAM_KEEP_SCREENSHOTS");
    return dir ? dir : "";
}

float Brightness(const eng::Image& f, eng::Vec2 p) {
    eng::Color c =
        f.getPixel(static_cast<int>(p.x), f.height() - 1 - static_cast<int>(p.y)).toColor();
    return (c.r + c.g + c.b) / 3;
}

class PopupLook : public PopupFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        eng::DeviceLanguage::setOverride(GetParam() == "zh" ? "zh_CN.UTF-8" : "en_US.UTF-8");
        font = std::make_shared<eng::SdlTextRasterizer>();
        eng::ui::Fonts::setRasterizer(font);
        PopupFixture::SetUp();
        renderer = eng::HeadlessRenderer::create(750, 1334);
    }
    void TearDown() override {
        renderer.reset();
        PopupFixture::TearDown();
        eng::ui::Fonts::setRasterizer(nullptr);
        eng::DeviceLanguage::reset();
    }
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
    EXPECT_EQ(facade().isChineseLanguge, lang == "zh" ? 1 : 0);
    {
        OpenPuzzle(ModeType::Medium, 1, 4);
        const eng::Image plain = Shot("popup-game-" + lang);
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
            sim->seconds(0.6f);
            eng::Image f = Shot("popup-" + name);
            EXPECT_LT(Brightness(f, corner), Brightness(plain, corner) - 0.1f);
            eng::GameObject* card = sim->engine().find(std::string("UIPanels/") + c.card);
            ASSERT_NE(card, nullptr);
            // Just inside the card's top-left corner, clear of its rounding and its controls.
            eng::Vec2 inside =
                eng::ui::RectTransform::of(*card).screenCorners()[1] + eng::Vec2{40, -40};
            EXPECT_GT(Brightness(f, inside), 0.85f);
            ui().PopPanel();
        }
        // The band over the solved figure, as the player sees it after the outline walk.
        GamePlay* play = dynamic_cast<GamePanel*>(ui().GetPanel(UIPanelType::Game))->Play();
        ASSERT_TRUE(AutoPlayer(*play, [this] { sim->frame(); }).Solve().solved);
        ASSERT_TRUE(sim->runUntil([&] { return top() == UIPanelType::GameOver; }, 1200));
        sim->seconds(0.7f);
        eng::Image over = Shot("popup-GameOver-" + lang);
        EXPECT_GT(Brightness(over, {60, 667 - 230}), 0.85f);  // the band, beside its buttons
        sim->popAllScreens();
        ui().PushPanel(UIPanelType::GameStart);
        facade().SwitchPanel(UIPanelType::Setting);
        sim->seconds(1);
        Shot("popup-Setting-" + lang);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PopupLook, ::testing::Values("en", "zh"));

}  // namespace
}  // namespace popup_test
