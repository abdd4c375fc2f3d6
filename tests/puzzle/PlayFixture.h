#pragma once
// The play area in the headless app: the game screen's template is replaced by a bare screen
// that carries the play controller, so the completion sequence reaches a screen as in the game.
// Fixture levels come from tests/puzzle/fixtures ("<name>-Level.json", "<name>-Outline.json",
// two puzzles each: 1 unturned, 2 with start turns for the rotate mode).
#include <memory>
#include <string>
#include <vector>

#include "app/ModeType.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/host/HostBridge.h"
#include "puzzle/AutoPlayer.h"
#include "puzzle/LevelRecords.h"
#include "puzzle/OutlineRecords.h"
#include "support/Sim.h"

class BasePanel;
class GamePlay;
class Tangram;
class TangramShadow;

namespace puzzle_test {

std::string FixturePath(const std::string& file);
std::vector<Level> FixtureLevels(const std::string& name);
std::vector<Outline> FixtureOutlines(const std::string& name);
// The tolerances shared by the fixtures: 0.015 square units outside, 0.015 of overlap.
AreaError FixtureAreaError();

class PlaySim {
public:
    PlaySim();
    ~PlaySim();

    testing_support::Sim& sim() { return *sim_; }
    GamePlay& play() { return *play_; }
    eng::NullAudioBackend& audio() { return *audio_; }
    eng::RecordingHost& host() { return *host_; }
    // Calls of a named method ("WalkerOver", "AdjustShadowLine", "StopGuide", "ClearPreview")
    // that reached the screen's object.
    int screenCalls(const std::string& method) const;
    BasePanel& screen();

    // Puts the fixture's lists in the game manager, selects (mode, pack 1, lv) and lays it out.
    bool Load(const std::string& fixture, ModeType mode, int lv);

    Tangram& piece(int i);
    TangramShadow& target(int i);
    // World-space touches of finger 0; each takes effect on the next frame.
    void down(eng::Vec2 world);
    void move(eng::Vec2 world);
    void up(eng::Vec2 world);
    void frame();
    void frames(int n);
    void seconds(float s);
    // Touch down, wait for the lift, drag by `by` in `steps` frames, rest, lift the finger.
    void drag(eng::Vec2 from, eng::Vec2 by, int steps = 8, float rest = 0.2f);
    // Where piece i's origin lands for its corners to cover target j.
    eng::Vec2 exactSpot(int piece, int target);
    AutoPlayer::Result autoSolve();
    std::vector<std::string> sounds() const;

private:
    std::unique_ptr<testing_support::Sim> sim_;
    std::shared_ptr<eng::NullAudioBackend> audio_;
    std::shared_ptr<eng::RecordingHost> host_;
    GamePlay* play_ = nullptr;
};

}  // namespace puzzle_test
