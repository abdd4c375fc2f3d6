#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "widgets/AdaptScreen.h"
#include "widgets/CommonUI.h"
#include "widgets/PoptipAlfa.h"
#include "widgets/PoptipMove.h"
#include "widgets/RectMove.h"
#include "widgets/RoleScroll.h"
#include "widgets/TipPopup.h"

using namespace VornikLib;

namespace {

class SmallWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Instances::resetAll(); }
    void TearDown() override { eng::Instances::resetAll(); }
    eng::Engine& engine() { return loop.engine(); }
    eng::HeadlessLoop loop;
};

TEST_F(SmallWidgetsTest, ASecondTipRestartsTheRiseFromWhereTheFirstBegan) {
    eng::GameObject& text = engine().createObject("TipText");
    text.transform().setPosition({0, 1, 0});
    text.setActive(false);
    text.addComponent<PoptipMove>();
    auto& label = text.addComponent<eng::ui::Text>();
    auto& tip = engine().createObject("TipPopup").addComponent<TipPopup>();
    loop.frame();
    tip.PopTip("ignored");  // no text object yet
    EXPECT_EQ(tip.text, "");
    tip.popUp = text.handle();

    tip.PopTip("first");
    EXPECT_TRUE(text.activeSelf());
    loop.seconds(1.5f);
    EXPECT_GT(text.transform().position().y, 1.5f);
    auto* group = text.getComponent<eng::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_NEAR(group->alpha, 0, 1e-3);

    tip.PopTip("second");
    EXPECT_EQ(label.text, "second");
    EXPECT_FLOAT_EQ(text.transform().position().y, 1);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    loop.seconds(1.9f);
    EXPECT_TRUE(text.activeSelf());
    EXPECT_GT(text.transform().position().y, 3.5f);
    loop.seconds(0.2f);
    EXPECT_FALSE(text.activeSelf());
    EXPECT_FLOAT_EQ(text.transform().position().y, 1);
}

