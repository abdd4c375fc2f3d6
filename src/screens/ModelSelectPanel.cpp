/*
 * Finds the pages, packs and buttons once in awake; OnEnter then picks the page to show, and
 * SwitchMode slides to another. The shown mode is held in mode, classicModeIndex and the
 * GameFacade's mode. OnEnter and SwitchMode set all three, and RefreshData copies the facade's
 * value back into mode, so the facade has to be written before RefreshData runs. A pack click goes
 * from OnLevelClick through SelectLevel, which stores the mode, to ModelSelectPacks, which is
 * handed only the pack number.
 */
#include "screens/ModelSelectPanel.h"

#include "app/GameFacade.h"
#include "content/ImgLoador.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "puzzle/LevelFiles.h"
#include "puzzle/Tools.h"
#include "screens/ScreenKit.h"
#include "screens/UIManager.h"
#include "storage/PlayerFabsDefine.h"
#include "storage/SysLanManager.h"

namespace {

// SwitchMode takes only the count from this list. The paging order comes from the enum values,
// which also index anims, so these five modes have to hold the values 0 to 4.
constexpr ModeType kPages[] = {ModeType::Easy, ModeType::Medium, ModeType::Hard, ModeType::Expert,
                               ModeType::Master};

const std::string& LetterOf(ModeType m) {
    const SysLanManager& texts = SysLanManager::Instance();
    switch (m) {
        case ModeType::Medium:
            return texts.medium;
        case ModeType::Hard:
            return texts.hard;
        case ModeType::Expert:
            return texts.expert;
        case ModeType::Master:
            return texts.master;
        default:
            return texts.easy;
    }
}

// The difficulty mode a stored name means; anything else falls back to Easy.
ModeType ClassicOrEasy(const std::string& name) {
    ModeType m = ParseModeType(name).value_or(ModeType::Easy);
    return IsClassicMode(m) ? m : ModeType::Easy;
}

}  // namespace

void ModelSelectPanel::awake() {
    HideGroup();
    eng::Transform& root = transform();
    for (ModeType m : kPages) {
        eng::Transform* page = root.find("5Lv/" + ModeTypeName(m));
        if (!page) {
            eng::Log::error("ModelSelectPanel: page 5Lv/" + ModeTypeName(m) + " is missing");
            // Neither map gets an entry for this mode here, so its packs are never redrawn and its
            // total reads 0/500.
            continue;
        }
        modePanels[m] = page->gameObject().handle();
        packs_[m] = ModelSelectPacks::Find(page->gameObject());
        // n is captured by value, so each button keeps its own pack number, 1 to 5, while its
        // array slot is n - 1.
        for (int n = 1; n <= kPacksPerMode; ++n)
            if (auto* b = packs_[m].packs[static_cast<size_t>(n - 1)].button.get())
                b->onClick.addListener([this, n] { OnLevelClick(n); });
    }
    modeText = ScreenKit::FindIn<eng::ui::Text>(root, "mode_Text");
    num_text = ScreenKit::FindIn<eng::ui::Text>(root, "num_text");
    backBtn = ScreenKit::FindIn<eng::ui::Button>(root, "back_Btn");
    lBtn = ScreenKit::FindIn<eng::ui::Button>(root, "l_Btn");
    rBtn = ScreenKit::FindIn<eng::ui::Button>(root, "r_Btn");
    if (auto* b = backBtn.get())
        ScreenKit::OnClick(*b, [] {
            if (GameFacade* f = GameFacade::Instance()) f->SwitchPanel(UIPanelType::GameStart);
        });
    if (auto* b = lBtn.get()) ScreenKit::OnClick(*b, [this] { SwitchMode(-1); });
    if (auto* b = rBtn.get()) ScreenKit::OnClick(*b, [this] { SwitchMode(1); });
}

void ModelSelectPanel::OnEnter() {
    ShowGroup();
    ModeType shown = PlayerFabsDefine::GetRecentModeMode();
    // The recent mode may be one without a page here; the last classic mode then takes its place,
    // and Easy if that name is unusable too.
    if (!IsClassicMode(shown)) shown = ClassicOrEasy(PlayerFabsDefine::GetLastClassicMode());
    mode = shown;
    classicModeIndex = static_cast<int32_t>(shown);
    if (ImgLoador* loader = ImgLoador::Instance()) loader->LoadModeThumbnail(shown);
    if (GameFacade* f = GameFacade::Instance()) f->mode = shown;

    // A slide still running from the last visit would hide or move the page shown now.
    for (eng::TweenHandle& anim : anims) anim.kill();
    // The slide killed above may have switched the arrows off at its start.
    SetArrowsInteractable(true);
    for (auto& [m, page] : modePanels) {
        if (eng::GameObject* o = page.get()) {
            o->setActive(false);
            o->transform().localPosition.x = 0;
        }
    }
    if (eng::GameObject* o = modePanels[shown].get()) {
        o->transform().localPosition = {0, 0, o->transform().localPosition.z};
        o->setActive(true);
    }
    UIManager::Instance().PreLoadUI(UIPanelType::Levels);
    RefreshData();
}

