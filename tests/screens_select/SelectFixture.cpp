/*
 * Builds and drives the headless game for the screen tests. SetUp, Restart and Fresh all end in
 * Install, which attaches the recording sound and host and pops the screens, so a test starts from
 * an empty stack. From there Mark and PassClassic write progress, Show opens a screen, Tap works
 * its controls, and Find and Shown look at the result.
 */
#include "SelectFixture.h"

#include <chrono>
#include <thread>

#include "content/ImgLoador.h"
#include "engine/audio/Audio.h"
#include "engine/core/DeviceLanguage.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "storage/PlayerFabsDefine.h"

namespace select_test {

void SelectFixture::SetUp() {
    eng::DeviceLanguage::setOverride("en_US.UTF-8");
    sim = std::make_unique<testing_support::Sim>(testing_support::Sim::Options{false});
    Install();
}

void SelectFixture::Restart() {
    sim->restart();
    Install();
}

void SelectFixture::Fresh() {
    // The old game is destroyed before the new one is built, so the two never exist at once.
    sim.reset();
    sim = std::make_unique<testing_support::Sim>(testing_support::Sim::Options{false});
    Install();
}

void SelectFixture::Install() {
    audio = std::make_shared<eng::NullAudioBackend>();
    eng::Audio::setBackend(audio);
    // The host is made once, so the same object stays in use after Restart and Fresh, while the
    // sound recorder is new each time.
    if (!host) host = std::make_shared<eng::RecordingHost>();
    eng::HostBridge::setCurrent(host);
    // One frame lets the game start before its screens are popped; sounds played up to then are
    // dropped so that ButtonSounds counts from zero.
    sim->frame();
    sim->popAllScreens();
    audio->clearPlayed();
}

void SelectFixture::TearDown() {
    sim.reset();
    eng::DeviceLanguage::reset();
}

void SelectFixture::Show(UIPanelType type) {
    sim->popAllScreens();
    facade().PushPanel(type);
    sim->seconds(1.0f);
}

bool SelectFixture::WaitFor(const std::function<bool()>& done, int maxFrames) {
    return sim->waitUntil(done, maxFrames, std::chrono::milliseconds(1));
}

bool SelectFixture::WaitForLoader() {
    return WaitFor([] {
        // A loader that does not exist yet counts as not ready.
        ImgLoador* loader = ImgLoador::Instance();
        return loader && loader->LoadingRoutines() == 0;
    });
}

bool SelectFixture::Tap(const std::string& path) {
    if (!sim->tap(path)) return false;
    sim->frame();
    return true;
}

int SelectFixture::ButtonSounds() const {
    int n = 0;
    for (const auto& s : audio->played())
        if (s.name == "Sounds/Button") ++n;
    return n;
}

void SelectFixture::Mark(ModeType mode, int level, int first, int last, int value) {
    for (int lv = first; lv <= last; ++lv)
        PlayerFabsDefine::SetLvKey(ModeTypeName(mode), level, lv, value);
}

void SelectFixture::PassClassic(int count) {
    // Fills packs of 100 in order, so 250 gives two full packs and 50 puzzles of the third. Five
    // modes of five packs cap it at 2500; the rest of a larger count is dropped.
    for (int m = 0; m < 5 && count > 0; ++m)
        for (int level = 1; level <= 5 && count > 0; ++level) {
            int n = std::min(count, 100);
            Mark(static_cast<ModeType>(m), level, 1, n);
            count -= n;
        }
}

eng::GameObject* SelectFixture::Find(UIPanelType type, const std::string& path) {
    BasePanel* p = ui().GetPanel(type);
    eng::Transform* t = p ? p->transform().find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

bool SelectFixture::Shown(UIPanelType type, const std::string& path) {
    eng::GameObject* o = Find(type, path);
    return o && o->activeInHierarchy();
}

}  // namespace select_test
