/*
 * Runs the play controller inside a headless app and steers it as a player would. The constructor
 * registers a bare game screen, pushes it and keeps a pointer to the controller that screen built;
 * Load then hands fixture records to the facade and has the controller lay out one puzzle, which
 * must happen before pieces or targets are asked for. Touches are converted from world to screen
 * points and take effect when a frame runs. Calls the game makes on the screen by method name are
 * counted there.
 */
#include "PlayFixture.h"

#include <gtest/gtest.h>

#include <map>

#include "app/GameFacade.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "puzzle/GamePlay.h"
#include "puzzle/LevelFiles.h"
#include "puzzle/PlayArea.h"
#include "puzzle/Tangram.h"
#include "puzzle/TangramShadow.h"
#include "puzzle/Tools.h"
#include "screens/BasePanel.h"
#include "screens/UIManager.h"

namespace puzzle_test {

namespace {

// A missing file is reported as a failure, but the test goes on with empty text.
std::string readFixture(const std::string& file) {
    auto text = eng::readFile(FixturePath(file));
    EXPECT_TRUE(text.has_value()) << FixturePath(file);
    return text.value_or("");
}

// The game screen as far as the play controller needs one.
class PlayScreen : public BasePanel {
public:
    PlayScreen() : BasePanel(UIPanelType::Game) {}
    void awake() override {
        play = BuildPlayArea(gameObject()).gamePlay;
        // The lambda copies name, a pointer to a string literal, so it stays valid after the loop
        // has ended.
        for (const char* name : {"WalkerOver", "StopGuide", "ClearPreview"})
            registerMethod(name, [this, name] { ++calls[name]; });
        // Counted and also passed back to the controller, so this step of the sequence takes
        // effect instead of stopping at the screen.
        registerMethod("AdjustShadowLine", [this] {
            ++calls["AdjustShadowLine"];
            play->AdjustShadowLine("Walker");
        });
    }
    void OnEnter() override { ShowGroup(); }
    // Not owned: set in awake, and null until then.
    GamePlay* play = nullptr;
    std::map<std::string, int> calls;
};

}  // namespace

std::string FixturePath(const std::string& file) {
    return std::string(PUZZLE_FIXTURE_DIR) + "/" + file;
}

std::vector<Level> FixtureLevels(const std::string& name) {
    return LevelFiles::ReadLevels(readFixture(name + "-Level.json"), name);
}

std::vector<Outline> FixtureOutlines(const std::string& name) {
    return LevelFiles::ReadOutlines(readFixture(name + "-Outline.json"), name);
}

AreaError FixtureAreaError() {
    return LevelFiles::ReadAreaError(readFixture("Fixture-Area.json"), "Fixture-Area.json");
}

PlaySim::PlaySim() {
    testing_support::Sim::Options o;
    o.startAtBoot = false;
    sim_ = std::make_unique<testing_support::Sim>(o);
    audio_ = std::make_shared<eng::NullAudioBackend>();
    eng::Audio::setBackend(audio_);
    host_ = std::make_shared<eng::RecordingHost>();
    eng::HostBridge::setCurrent(host_);
    // Registered before PushPanel, because the push builds the panel from whatever template is
    // known under this name.
    sim_->engine().registerTemplate("UIPanel/GamePanel", [](eng::GameObject& root) {
        root.addComponent<eng::CanvasGroup>();
        root.addComponent<PlayScreen>();
    });
    sim_->ui().PushPanel(UIPanelType::Game);
    auto* screen = dynamic_cast<PlayScreen*>(sim_->ui().TryGetPanel(UIPanelType::Game));
    // Without the expected screen the pointer stays null; the check below reports it and the
    // constructor still finishes.
    play_ = screen ? screen->play : nullptr;
    EXPECT_NE(play_, nullptr);
    if (play_) play_->areaTable = FixtureAreaError();
    frame();
}

PlaySim::~PlaySim() = default;

// A method that was never called and a screen that is not there both give 0.
int PlaySim::screenCalls(const std::string& method) const {
    auto* screen = dynamic_cast<PlayScreen*>(sim_->ui().TryGetPanel(UIPanelType::Game));
    if (!screen) return 0;
    auto it = screen->calls.find(method);
    return it == screen->calls.end() ? 0 : it->second;
}

BasePanel& PlaySim::screen() { return *sim_->ui().TryGetPanel(UIPanelType::Game); }

// The lists and the selection go into the facade before SetLevelData reads them, and ClearGameData
// removes the previous puzzle first, so one test can load several times. Returns false when the
// layout produced no pieces.
bool PlaySim::Load(const std::string& fixture, ModeType mode, int lv) {
    GameFacade& f = *sim_->facade();
    f.SetModeData(FixtureLevels(fixture));
    f.SetOutlineData(FixtureOutlines(fixture));
    f.mode = mode;
    f.level = 1;
    f.lv = lv;
    play_->ClearGameData();
    const bool built = !play_->SetLevelData().empty();
    frame();  // the pieces start: mesh, tray scale and tray position
    // Dropped so that sounds() lists only what plays after the load.
    audio_->clearPlayed();
    return built;
}

// The index must belong to a loaded puzzle; the result is dereferenced without a check.
Tangram& PlaySim::piece(int i) { return *play_->PieceAt(i); }
TangramShadow& PlaySim::target(int i) { return *play_->TargetAt(i); }

void PlaySim::down(eng::Vec2 w) { sim_->touchDown(sim_->worldToScreen(w)); }
void PlaySim::move(eng::Vec2 w) { sim_->touchMove(sim_->worldToScreen(w)); }
void PlaySim::up(eng::Vec2 w) { sim_->touchUp(sim_->worldToScreen(w)); }
void PlaySim::frame() { sim_->frame(); }
void PlaySim::frames(int n) { sim_->frames(n); }
void PlaySim::seconds(float s) { sim_->seconds(s); }

// The way is split into equal parts: 4 units in 8 steps are 0.5 per frame, and the last step lands
// exactly on from + by. With 0 steps no move is sent and the release alone carries the end point.
void PlaySim::drag(eng::Vec2 from, eng::Vec2 by, int steps, float rest) {
    down(from);
    frame();
    seconds(0.3f);  // the lift
    for (int k = 1; k <= steps; ++k) {
        move(from + by * (static_cast<float>(k) / static_cast<float>(steps)));
        frame();
    }
    seconds(rest);
    up(from + by);
    // The first frame delivers the release, the second lets its consequences run.
    frames(2);
}

// Lines up the averages of the two corner lists, so the order of the corners does not matter. With
// a target at (5, 1), target mean (0.5, 0.5) and piece mean (0.2, 0.5) the answer is (5.3, 1). It
// fits only if the piece already has the target's turn, and neither list may be empty.
eng::Vec2 PlaySim::exactSpot(int p, int t) {
    auto mean = [](const std::vector<eng::Vec3>& v) {
        eng::Vec2 c;
        for (auto& x : v) c += x.xy();
        return c / static_cast<float>(v.size());
    };
    return target(t).Position2D() + mean(*target(t).vertices) - mean(*piece(p).vertices);
}

// The solver gets a callback that advances the simulation, so its moves run through ordinary
// frames.
AutoPlayer::Result PlaySim::autoSolve() {
    AutoPlayer player(*play_, [this] { frame(); });
    return player.Solve();
}

std::vector<std::string> PlaySim::sounds() const {
    std::vector<std::string> out;
    for (auto& s : audio_->played()) out.push_back(s.name);
    return out;
}

}  // namespace puzzle_test
