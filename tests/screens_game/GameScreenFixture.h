#pragma once
// The whole game headless with the real shipped content, and a puzzle opened on the game
// screen the way the level list opens one: the pack's level and outline lists in the game
// manager, the mode's area tolerances in the content loader, the root's selection set.
#include <gtest/gtest.h>

#include <string>

#include "app/GameFacade.h"
#include "puzzle/AutoPlayer.h"
#include "puzzle/GamePlay.h"
#include "puzzle/Tangram.h"
#include "screens/GamePanel.h"
#include "screens/UIManager.h"
#include "storage/PlayerFabsDefine.h"
#include "support/ShippedPuzzle.h"
#include "support/Sim.h"
#include "tutorial/GameGuide.h"

class GameScreenFixture : public ::testing::Test {
protected:
    void SetUp() override { sim.popAllScreens(); }

    GameFacade& root() { return *sim.facade(); }

    // Loads the pack into the game manager and selects the puzzle; false when the shipped
    // content lacks it.
    bool Select(ModeType mode, int level, int lv) {
        return testing_support::SelectShippedPuzzle(root(), mode, level, lv);
    }

    // Opens the puzzle on the game screen (from an empty stack) and waits for the curtain.
    GamePanel& Open(ModeType mode, int level, int lv, bool waitForCurtain = true) {
        EXPECT_TRUE(Select(mode, level, lv));
        sim.ui().PushPanel(UIPanelType::Game);
        if (waitForCurtain) sim.runUntil([&] { return panel().CurtainOpen(); }, 120);
        return panel();
    }

    GamePanel& panel() { return *dynamic_cast<GamePanel*>(sim.ui().GetPanel(UIPanelType::Game)); }
    GamePlay& play() { return *panel().Play(); }
    GameGuide& guide() { return *panel().Guide(); }
    UIPanelType Top() { return sim.ui().TopPanelType(); }

    AutoPlayer Player() {
        return AutoPlayer(play(), [this] { sim.frame(); });
    }

    // Sets a piece exactly on its target without touching it.
    void PutOnTarget(int i) {
        play().PieceAt(i)->SetPos(play().tangramShadowPos[i]);
        play().PieceAt(i)->SetState(TangramState::Set);
    }

    testing_support::Sim sim;
};
