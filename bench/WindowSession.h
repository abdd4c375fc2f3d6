#pragma once
// The whole game in a real SDL window for benchmarks, set up as the program sets it up (the
// desktop host, the interface font, the launch scene) in a temporary preference folder. The
// window draws with SDL's software renderer, on the X display when one is asked for and
// reachable, else on SDL's offscreen driver (frames are drawn and presented, nobody sees them).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/ModeType.h"
#include "screens/UIPanelType.h"
#include "support/TempDir.h"

namespace eng {
class SdlApp;
}

namespace benchsupport {

class WindowSession {
public:
    struct Options {
        int width = 450, height = 800;  // window points, not shrunk to the screen
        bool display = false;           // the X display when reachable, else offscreen
        bool sound = false;
        std::map<std::string, int> prefs;  // preference values set before the game starts
    };

    // Preferences of a player who accepted the consent and passed the first puzzle, so the
    // classic button opens the mode selection and puzzle 2 is open.
    static std::map<std::string, int> returningPlayer();

    explicit WindowSession(Options options);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    bool ok() const { return app_ != nullptr; }
    const std::string& driver() const { return driver_; }
    eng::SdlApp& app() { return *app_; }

    // Passes of the loop without its pacing; false when the program ended.
    bool frames(int n);
    // Passes of the loop until the predicate holds, with a short real pause before each (the
    // splash waits in real time, content loads on worker threads).
    bool runUntil(const std::function<bool()>& predicate, int maxFrames = 1200);
    // Taps the interface control at the end of this path once it can be reached.
    bool tap(const std::string& path);
    // Passes of the loop until this screen is on top.
    bool waitForScreen(UIPanelType type);
    // Pushes the game screen with this puzzle, laid out from the shipped content, and waits
    // until its pieces take touches.
    bool openPuzzle(ModeType mode, int pack, int puzzle);

    // The CPU time (user and system, every thread) and the wall time of the real loop running
    // the given number of frames at its own pace.
    struct Usage {
        double cpuSeconds = 0, wallSeconds = 0;
    };
    Usage runPaced(int frames);

private:
    testing_support::TempDir dir_;
    std::string driver_;
    std::unique_ptr<eng::SdlApp> app_;
};

// Resident memory of this process in kB: now and at its peak.
struct ResidentMemory {
    long residentKb = 0, peakKb = 0;
    static ResidentMemory read();
};

}  // namespace benchsupport