TEST_F(SmallWidgetsTest, AFadingTextIsOpaqueAgainOnceHidden) {
    eng::GameObject& text = engine().createObject("Fade");
    auto& fade = text.addComponent<PoptipAlfa>();
    auto* group = text.getComponent<eng::CanvasGroup>();
    loop.seconds(0.5f);
    EXPECT_GT(group->alpha, 0.1f);
    EXPECT_LT(group->alpha, 0.9f);
    fade.ReStart();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    loop.seconds(1.1f);
    EXPECT_NEAR(group->alpha, 0, 1e-3);
    fade.ReStart();  // no fade running: nothing
    EXPECT_NEAR(group->alpha, 0, 1e-3);
    text.setActive(false);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(SmallWidgetsTest, TallScreensWidenTheCamerasAndMatchTheWidth) {
    struct Case {
        int w, h;
        float size;
        float match;
    };
    const Case cases[] = {
        {1080, 2340, 6.0907f, 0}, {1080, 1920, 5, 1}, {750, 1334, 5, 1}, {1440, 1440, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        eng::Screen::set(c.w, c.h);
        auto& camera = engine().createObject("Camera").addComponent<eng::Camera>();
        camera.orthographicSize = 5;
        float fov = 60;
        auto& scaler = engine().createObject("Canvas").addComponent<eng::ui::CanvasScaler>();
        scaler.matchWidthOrHeight = 0.5f;
        eng::GameObject& o = engine().createObject("Adapt");
        o.setActive(false);  // fields are set before it runs, as on a scene object
        auto& adapt = o.addComponent<AdaptScreen>();
        adapt.orthographicsCamera = {camera.handle<eng::Camera>()};
        adapt.perspectiveCamera = {&fov};
        adapt.canvasScaler = scaler.handle<eng::ui::CanvasScaler>();
        adapt.Apply();
        EXPECT_NEAR(camera.orthographicSize, c.size, 1e-3);
        EXPECT_NEAR(fov, 60 * c.size / 5, 1e-2);
        EXPECT_EQ(scaler.matchWidthOrHeight, c.match);
    }
}

TEST_F(SmallWidgetsTest, TheScrollerSettlesOnItemsAfterARelease) {
    struct Release {
        int32_t past;      // pixels the drag ended past the aim (positive: above)
        int32_t lastStep;  // the last drag step
        int64_t aimItems;  // where the aim ends, in items
    };
    const Release cases[] = {
        {175, 0, 1},    {174, 0, 0}, {174, -11, 1}, {-175, 0, -1},
        {-174, 11, -1}, {0, 10, 0},  {0, -10, 0},
    };
    for (const Release& c : cases) {
        SCOPED_TRACE(std::to_string(c.past) + " " + std::to_string(c.lastStep));
        RectMove m;
        m.XMoveSet(0, 5, 1220, true);
        m.XMoveInto();
        m.XMoveMove(-c.past);
        m.x_v = c.lastStep;
        m.XMoveUp();
        EXPECT_EQ(m.x_aim, c.aimItems * 1220 * RectMove::kOne);
        EXPECT_EQ(m.x_v, 0);
    }
    // Without a loop the aim stays within the row.
    RectMove edge;
    edge.XMoveSet(0, 3, 100, false);
    edge.XMoveInto();
    edge.XMoveMove(-50);
    edge.XMoveUp();
    EXPECT_EQ(edge.x_aim, 0);
    for (int i = 0; i < 4; ++i) {
        edge.XMoveMove(50);
        edge.XMoveUp();
    }
    EXPECT_EQ(edge.x_aim, -200 * RectMove::kOne);
}

TEST_F(SmallWidgetsTest, TheScrollerMovesAQuarterOfTheWayCappedAtSixHundredFifty) {
    struct Case {
        int64_t distance;
        double moved;
    };
    for (Case c : {Case{4000, 162.5}, Case{-4000, -162.5}, Case{8, 2}, Case{600, 150}}) {
        RectMove m;
        m.x_aim = c.distance * RectMove::kOne;
        m.XMoveUpdate();
        EXPECT_DOUBLE_EQ(static_cast<double>(m.x) / RectMove::kOne, c.moved) << c.distance;
    }
    RectMove set;
    set.XMoveSet(9, 4, 100, false);
    EXPECT_EQ(set.x_aim, 400 * RectMove::kOne);
    EXPECT_EQ(set.x, 350 * RectMove::kOne);
}

TEST_F(SmallWidgetsTest, TheCarouselSelectsTheCentredItemAndTheButtonFollowsIt) {
    eng::Screen::set(750, 1334);
    eng::GameObject& root = engine().createObject("Roles");
    auto& scroll = root.addComponent<RoleScroll>();
    for (int i = 0; i < 3; ++i)
        scroll.roles.push_back(
            engine().createObject("Role" + std::to_string(i), &root.transform()).handle());
    eng::GameObject& button = engine().createObject("Cancel", &root.transform());
    button.transform().localPosition = {30, 500, 0};
    scroll.cancleButton = button.handle();
    scroll.awake();
    loop.frame();
    EXPECT_EQ(scroll.SelectedRoleIndex(), 0);
    EXPECT_FLOAT_EQ(scroll.roles[1]->transform().localPosition.x, 1220);
    EXPECT_FLOAT_EQ(button.transform().localPosition.x, 30);

    // A swipe to the left brings the next item to the centre.
    scroll.OnPointerDown({400, 600});
    scroll.OnDrag({300, 600});
    scroll.OnDrag({200, 600});
    scroll.OnPointerUp({200, 600});
    loop.frames(120);
    EXPECT_EQ(scroll.move.x_aim, -1220 * RectMove::kOne);
    EXPECT_EQ(scroll.SelectedRoleIndex(), 1);
    EXPECT_FLOAT_EQ(scroll.roles[1]->transform().localPosition.x, 0);
    EXPECT_FLOAT_EQ(button.transform().localPosition.x, 30);
    EXPECT_FLOAT_EQ(button.transform().localPosition.y, 500);
}

TEST_F(SmallWidgetsTest, TheLoadingOverlayGivesUpAfterAMinute) {
    eng::GameObject& overlay = engine().createObject("Loading");
    overlay.setActive(false);
    auto& ui = engine().createObject("CommonUI").addComponent<CommonUI>();
    EXPECT_EQ(ui.Value(), 0);
    auto& progress = engine().createObject("Progress").addComponent<eng::ui::Image>();
    progress.fillAmount = 0.456f;
    ui.loadImage = progress.handle<eng::ui::Image>();
    EXPECT_EQ(ui.Value(), 46);
    ui.LoadingActive();  // no overlay set: nothing
    ui.Loading = overlay.handle();
    ui.LoadingActive();
    EXPECT_TRUE(overlay.activeSelf());
    loop.seconds(59.9f);
    EXPECT_TRUE(overlay.activeSelf());
    loop.seconds(0.2f);
    EXPECT_FALSE(overlay.activeSelf());
    ui.LoadingActive();
    ui.LoadingInactive();
    EXPECT_FALSE(overlay.activeSelf());
}

TEST_F(SmallWidgetsTest, ASceneLoadedBehindTheOverlayIsActivatedAtNinetyPercent) {
    int built = 0;
    engine().registerScene({"next", 7, [&] { ++built; }});
    eng::GameObject& overlay = engine().createObject("Loading");
    overlay.setActive(false);
    eng::GameObject& holder = engine().createObject("CommonUI");
    engine().dontDestroyOnLoad(holder);
    auto& ui = holder.addComponent<CommonUI>();
    ui.Loading = overlay.handle();
    ui.LoadNextScene("next");
    EXPECT_TRUE(overlay.activeSelf());
    loop.frames(10);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine().activeSceneName(), "next");
}

}  // namespace
