#pragma once
// A player's journeys through the whole game headless, with the shipped content and the real
// screens: taps on the controls by path, pieces moved by real touches (following the guide's
// hand on the tutorial puzzles, solved by the autoplayer elsewhere), progress in a temporary
// preference store that survives a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameFacade.h"
#include "engine/io/PrefStore.h"
#include "engine/ui/Text.h"
#include "puzzle/AutoPlayer.h"
#include "puzzle/GamePlay.h"
#include "puzzle/Tangram.h"
#include "screens/GamePanel.h"
#include "screens/UIManager.h"
#include "storage/PlayerFabsDefine.h"
#include "support/Sim.h"
#include "tutorial/GameGuide.h"

class JourneyFixture : public ::testing::Test {
protected:
    JourneyFixture() = default;
    explicit JourneyFixture(testing_support::Sim::Options options) : sim(options) {}

    // Frames until the predicate holds, giving the content loader's worker threads real time.
    bool Wait(const std::function<bool()>& done, int maxFrames = 1800) {
        return sim.waitUntil(done, maxFrames);
    }

    UIPanelType Top() { return sim.ui().TopPanelType(); }
    std::vector<UIPanelType> Stack() { return sim.ui().StackTypes(); }
    bool WaitTop(UIPanelType t) {
        return Wait([&] { return Top() == t; });
    }

    // Taps the control as soon as it can be reached (screens slide in); false when it never can.
    bool Tap(const std::string& path) {
        return Wait([&] { return sim.tap(path); }, 600);
    }

    GamePanel* Game() { return dynamic_cast<GamePanel*>(sim.ui().TryGetPanel(UIPanelType::Game)); }
    GamePlay& Play() { return *Game()->Play(); }
    GameGuide& Guide() { return *Game()->Guide(); }

    // Waits for the game screen with its curtain open and its controller taking touches.
    bool WaitPlayable() {
        return Wait([&] {
            GamePanel* g = Game();
            return Top() == UIPanelType::Game && g && g->CurtainOpen() && g->Play()->enabled() &&
                   g->Play()->PieceCount() > 0;
        });
    }
    std::string GameLabel() { return Game()->modeText.get()->text; }

    // Plays a guided puzzle by doing what the hand shows: a tap where it taps, a drag onto the
    // target where it drags.
    bool FollowTheHand() {
        const int n = Play().PieceCount();
        for (int guard = 0; guard < 4 * n; ++guard) {
            if (Play().isVictory) return true;
            if (!Wait([&] { return Guide().Hand() && Guide().tangramIndex >= 0; }, 240))
                return Play().isVictory;
            const int i = Guide().tangramIndex;
            if (Guide().curGuideType == GuideType::Click) {
                sim.tapScreen(sim.worldToScreen(Play().PieceAt(i)->Position2D()));
                Wait([&] { return !Play().PieceAt(i)->rotate; }, 240);
                sim.frames(2);
                continue;
            }
            AutoPlayer player(Play(), [this] { sim.frame(); });
            if (!player.Place(i, {i, 0})) return false;
        }
        return Play().isVictory;
    }

    bool SolveWithAutoPlayer() {
        AutoPlayer player(Play(), [this] { sim.frame(); });
        return player.Solve().solved;
    }

    int Key(const std::string& mode, int level, int lv) {
        return PlayerFabsDefine::GetLvKey(mode, level, lv, -1);
    }

    testing_support::Sim sim;
};
