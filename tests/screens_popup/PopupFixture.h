#pragma once
// The whole game headless with a recording host, a recording sound output and the service
// library's objects the pop-ups use (the rewarded-video entry point with its loading overlay,
// the floating tip), as the launch scene carries them. Progress is written straight into the
// preference store; puzzles are opened the way a player opens them, through the mode screen
// and the level list.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameFacade.h"
#include "app/ModeType.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/host/HostBridge.h"
#include "screens/UIManager.h"
#include "support/Sim.h"

namespace popup_test {

class PopupFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the service objects under the current host (call again after changing the host).
    void StartServices();

    GameFacade& facade() { return *sim->facade(); }
    UIManager& ui() { return sim->ui(); }
    std::vector<UIPanelType> stack() { return ui().StackTypes(); }
    UIPanelType top() { return ui().TopPanelType(); }
    template <class T>
    T& panel(UIPanelType type) {
        return *dynamic_cast<T*>(ui().GetPanel(type));
    }

    // Sets the current selection (as the mode and level screens do) without opening anything.
    void Select(ModeType mode, int level, int lv);
    // Opens the puzzle on the game screen through the mode screen and the level list, and waits
    // until it is laid out and its curtain has opened.
    void OpenPuzzle(ModeType mode, int level, int lv);
    // Marks puzzles first..last of a pack passed.
    static void Pass(ModeType mode, int level, int first, int last);
    // Marks `count` classic puzzles passed, pack by pack from Easy.
    static void PassClassic(int count);
    // What the completion check leaves behind for the puzzle now selected.
    void Solved(bool firstTime);

    // Taps a showing control by path and runs a frame for its effects.
    void Tap(const std::string& path);
    int ButtonSounds() const;

    // Reports made to the host ("facebookTrack"), event name and parameter map in order.
    struct Tracked {
        std::string event;
        std::map<std::string, std::string> params;
    };
    std::vector<Tracked> TrackedEvents() const;
    std::vector<eng::RecordingHost::Call> HostCalls(const std::string& method) const;

    std::unique_ptr<testing_support::Sim> sim;
    std::shared_ptr<eng::RecordingHost> host;
    std::shared_ptr<eng::NullAudioBackend> audio;
};

}  // namespace popup_test
