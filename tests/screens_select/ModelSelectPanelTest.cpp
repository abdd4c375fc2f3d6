/*
 * Checks the screen that pages through the five classic modes and lists five packs of 100 puzzles
 * for each. Progress is saved first and the screen opened after it, because opening reads the
 * saved state, picks the page and also opens packs that have been earned. From there a tap leads
 * either to the pack's level list or to the unlock notice. The facade carries the chosen mode and
 * level between these screens, and saved values bring the player back to the same page.
 */
#include <gtest/gtest.h>

#include "SelectFixture.h"
#include "engine/core/DeviceLanguage.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/Tools.h"
#include "screens/ModelSelectPanel.h"
#include "storage/PlayerFabsDefine.h"

namespace select_test {
namespace {

using Stack = std::vector<UIPanelType>;

class ModelSelectPanelTest : public SelectFixture {
protected:
    ModelSelectPanel& modes() { return panel<ModelSelectPanel>(UIPanelType::ModeSelect); }
    // Opens the mode selection on a mode, as returning from one of its packs does.
    void Open(ModeType mode) {
        // The saved recent mode decides which page appears, so it has to be written before the
        // screen is shown.
        PlayerFabsDefine::SetRecentModeyMode(ModeTypeName(mode));
        Show(UIPanelType::ModeSelect);
    }
    std::string Text(const std::string& path) {
        eng::GameObject* o = Find(UIPanelType::ModeSelect, path);
        // A wrong path gives a readable mismatch in the failure output instead of a null
        // dereference.
        return o ? o->getComponent<eng::ui::Text>()->text : "<missing>";
    }
    std::string PackPath(ModeType mode, int n) {
        return "5Lv/" + ModeTypeName(mode) + "/Lv" + std::to_string(n);
    }
    static eng::Color ArrowColor(eng::ui::Button& b) {
        return b.gameObject().getComponent<eng::ui::Image>()->color;
    }
};

TEST_F(ModelSelectPanelTest, PagingWrapsAndSlidesThePages) {
    struct Case {
        ModeType from;
        int click;
        ModeType to;
        const char* title;
    };
    const Case cases[] = {
        {ModeType::Easy, -1, ModeType::Master, "Classic - E"},
        {ModeType::Master, 1, ModeType::Easy, "Classic - A"},
        {ModeType::Hard, 1, ModeType::Expert, "Classic - D"},
        {ModeType::Medium, -1, ModeType::Easy, "Classic - A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ModeTypeName(c.from) + " by " + std::to_string(c.click));
        Open(c.from);
        // SwitchMode is called directly because the arrows are dead at the two ends, so a tap
        // could not reach the wrap from Easy to Master or back.
        modes().SwitchMode(c.click);
        EXPECT_EQ(modes().mode, c.to);
        EXPECT_EQ(modes().classicModeIndex, static_cast<int>(c.to));
        EXPECT_EQ(facade().mode, c.to);
        EXPECT_EQ(Text("mode_Text"), c.title);
        // Halfway both pages show, on either side; the arrows wait for the slide.
        sim->seconds(0.25f);
        eng::GameObject* oldPage = modes().modePanels[c.from].get();
        eng::GameObject* newPage = modes().modePanels[c.to].get();
        EXPECT_TRUE(oldPage->activeSelf());
        EXPECT_TRUE(newPage->activeSelf());
        // Going back moves the old page out to the right while the new one enters from the left;
        // going forward mirrors this. Comparing signs avoids depending on the exact easing curve.
        const float oldX = oldPage->transform().localPosition.x;
        const float newX = newPage->transform().localPosition.x;
        EXPECT_TRUE(c.click < 0 ? (oldX > 0 && newX < 0) : (oldX < 0 && newX > 0));
        EXPECT_FALSE(modes().lBtn->interactable);
        EXPECT_FALSE(modes().rBtn->interactable);
        // Together with the first 0.25 s this makes 0.55 s, just past the end of the slide. The
        // old page is then hidden and the arrows work again.
        sim->seconds(0.3f);
        EXPECT_FALSE(oldPage->activeSelf());
        EXPECT_TRUE(newPage->activeSelf());
        EXPECT_FLOAT_EQ(newPage->transform().localPosition.x, 0);
        EXPECT_TRUE(modes().lBtn->interactable);
        EXPECT_TRUE(modes().rBtn->interactable);
    }
}

TEST_F(ModelSelectPanelTest, SwitchingToTheSamePageSlidesItInAgain) {
    Open(ModeType::Hard);
    // Here the old and the new page are the same object. It must still be active after the slide,
    // although the old page is normally hidden at that point.
    modes().SwitchMode(0);
    eng::GameObject* page = modes().modePanels[ModeType::Hard].get();
    EXPECT_FLOAT_EQ(page->transform().localPosition.x, ModelSelectPanel::kSlideDistance);
    sim->seconds(0.6f);
    EXPECT_TRUE(page->activeSelf());
    EXPECT_FLOAT_EQ(page->transform().localPosition.x, 0);
}

TEST_F(ModelSelectPanelTest, ArrowsAreGreyedAndDeadAtTheEnds) {
    const eng::Color brown = Tools::HexToColor("533D30FF");
    const eng::Color grey = Tools::HexToColor("A99E97FF");
    struct Case {
        ModeType mode;
        bool left, right;
    };
    for (const Case& c : {Case{ModeType::Easy, false, true}, Case{ModeType::Hard, true, true},
                          Case{ModeType::Master, true, false}}) {
        SCOPED_TRACE(ModeTypeName(c.mode));
        Open(c.mode);
        EXPECT_EQ(ArrowColor(*modes().lBtn), c.left ? brown : grey);
        EXPECT_EQ(ArrowColor(*modes().rBtn), c.right ? brown : grey);
        EXPECT_EQ(modes().lBtn->isInteractable(), c.left);
        EXPECT_EQ(modes().rBtn->isInteractable(), c.right);
        // A dead arrow takes no tap; a live one pages with the button sound.
        audio->clearPlayed();
        Tap("l_Btn");
        // A live left arrow steps back one mode, so Hard becomes Medium and Master becomes Expert.
        // Easy keeps its mode, and the subtraction is not evaluated for it.
        EXPECT_EQ(modes().mode,
                  c.left ? static_cast<ModeType>(static_cast<int>(c.mode) - 1) : c.mode);
        EXPECT_EQ(ButtonSounds(), c.left ? 1 : 0);
    }
}

// Twelve passes fall short of the 50 that open the next pack, so packs 2 to 5 keep their locks and
// hide their counts. The total still runs over all five packs, hence 12/500.
TEST_F(ModelSelectPanelTest, PacksShowTheirProgressLocksAndTotal) {
    Mark(ModeType::Medium, 1, 1, 12);
    Open(ModeType::Medium);
    EXPECT_EQ(Text(PackPath(ModeType::Medium, 1) + "/100_Text"), "12/100");
    EXPECT_FALSE(Shown(UIPanelType::ModeSelect, PackPath(ModeType::Medium, 1) + "/suo_Btn"));
    EXPECT_FALSE(Shown(UIPanelType::ModeSelect, PackPath(ModeType::Medium, 1) + "/CompleteTag"));
    for (int n = 2; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(Shown(UIPanelType::ModeSelect, PackPath(ModeType::Medium, n) + "/suo_Btn"));
        EXPECT_FALSE(Shown(UIPanelType::ModeSelect, PackPath(ModeType::Medium, n) + "/100_Text"));
    }
    EXPECT_EQ(Text("num_text"), "12/500");
}

TEST_F(ModelSelectPanelTest, FiftyPassesOpenTheNextPackWhenThePageIsDrawn) {
    struct Case {
        int passedInPack2;
        bool pack3Open;
    };
    // The values sit on either side of the limit: 49 keeps pack 3 shut and 50 opens it. 100 also
    // completes pack 2 and shows its tag. Fresh() clears the progress of the previous case.
    for (const Case& c : {Case{49, false}, Case{50, true}, Case{100, true}}) {
        SCOPED_TRACE(c.passedInPack2);
        Fresh();
        Mark(ModeType::Expert, 1, 1, 100);
        Mark(ModeType::Expert, 2, 1, c.passedInPack2);
        Open(ModeType::Expert);
        // Mark() wrote nothing for pack 3, so a key found here was written while the page was
        // being opened. The lock on the page must agree with that key.
        EXPECT_EQ(PlayerFabsDefine::HasLvKey("Expert", 3, 1), c.pack3Open);
        EXPECT_EQ(Shown(UIPanelType::ModeSelect, PackPath(ModeType::Expert, 3) + "/suo_Btn"),
                  !c.pack3Open);
        EXPECT_EQ(Shown(UIPanelType::ModeSelect, PackPath(ModeType::Expert, 2) + "/CompleteTag"),
                  c.passedInPack2 == 100);
        // Pack 1 is complete, so pack 2 was open already; pack 4 stays shut.
        EXPECT_TRUE(Shown(UIPanelType::ModeSelect, PackPath(ModeType::Expert, 1) + "/CompleteTag"));
        EXPECT_FALSE(PlayerFabsDefine::HasLvKey("Expert", 4, 1));
        EXPECT_EQ(Text("num_text"), std::to_string(100 + c.passedInPack2) + "/500");
    }
}

TEST_F(ModelSelectPanelTest, LastPlayedTagOnlyOnTheLastClassicPack) {
    PlayerFabsDefine::SetLastClassicMode("Hard");
    PlayerFabsDefine::SetLastClassicLevel(3);
    Open(ModeType::Hard);
    // Goes through all 25 packs, including those on hidden pages, so a tag left on in another mode
    // is caught too.
    for (ModeType m :
         {ModeType::Easy, ModeType::Medium, ModeType::Hard, ModeType::Expert, ModeType::Master})
        for (int n = 1; n <= 5; ++n) {
            const bool expected = m == ModeType::Hard && n == 3;
            eng::GameObject* tag = Find(UIPanelType::ModeSelect, PackPath(m, n) + "/LastPlayTag");
            ASSERT_NE(tag, nullptr);
            EXPECT_EQ(tag->activeSelf(), expected) << ModeTypeName(m) << " " << n;
        }
    EXPECT_EQ(Text(PackPath(ModeType::Hard, 3) + "/LastPlayTag/Text"), "Last");
}

TEST_F(ModelSelectPanelTest, OpenPackLoadsItsListAndLockedPackOpensTheNotice) {
    Mark(ModeType::Master, 1, 1, 3);
    Open(ModeType::Master);
    // The locked tap still stores level 2 in the facade, as the notice needs to know which pack
    // was asked for. The notice lies over the mode screen, while an open pack's list takes its
    // place on the stack.
    ASSERT_TRUE(Tap(PackPath(ModeType::Master, 2)));
    EXPECT_EQ(stack(), (Stack{UIPanelType::ModeSelect, UIPanelType::Jiesuo}));
    EXPECT_EQ(facade().level, 2);
    EXPECT_EQ(ButtonSounds(), 1);

    // Opening the screen again clears the notice away, so the second tap starts from the mode
    // screen alone.
    Open(ModeType::Master);
    ASSERT_TRUE(Tap(PackPath(ModeType::Master, 1)));
    EXPECT_EQ(stack(), (Stack{UIPanelType::Levels}));
    EXPECT_EQ(facade().mode, ModeType::Master);
    EXPECT_EQ(facade().level, 1);
    EXPECT_EQ(facade().GetModeData().size(), 100u);
    // The mode is saved as the pack opens, and this is what brings back the Master page when the
    // list is left.
    EXPECT_EQ(PlayerFabsDefine::GetRecentModeMode(), ModeType::Master);
    // Back from the list shows the same page again.
    ASSERT_TRUE(Tap("LevelsPanel/back_Btn"));
    EXPECT_EQ(stack(), (Stack{UIPanelType::ModeSelect}));
    EXPECT_TRUE(Shown(UIPanelType::ModeSelect, "5Lv/Master"));
}

TEST_F(ModelSelectPanelTest, EnteringPreparesTheLevelListAndTheModeThumbnails) {
    Mark(ModeType::Easy, 1, 1, 1);
    PlayerFabsDefine::SetLastClassicMode("Expert");
    Show(UIPanelType::GameStart);
    ASSERT_TRUE(Tap("classic_Btn"));
    // The level list is built ahead of time but stays invisible with alpha 0 and off the stack, so
    // the mode screen is still the only one in play.
    EXPECT_NE(ui().TryGetPanel(UIPanelType::Levels), nullptr);
    EXPECT_EQ(ui().TryGetPanel(UIPanelType::Levels)->canvasGroup().alpha, 0);
    EXPECT_EQ(stack(), (Stack{UIPanelType::ModeSelect}));
    ASSERT_TRUE(WaitForLoader());
    // The last classic mode played decides the page, not the mode that has progress, which is Easy
    // here.
    EXPECT_EQ(facade().mode, ModeType::Expert);
}

// The rule looks at the pack directly before and no further. Pack 2 stays shut with 49 passes in
// pack 1, yet pack 3 is open with 50 in pack 2. Pack 4 has no passes before it, and pack 1 needs
// none.
TEST_F(ModelSelectPanelTest, UnlockRuleNeedsFiftyPassesOfThePackBefore) {
    Mark(ModeType::Easy, 1, 1, 49);
    Mark(ModeType::Easy, 2, 1, 50);
    struct Case {
        int level;
        bool open;
    };
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{3, true}, Case{4, false}})
        EXPECT_EQ(ModelSelectPanel::IsUnLockLevel(ModeType::Easy, c.level), c.open) << c.level;
}

TEST_F(ModelSelectPanelTest, ChineseTitleUsesTheChineseModeName) {
    // The override is set before the restart so that the new run starts with it. The mode name is
    // translated, while the letter D stays the same.
    eng::DeviceLanguage::setOverride("zh_CN.UTF-8");
    Restart();
    Open(ModeType::Expert);
    EXPECT_EQ(Text("mode_Text"), "经典 - D");
}

}  // namespace
}  // namespace select_test
