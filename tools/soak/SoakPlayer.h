#pragma once
// The random player of the soak run. Each event is one thing a player (or the phone) does:
// a tap, a drag, a long hold, two or three fingers at once, a touch the system cancels, a
// touch off the screen, a trip to the background, a lost focus, a wait, an autoplayed solve,
// a restart of the program. Touches go in through eng::Input exactly as the platform feeds
// them. The choice leans toward what can be touched (the reachable controls, the pieces and
// their targets) so the run travels through the screens. After every frame it checks for the
// faults the process survives: a frame over a second, and a screen with nothing to touch for
// half a minute.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "screens/UIPanelType.h"

class SoakFaults;
class SoakGame;

class SoakPlayer {
public:
    enum class Kind {
        TapControl,
        TapAnywhere,
        TapOffScreen,
        Drag,
        LongHold,
        TwoFingers,
        ThreeFingers,
        Cancel,
        Background,
        FocusLost,
        Mouse,
        Resize,
        Wait,
        AutoSolve,
        Restart,
        OpenHintConfirm,
        Count
    };

    // Brisk: pauses a third as long, fewer holds and solves (about four frames an event instead
    // of eight), for builds whose frames cost ten times more (the sanitizers).
    SoakPlayer(SoakGame& game, SoakFaults& faults, uint64_t seed, bool brisk = false);

    // Plays one random event.
    void play();
    // From this event on, each event is printed with the screens before and after it.
    void traceFrom(int64_t event) { traceFrom_ = event; }
    // Weeks later: the player has passed the first 100 puzzles of the first classic pack (the
    // rotate mode opens at 100), and starts the game again.
    void jumpToVeteran();
    // Screens seen on the stack so far.
    const std::set<UIPanelType>& reached() const { return reached_; }
    const std::array<int64_t, static_cast<size_t>(Kind::Count)>& counts() const { return counts_; }
    // Frames spent in events of each kind.
    const std::array<int64_t, static_cast<size_t>(Kind::Count)>& frames() const { return frames_; }
    static const char* name(Kind kind);
    int restarts() const { return restarts_; }
    int quits() const { return quits_; }
    int solves() const { return solves_; }
    // The longest frame so far (wall seconds) and where it happened.
    double slowestFrame() const { return slowest_; }
    const std::string& slowestWhere() const { return slowestWhere_; }

private:
    Kind choose();
    void perform(Kind kind);
    // One frame, then the checks.
    void step();
    void steps(int n);
    void observe();

    void tap(eng::Vec2 at, int finger = 0);
    void drag(eng::Vec2 from, eng::Vec2 to, int frames, int finger = 0);
    void longHold(eng::Vec2 at);
    void fingers(int count);
    void cancel(eng::Vec2 at);
    void mouse();
    void autoSolve();

    // A point to touch: a reachable control (inside its rectangle), a piece, or anywhere.
    eng::Vec2 somewhere();
    eng::Vec2 anywhere();
    eng::Vec2 offScreen();
    eng::Vec2 inside(eng::Vec2 center, eng::Vec2 size);
    int uniform(int lo, int hi);
    // Frames to wait, from lo to hi (a third of that when brisk).
    int pause(int lo, int hi);
    double unit();

    SoakGame& game_;
    SoakFaults& faults_;
    std::mt19937_64 rng_;
    std::set<UIPanelType> reached_;
    std::array<int64_t, static_cast<size_t>(Kind::Count)> counts_{};
    std::array<int64_t, static_cast<size_t>(Kind::Count)> frames_{};
    long framesWithoutControl_ = 0;
    long sinceCheck_ = 0;
    bool inSolve_ = false;
    bool brisk_ = false;
    int64_t played_ = 0;
    int64_t traceFrom_ = -1;
    std::string touched_;             // the control the event aimed at
    std::deque<std::string> recent_;  // the last events, shown with a stuck screen
    int restarts_ = 0;
    int quits_ = 0;
    int solves_ = 0;
    double slowest_ = 0;
    std::string slowestWhere_;
    std::string context_;
};
