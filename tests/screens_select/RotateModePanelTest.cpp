/*
 * These tests open the rotate mode screen and check its five packs: the counts, locks and
 * last-played tag they show, the way they slide in and out, and where a tap on one leads. SetUp
 * starts the game headless and puts the facade in rotate mode. Each test then writes its progress
 * before the screen opens, and reads the results back from scene objects by path and from the
 * screen stack.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SelectFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "screens/RotateModePanel.h"
#include "storage/PlayerFabsDefine.h"

namespace select_test {
namespace {

using Stack = std::vector<UIPanelType>;

class RotateModePanelTest : public SelectFixture {
protected:
    void SetUp() override {
        SelectFixture::SetUp();
        facade().mode = ModeType::Rotate;
    }
    std::string Text(const std::string& path) {
        // An absent object gives a marker string, so a wrong path fails with a readable value; an
        // object that is found must carry a Text component.
        eng::GameObject* o = Find(UIPanelType::RotateMode, path);
        return o ? o->getComponent<eng::ui::Text>()->text : "<missing>";
    }
    static std::string Pack(int n) { return "levelsPanel/Lv" + std::to_string(n); }
    float PackX(int n) {
        return Find(UIPanelType::RotateMode, Pack(n))->transform().localPosition.x;
    }
};

TEST_F(RotateModePanelTest, MarksCountsAndTheLastPlayedTagWithoutUnlocking) {
    Mark(ModeType::Rotate, 1, 1, 60);
    PlayerFabsDefine::SetLastRotateLevel(1);
    Show(UIPanelType::RotateMode);
    EXPECT_EQ(Text("mode_Text"), "Rotate");
    EXPECT_EQ(Text(Pack(1) + "/100_Text"), "60/100");
    EXPECT_TRUE(Shown(UIPanelType::RotateMode, Pack(1) + "/LastPlayTag"));
    EXPECT_EQ(Text(Pack(1) + "/LastPlayTag/Text"), "Last");
    for (int n = 2; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(Shown(UIPanelType::RotateMode, Pack(n) + "/LastPlayTag"));
        EXPECT_TRUE(Shown(UIPanelType::RotateMode, Pack(n) + "/suo_Btn"));
    }
    // Sixty passes do not open pack 2 here: only the level complete screen does that.
    EXPECT_FALSE(PlayerFabsDefine::HasLvKey("Rotate", 2, 1));
    // The other four packs hold no passes, so the total over five packs of 100 is 60 of 500.
    EXPECT_EQ(Text("num_text"), "60/500");
}

TEST_F(RotateModePanelTest, PacksSlideInOneAfterAnotherAndLeaveToAlternateSides) {
    Mark(ModeType::Rotate, 1, 1, 1);
    // PushPanel is called directly because Show would run a full second and hide the slide in
    // progress.
    facade().PushPanel(UIPanelType::RotateMode);
    // Each pack starts its slide 0.1 s after the one above it.
    sim->seconds(0.25f);
    EXPECT_LT(std::abs(PackX(1)), std::abs(PackX(2)));
    // Pack 5 waits 4 x 0.1 = 0.4 s, so at 0.25 s it still stands at its outside position.
    EXPECT_FLOAT_EQ(std::abs(PackX(5)), RotateModePanel::kOutside);
    sim->seconds(0.8f);
    for (int n = 1; n <= 5; ++n) EXPECT_FLOAT_EQ(PackX(n), 0) << n;
    ui().PopPanel();
    // No frame runs after the pop, so the packs must already stand outside, odd ones on the left
    // and even ones on the right.
    for (int n = 1; n <= 5; ++n)
        EXPECT_FLOAT_EQ(PackX(n),
                        n % 2 == 1 ? -RotateModePanel::kOutside : RotateModePanel::kOutside)
            << n;
}

TEST_F(RotateModePanelTest, PacksOpenTheirListOrTheNotice) {
    Mark(ModeType::Rotate, 1, 1, 1);
    Show(UIPanelType::RotateMode);
    ASSERT_TRUE(Tap(Pack(3)));
    // A locked pack puts the notice on top of the pack screen instead of replacing it, and the
    // tapped pack number is stored all the same.
    EXPECT_EQ(stack(), (Stack{UIPanelType::RotateMode, UIPanelType::Jiesuo}));
    EXPECT_EQ(facade().level, 3);

    Show(UIPanelType::RotateMode);
    // None is written first so that the check below can tell that opening a rotate pack stored no
    // mode.
    PlayerFabsDefine::SetRecentModeyMode("None");
    ASSERT_TRUE(Tap(Pack(1)));
    EXPECT_EQ(stack(), (Stack{UIPanelType::Levels}));
    EXPECT_EQ(facade().GetModeData().size(), 100u);
    // The rotate packs leave the classic mode to return to untouched.
    EXPECT_EQ(PlayerFabsDefine::GetRecentModeMode(), ModeType::None);
    ASSERT_TRUE(Tap("LevelsPanel/back_Btn"));
    EXPECT_EQ(stack(), (Stack{UIPanelType::RotateMode}));
    ASSERT_TRUE(Tap("RotateModePanel/back_Btn"));
    EXPECT_EQ(stack(), (Stack{UIPanelType::GameStart}));
}

}  // namespace
}  // namespace select_test
