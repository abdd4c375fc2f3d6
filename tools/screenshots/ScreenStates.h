#pragma once
// The game's fourteen screens and the host's consent dialog and pages, each reached from a fresh
// start of the game with a player who has played a while: the way there goes through the real
// controls and the screen stack, so the screens of every group are picked up as they are built.
#include <functional>
#include <string>
#include <vector>

namespace screens {

class ScreenDriver;

struct ScreenState {
    // How the game starts for the state: straight from the boot scene; through the service
    // library's launch scene with the desktop host (its dialogs, pages and the floating tip);
    // or that way on a first launch, when the consent is still to be given.
    enum class Start { Boot, Services, FirstLaunch };
    std::string name;  // file name part: docs/screens/<name>-<lang>.png
    // Brings the running game to the screen; false (logged) when it could not.
    std::function<bool(ScreenDriver&)> reach;
    Start start = Start::Boot;
};

// The progress every state starts from: Easy pack 1 complete, pack 2 with 23 passed and 24
// open, pack 3 locked; a few rotate puzzles passed.
void SeedProgress();

const std::vector<ScreenState>& AllScreenStates();

}  // namespace screens
