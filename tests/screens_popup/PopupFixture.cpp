/*
 * Runs the game in a simulation for each test, with a host and a sound output that record what
 * reaches them. SetUp installs both recorders before it builds the service objects, then empties
 * the screen stack and the sound log. Select, Pass and Solved write the selection and the level
 * keys directly, while OpenPuzzle works through the real screens and waits for loading. Tap drives
 * the controls, and the remaining methods filter what the recorders have collected.
 */
#include "PopupFixture.h"

#include <chrono>
#include <thread>

#include "ads/AdSceneContent.h"
#include "ads/VideoAD.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "storage/PlayerFabsDefine.h"
#include "widgets/PoptipMove.h"
#include "widgets/TipPopup.h"

namespace popup_test {

void PopupFixture::SetUp() {
    sim = std::make_unique<testing_support::Sim>(testing_support::Sim::Options{false});
    audio = std::make_shared<eng::NullAudioBackend>();
    eng::Audio::setBackend(audio);
    host = std::make_shared<eng::RecordingHost>();
    eng::HostBridge::setCurrent(host);
    StartServices();
    sim->frame();
    sim->popAllScreens();
    // Comes last, so sounds from the launch and from closing its screens are not counted in a
    // test.
    audio->clearPlayed();
}

// Ends the simulation while the fixture still holds the host and the sound output, so both outlive
// it.
void PopupFixture::TearDown() { sim.reset(); }

void PopupFixture::StartServices() {
    eng::Engine& e = sim->engine();
    // This state is reached without an instance and so carries over from one test to the next; the
    // flag is cleared before a new component is added.
    VornikLib::VideoAD::state().callbackSetDone = false;
    auto& video = e.createObject("VideoAD").addComponent<VornikLib::VideoAD>();
    VornikLib::AdSceneContent::BuildVideoLoading(video);
    // A repeated call builds a new VideoAD but keeps the existing VornikUI with its tip.
    if (e.find("VornikUI")) return;
    eng::GameObject& vornikUI = e.createObject("VornikUI");
    vornikUI.addComponent<eng::ui::Canvas>().sortingOrder = 100;
    vornikUI.addComponent<eng::ui::CanvasScaler>();
    eng::GameObject& tipText = e.createObject("TipText", &vornikUI.transform());
    tipText.setActive(false);
    eng::ui::RectTransform::of(tipText).place({0.5f, 0.5f}, {0, 0}, {700, 80});
    tipText.addComponent<eng::ui::Text>().fontSize = 36;
    tipText.addComponent<VornikLib::PoptipMove>().rise = VornikLib::PoptipMove::kCanvasRise;
    vornikUI.addComponent<VornikLib::TipPopup>().popUp = tipText.handle();
}

void PopupFixture::Select(ModeType mode, int level, int lv) {
    GameFacade& f = facade();
    f.mode = mode;
    f.level = level;
    f.lv = lv;
}

void PopupFixture::OpenPuzzle(ModeType mode, int level, int lv) {
    const std::string name = ModeTypeName(mode);
    // Keys are written only where they are absent, so a puzzle already marked 1 is not set back to
    // 0. Medium 1-4 on an empty store unlocks Medium-1-1 and Medium-1-4.
    if (!PlayerFabsDefine::HasLvKey(name, 1, 1)) PlayerFabsDefine::SetLvKey(name, 1, 1, 0);
    if (!PlayerFabsDefine::HasLvKey(name, level, 1)) PlayerFabsDefine::SetLvKey(name, level, 1, 0);
    if (!PlayerFabsDefine::HasLvKey(name, level, lv))
        PlayerFabsDefine::SetLvKey(name, level, lv, 0);
    if (mode == ModeType::Rotate) {
        // Rotate has a screen of its own with no mode to choose there, so the mode is set before
        // it opens.
        facade().mode = mode;
        facade().SwitchPanel(UIPanelType::RotateMode);
    } else {
        // The mode screen opens on the last mode played and pages to the one wanted.
        facade().SwitchPanel(UIPanelType::ModeSelect);
        ui().SelectMode(mode);
    }
    ui().SelectLevel(level);
    ui().SelectLv(lv);
    // The bundles load on worker threads: give them real time.
    bool open = sim->runUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Being on top is not enough: the right puzzle must be selected, and the screen must
            // accept touches, or the first tap of a test would find nothing to press.
            return top() == UIPanelType::Game && facade().lv == lv &&
                   ui().GetTopPanel()->canvasGroup().blocksRaycasts;
        },
        1200);
    // A failed assertion returns from this helper only; the calling test carries on and fails at
    // its own checks.
    ASSERT_TRUE(open) << "puzzle " << name << " " << level << "-" << lv
                      << " did not open: the top screen is " << UIPanelTypeName(top())
                      << ", the selected puzzle " << facade().lv;
    audio->clearPlayed();
}

void PopupFixture::Pass(ModeType mode, int level, int first, int last) {
    // Both ends are included, and a last below first writes nothing, which callers use for "none
    // passed".
    for (int n = first; n <= last; ++n) PlayerFabsDefine::SetLvKey(ModeTypeName(mode), level, n, 1);
}

void PopupFixture::PassClassic(int count) {
    for (int m = 0; m < 5 && count > 0; ++m)
        for (int level = 1; level <= kPacksPerMode && count > 0; ++level) {
            // Takes a full pack or whatever is left. With packs of 100, a count of 250 fills two
            // and marks 50 in the third.
            int n = std::min(count, kPuzzlesPerPack);
            Pass(static_cast<ModeType>(m), level, 1, n);
            count -= n;
        }
}

void PopupFixture::Solved(bool firstTime) {
    GameFacade& f = facade();
    // Marks the current selection, so Select or OpenPuzzle has to be called first.
    PlayerFabsDefine::SetLvKey(ModeTypeName(f.mode), f.level, f.lv, 1);
    f.isPassNewLv = firstTime;
}

void PopupFixture::Tap(const std::string& path) {
    ASSERT_TRUE(sim->tap(path)) << "no reachable control at " << path;
    sim->frame();
}

int PopupFixture::ButtonSounds() const {
    int n = 0;
    for (const auto& s : audio->played())
        if (s.name == "Sounds/Button") ++n;
    return n;
}

std::vector<PopupFixture::Tracked> PopupFixture::TrackedEvents() const {
    std::vector<Tracked> out;
    for (const auto& c : host->calls()) {
        // Calls to other methods, and calls without an event name, are passed over.
        if (c.method != "facebookTrack" || c.args.empty()) continue;
        // The parameters stay empty when the second argument is missing or is not a map of
        // strings; the event is listed all the same.
        Tracked t{eng::hostString(c.args[0]), {}};
        if (c.args.size() > 1)
            if (auto* m = std::get_if<std::map<std::string, std::string>>(&c.args[1]))
                t.params = *m;
        out.push_back(t);
    }
    return out;
}

std::vector<eng::RecordingHost::Call> PopupFixture::HostCalls(const std::string& method) const {
    std::vector<eng::RecordingHost::Call> out;
    for (const auto& c : host->calls())
        if (c.method == method) out.push_back(c);
    return out;
}

}  // namespace popup_test