void ModelSelectPanel::OnExit() { HideGroup(); }

void ModelSelectPanel::SetArrowsInteractable(bool interactable) {
    if (auto* b = lBtn.get()) b->interactable = interactable;
    if (auto* b = rBtn.get()) b->interactable = interactable;
}

void ModelSelectPanel::SwitchMode(int click) {
    const ModeType oldMode = mode;
    const int pages = static_cast<int>(std::size(kPages));
    // % keeps the sign of its left side in C++, so pages is added before the second %: from index
    // 0 a click of -1 gives (-1 % 5 + 5) % 5 = 4, and from 4 a click of 1 gives 0.
    const int index = ((static_cast<int>(oldMode) + click) % pages + pages) % pages;
    const ModeType newMode = static_cast<ModeType>(index);
    mode = newMode;
    classicModeIndex = index;
    if (GameFacade* f = GameFacade::Instance()) f->mode = newMode;
    if (ImgLoador* loader = ImgLoador::Instance()) loader->LoadModeThumbnail(newMode);

    // A click of 1 sends the old page to x -639 and brings the new one in from 639; -1 mirrors
    // that, and 0 counts as forward.
    const float exitX = click < 0 ? kSlideDistance : -kSlideDistance;
    const float entryX = -exitX;

    if (eng::GameObject* page = modePanels[oldMode].get()) {
        eng::TweenHandle& anim = anims[static_cast<size_t>(oldMode)];
        anim.kill();
        page->transform().localPosition = {0, 0, 0};
        eng::Handle<eng::GameObject> h = page->handle();
        anim = eng::Tweens::moveLocal(page->transform(), {exitX, 0, 0}, kSlideSeconds)
                   .onStart([this] { SetArrowsInteractable(false); })
                   .onComplete([this, h] {
                       if (eng::GameObject* o = h.get()) o->setActive(false);
                       SetArrowsInteractable(true);
                   });
    }
    if (eng::GameObject* page = modePanels[newMode].get()) {
        eng::TweenHandle& anim = anims[static_cast<size_t>(newMode)];
        anim.kill();
        page->transform().localPosition = {entryX, 0, 0};
        eng::Handle<eng::GameObject> h = page->handle();
        // The page is made active only as the slide starts, after it has been placed at its entry
        // side, so it does not show at the centre first.
        anim = eng::Tweens::moveLocal(page->transform(), {0, 0, 0}, kSlideSeconds)
                   .onStart([this, h] {
                       if (eng::GameObject* o = h.get()) o->setActive(true);
                       SetArrowsInteractable(false);
                   })
                   .onComplete([this] { SetArrowsInteractable(true); });
    }
    RefreshData();
}

void ModelSelectPanel::OnLevelClick(int level) {
    ScreenKit::PlayButtonSound();
    SelectLevel(level);
}

void ModelSelectPanel::SelectLevel(int level) {
    if (GameFacade* f = GameFacade::Instance())
        PlayerFabsDefine::SetRecentModeyMode(ModeTypeName(f->mode));
    ModelSelectPacks::OpenPack(level);
}

void ModelSelectPanel::ReadModeLevelData() { ModelSelectPacks::ReadModeLevelData(); }

// A pack opens once the one before it has 50 passed: level 3 asks about pack 2, where 49 keeps it
// shut. Level 1 has none before it.
bool ModelSelectPanel::IsUnLockLevel(ModeType m, int level) {
    if (level == 1) return true;
    return PlayerFabsDefine::GetLevelPassedNum(ModeTypeName(m), level - 1) >= 50;
}

void ModelSelectPanel::SetArrow(eng::ui::Button* arrow, bool open) {
    if (!arrow) return;
    if (auto* img = dynamic_cast<eng::ui::Image*>(arrow->graphic()))
        img->color = Tools::HexToColor(open ? "533D30FF" : "A99E97FF");
    // This is a separate switch from the interactable flag, so the end of a slide does not reopen
    // an arrow closed here.
    arrow->setEnabled(open);
}

void ModelSelectPanel::RefreshData() {
    if (GameFacade* f = GameFacade::Instance()) mode = f->mode;
    const SysLanManager& texts = SysLanManager::Instance();
    if (IsClassicMode(mode))
        if (auto* t = modeText.get()) t->text = texts.classicMode + " - " + LetterOf(mode);

    const ModeType lastMode = ClassicOrEasy(PlayerFabsDefine::GetLastClassicMode());
    const int lastLevel = PlayerFabsDefine::GetLastClassicLevel();
    // Level 0 lies outside 1..5, so the pages of the other modes lose their tag.
    for (auto& [m, packs] : packs_) packs.ShowLastPlayed(m == lastMode ? lastLevel : 0, texts.last);

    int total = 0;
    // Only the shown page's marks are redrawn; another page gets its turn when it is paged to.
    if (auto it = packs_.find(mode); it != packs_.end())
        total = it->second.RefreshMarks(ModeTypeName(mode), true);
    if (auto* t = num_text.get()) t->text = std::to_string(total) + "/500";

    SetArrow(lBtn.get(), mode != ModeType::Easy);
    SetArrow(rBtn.get(), mode != ModeType::Master);
}
