/*
 * Shows a mode's pack buttons and opens the chosen pack. Find() gathers the parts of each button,
 * with packs numbered from 1 in names and save keys but stored from index 0. RefreshMarks()
 * derives the passed counts, complete tags and locks from the saved puzzle keys and can unlock the
 * next pack as it goes. OpenPack() loads the pack's puzzle data into GameFacade and then switches
 * to the level list, or pushes another panel when the pack is locked.
 */
#include "screens/ModelSelectPacks.h"

#include "app/GameFacade.h"
#include "app/ModeType.h"
#include "content/ImgLoador.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "puzzle/LevelFiles.h"
#include "screens/ScreenKit.h"
#include "storage/PlayerFabsDefine.h"

namespace {

void SetActive(const eng::Handle<eng::GameObject>& h, bool active) {
    if (eng::GameObject* o = h.get()) o->setActive(active);
}

constexpr int kUnlockPassCount = 50;

}  // namespace

ModelSelectPacks ModelSelectPacks::Find(eng::GameObject& parent) {
    ModelSelectPacks out;
    for (int n = 1; n <= kPacksPerMode; ++n) {
        const std::string name = "Lv" + std::to_string(n);
        eng::Transform* t = parent.transform().find(name);
        if (!t) {
            eng::Log::error("Pack button " + parent.name + "/" + name + " is missing");
            // The entry keeps its default empty handles, which the later methods test before use,
            // so the other packs still work.
            continue;
        }
        Pack& p = out.packs[static_cast<size_t>(n - 1)];
        p.object = t->gameObject().handle();
        if (auto* b = t->gameObject().getComponent<eng::ui::Button>())
            p.button = b->handle<eng::ui::Button>();
        p.label = ScreenKit::FindIn<eng::ui::Text>(*t, "Text");
        p.lastPlayTag = ScreenKit::FindObjectIn(*t, "LastPlayTag");
        p.lastPlayText = ScreenKit::FindIn<eng::ui::Text>(*t, "LastPlayTag/Text");
        p.completeTag = ScreenKit::FindObjectIn(*t, "CompleteTag");
        p.countText = ScreenKit::FindIn<eng::ui::Text>(*t, "100_Text");
        p.lock = ScreenKit::FindObjectIn(*t, "suo_Btn");
    }
    return out;
}

// A level outside 1 to kPacksPerMode hides every tag.
void ModelSelectPacks::ShowLastPlayed(int level, const std::string& text) {
    for (int n = 1; n <= kPacksPerMode; ++n) {
        Pack& p = packs[static_cast<size_t>(n - 1)];
        const bool shown = n == level;
        SetActive(p.lastPlayTag, shown);
        if (auto* t = p.lastPlayText.get(); t && shown) t->text = text;
    }
}

int ModelSelectPacks::RefreshMarks(const std::string& mode, bool unlockNext) {
    int total = 0;
    for (int n = 1; n <= kPacksPerMode; ++n) {
        int passed = 0, open = 0;
        for (int lv = 1; lv <= kPuzzlesPerPack; ++lv) {
            int d = PlayerFabsDefine::GetLvKey(mode, n, lv, -1);
            if (d == 1) ++passed;
            if (d != -1) ++open;
        }
        // 50 passed puzzles in pack 1 give puzzle 1 of pack 2 the state 0, open. Packs are visited
        // in rising order, so pack 2 is counted afterwards and loses its lock in this same call.
        // The HasLvKey() test keeps an existing state from being overwritten with 0.
        if (unlockNext && n < kPacksPerMode && passed >= kUnlockPassCount &&
            !PlayerFabsDefine::HasLvKey(mode, n + 1, 1))
            PlayerFabsDefine::SetLvKey(mode, n + 1, 1, 0);

        Pack& p = packs[static_cast<size_t>(n - 1)];
        SetActive(p.completeTag, passed == kPuzzlesPerPack);
        const bool anyOpen = open > 0;
        SetActive(
            p.countText.get() ? p.countText->gameObject().handle() : eng::Handle<eng::GameObject>(),
            anyOpen);
        if (auto* t = p.countText.get(); t && anyOpen) t->text = std::to_string(passed) + "/100";
        SetActive(p.lock, !anyOpen);
        // A locked pack reads paler, so the lock is not the only sign.
        if (auto* t = p.label.get()) t->color = anyOpen ? ScreenKit::kBrown : ScreenKit::kGrey;
        total += passed;
    }
    return total;
}

void ModelSelectPacks::OpenPack(int level) {
    GameFacade* f = GameFacade::Instance();
    if (!f) return;
    const std::string modeName = ModeTypeName(f->mode);
    if (f->createColorful) f->PassModeAll(modeName);
    // Stored before the lock test, so the panel pushed for a locked pack can read which one was
    // chosen, and before ReadModeLevelData(), which picks its file by it.
    f->level = level;
    if (!PlayerFabsDefine::HasLvKey(modeName, level, 1)) {
        f->PushPanel(UIPanelType::Jiesuo);
        return;
    }
    ReadModeLevelData();
    f->SwitchPanel(UIPanelType::Levels);
}

void ModelSelectPacks::ReadModeLevelData() {
    GameFacade* f = GameFacade::Instance();
    ImgLoador* loader = ImgLoador::Instance();
    if (!f || !loader) return;
    const std::string file = LevelFiles::LevelFileName(f->mode, f->level);
    f->SetModeData(LevelFiles::ReadLevels(loader->LoadJsonFromABs(f->mode, file), file));
}
