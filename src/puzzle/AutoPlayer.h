#pragma once
// Solves a laid-out level through the real touch path, as a player would: in the rotate mode
// it first taps a piece until it is turned to fit, then it touches the piece down in the tray,
// drags it along a straight path to just beside its target, rests the finger until the snap
// preview shows, and lifts. It never moves a piece itself: touches go in through eng::Input
// and the caller's step runs the frames. Used by the tests and the content verifier.
// Anything may happen in the caller's step, up to the puzzle being torn down: the pieces are
// held by handles and looked up again after every frame; a run whose puzzle went away stops
// with the failure "the puzzle was torn down".
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

class GamePlay;
class Tangram;
class TangramShadow;

class AutoPlayer {
public:
    // Runs one frame, then starts the next input frame (Input::beginFrame), as the platform
    // loop and the headless simulator do.
    using StepFrame = std::function<void()>;

    struct Options {
        int finger = 0;
        // Frames of the drag from the tray to the target.
        int dragFrames = 12;
        // The finger is lifted this far (world units) beside the exact spot, so the snap has
        // a real offset to show; it must stay well inside the snap range.
        eng::Vec2 aimOffset{0.18f, 0.12f};
        // Give up waiting for a lift, a turn, a preview or a return after this many frames.
        int maxWaitFrames = 240;
        // Corners closer than this (world units) count as the same corner when a piece is
        // matched with a target.
        float matchTolerance = 0.01f;
    };

    struct Result {
        bool solved = false;
        int placed = 0;       // pieces snapped by this run
        int touches = 0;      // touch-downs injected
        int frames = 0;       // frames stepped
        std::string failure;  // why it stopped short, empty when solved
    };

    // A target for a piece, and the taps (45 degrees clockwise each) that turn it to match.
    struct Plan {
        int target = -1;
        int turns = 0;
    };

    AutoPlayer(GamePlay& play, StepFrame step);
    AutoPlayer(GamePlay& play, StepFrame step, Options options);

    // Places every piece; pieces that do not snap yet are tried again once others are in.
    Result Solve();
    // The target (not yet filled) whose shape the piece matches, its own first.
    Plan PlanFor(int piece, const std::vector<bool>& filled) const;
    // Turns the piece, then drags it onto the target. True when it snapped there.
    bool Place(int piece, const Plan& plan);

    // A world point inside the piece that picks this piece and no other; false when every
    // point of it is covered.
    static bool PickPoint(const GamePlay& play, int piece, eng::Vec2& world);
    // Where the piece's origin must go for its corners to cover the target's.
    static eng::Vec2 PlacedOrigin(const Tangram& piece, const TangramShadow& target);

private:
    bool Tap(int piece);
    bool Drag(int piece, int target);
    // Drag's phases: the finger down on the piece (and the first move that lifts it in the
    // rotate mode); the finger moved over dragFrames frames to the points `at` gives for 1/n ..
    // 1 (false once the game went away); the rest until the preview shows; whether the
    // released piece snapped.
    void Grab(int piece, eng::Vec2& finger);
    bool MoveFinger(eng::Vec2& finger, const std::function<eng::Vec2(float)>& at);
    bool RestForPreview(float escapeTime);
    bool HasPreview();
    bool Snapped(int piece, int target);
    eng::Vec2 Screen(eng::Vec2 world) const;
    void Frame();
    bool WaitFor(const std::function<bool()>& done);
    void WaitForRest(int piece);
    // The free target whose corners the placed piece covers; -1 when none.
    int CoveredTarget(int piece, const std::vector<bool>& filled);
    void SendBack(int piece);
    // The piece and target of the puzzle the run started on; nullptr (and the run marked as
    // torn down) once that puzzle or its controller is gone.
    Tangram* Piece(int piece);
    const TangramShadow* Target(int target);
    GamePlay* Play();
    bool TornDown();

    eng::Handle<GamePlay> play_;
    std::vector<eng::Handle<eng::GameObject>> pieces_, targets_;
    bool tornDown_ = false;
    StepFrame step_;
    Options options_;
    Result result_;
};
