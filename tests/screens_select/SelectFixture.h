#pragma once
// The whole game headless with a recording host and a recording sound output, the screens
// popped so each test opens what it needs. Progress is written straight into the preference
// store; screens are driven through their controls or the screen stack, as the game does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameFacade.h"
#include "app/ModeType.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/host/HostBridge.h"
#include "screens/UIManager.h"
#include "support/Sim.h"

namespace select_test {

class SelectFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    GameFacade& facade() { return *sim->facade(); }
    UIManager& ui() { return sim->ui(); }
    std::vector<UIPanelType> stack() { return ui().StackTypes(); }
    UIPanelType top() { return ui().TopPanelType(); }
    template <class T>
    T& panel(UIPanelType type) {
        return *dynamic_cast<T*>(ui().GetPanel(type));
    }

    // Ends the game and starts it again on the same data, with the recording host and sound.
    void Restart();
    // A new game on a new, empty data folder.
    void Fresh();
    // Shows a screen as the only one and lets its entry slides finish.
    void Show(UIPanelType type);
    // Frames with real time for the loader's worker threads until done holds.
    bool WaitFor(const std::function<bool()>& done, int maxFrames = 1500);
    bool WaitForLoader();
    // Taps a showing control by path and runs a frame for its effects; false when it was not
    // there to tap.
    bool Tap(const std::string& path);
    int ButtonSounds() const;

    // Marks puzzles first..last of a pack passed (or open, with value 0).
    static void Mark(ModeType mode, int level, int first, int last, int value = 1);
    // Marks `count` classic puzzles passed, pack by pack from Easy.
    static void PassClassic(int count);

    // The object at a path under the screen of that type; nullptr when absent.
    eng::GameObject* Find(UIPanelType type, const std::string& path);
    bool Shown(UIPanelType type, const std::string& path);

    void Install();

    std::unique_ptr<testing_support::Sim> sim;
    std::shared_ptr<eng::RecordingHost> host;
    std::shared_ptr<eng::NullAudioBackend> audio;
};

}  // namespace select_test
