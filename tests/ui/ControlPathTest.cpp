// Finding a control by path for a test tap, as the simulator does.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "support/Sim.h"

namespace uitest {
namespace {

using testing_support::Sim;

class ControlPaths : public UiScene {
protected:
    // Two offer pop-ups with the same close button path, the second one over the first.
    void SetUp() override {
        UiScene::SetUp();
        for (const char* name : {"MovieFree", "SkipOffer"}) {
            auto& panel = rect(name, root(), {0.5f, 0.5f}, {0, 0}, {750, 1334});
            panel.gameObject().addComponent<eng::CanvasGroup>();
            auto& bg = rect("FreeBG", &panel.transform(), {0.5f, 0.5f}, {0, 0}, {600, 600});
            int* counter = std::string(name) == "MovieFree" ? &closedMovie : &closedSkip;
            button("Close_Btn", &bg.transform(), {250, 250}, {80, 80}, counter);
        }
    }
    int closedMovie = 0, closedSkip = 0;
};

TEST_F(ControlPaths, TheReachableMatchWins) {
    auto point = Sim::uiPoint("FreeBG/Close_Btn");
    ASSERT_TRUE(point);
    tap(*point);
    EXPECT_EQ(closedSkip, 1);
    EXPECT_EQ(closedMovie, 0);
    // Hide the top pop-up the way screens do: the one below becomes the reachable match.
    auto* top = engine().find("Canvas/SkipOffer")->getComponent<eng::CanvasGroup>();
    top->alpha = 0;
    top->blocksRaycasts = false;
    tap(*Sim::uiPoint("FreeBG/Close_Btn"));
    EXPECT_EQ(closedMovie, 1);
    EXPECT_TRUE(Sim::uiPoint("Canvas/MovieFree/FreeBG/Close_Btn"));
    EXPECT_FALSE(Sim::uiPoint("Close"));  // a path's end is whole names only
    EXPECT_FALSE(Sim::uiPoint("NoSuch/Close_Btn"));
}

}  // namespace
}  // namespace uitest
