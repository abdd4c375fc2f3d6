/*
 * Runs the rotate mode screen, moving its pack buttons in from the sides and filling in their
 * marks on entry. awake binds the parts by the names BuildRotateModePanel gives them and parks the
 * buttons outside; OnEnter slides them to the centre, and OnExit parks them again for the next
 * visit. Both use the tween handles in slides_, which are killed before new slides start or the
 * buttons are parked.
 */
#include "screens/RotateModePanel.h"

#include "app/GameFacade.h"
#include "content/ImgLoador.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "puzzle/LevelFiles.h"
#include "screens/ScreenKit.h"
#include "storage/PlayerFabsDefine.h"
#include "storage/SysLanManager.h"

void RotateModePanel::awake() {
    HideGroup();
    eng::Transform& root = transform();
    if (eng::Transform* t = root.find("levelsPanel")) {
        levelsPanel = t->gameObject().handle();
        packs_ = ModelSelectPacks::Find(t->gameObject());
    } else {
        eng::Log::error("RotateModePanel: levelsPanel is missing");
    }
    // Pack numbers run from 1 and array slots from 0, so slot n - 1 opens pack n. n is captured by
    // value because the loop variable is gone when a click comes.
    for (int n = 1; n <= kPacksPerMode; ++n)
        if (auto* b = packs_.packs[static_cast<size_t>(n - 1)].button.get())
            b->onClick.addListener([this, n] { OnLevelClick(n); });
    modeText = ScreenKit::FindIn<eng::ui::Text>(root, "mode_Text");
    num_text = ScreenKit::FindIn<eng::ui::Text>(root, "num_text");
    backBtn = ScreenKit::FindIn<eng::ui::Button>(root, "back_Btn");
    if (auto* b = backBtn.get())
        ScreenKit::OnClick(*b, [] {
            if (GameFacade* f = GameFacade::Instance()) f->SwitchPanel(UIPanelType::GameStart);
        });
    if (auto* t = modeText.get()) t->text = SysLanManager::Instance().rotateMode;
    PlaceOutside();
}

void RotateModePanel::PlaceOutside() {
    eng::GameObject* panel = levelsPanel.get();
    if (!panel) return;
    int i = 0;
    for (eng::Transform* child : panel->transform().children()) {
        eng::Vec3& p = child->localPosition;
        p.x = i % 2 == 0 ? -kOutside : kOutside;
        ++i;
    }
}

void RotateModePanel::OnEnter() {
    ShowGroup();
    RefreshData();
    if (ImgLoador* loader = ImgLoador::Instance()) loader->LoadModeThumbnail(ModeType::Rotate);
    // A slide left from an earlier entry would compete with the new one for the same child.
    for (eng::TweenHandle& t : slides_) t.kill();
    slides_.clear();
    eng::GameObject* panel = levelsPanel.get();
    if (!panel) return;
    int i = 0;
    for (eng::Transform* child : panel->transform().children()) {
        eng::Vec3 p = child->localPosition;
        // Child i starts i × 0.1 s late, so the fifth (i = 4) waits 0.4 s and arrives at 0.9 s.
        slides_.push_back(eng::Tweens::moveLocal(*child, {0, p.y, p.z}, kSlideSeconds)
                              .setDelay(static_cast<float>(i) * kSlideStagger));
        ++i;
    }
}

void RotateModePanel::OnExit() {
    HideGroup();
    // Killing comes first, or a running slide would pull a button back towards the centre after
    // PlaceOutside.
    for (eng::TweenHandle& t : slides_) t.kill();
    slides_.clear();
    PlaceOutside();
}

void RotateModePanel::OnLevelClick(int level) {
    ScreenKit::PlayButtonSound();
    SelectLevel(level);
}

void RotateModePanel::SelectLevel(int level) { ModelSelectPacks::OpenPack(level); }

void RotateModePanel::ReadModeLevelData() { ModelSelectPacks::ReadModeLevelData(); }

void RotateModePanel::RefreshData() {
    const std::string& modeName = ModeTypeName(ModeType::Rotate);
    packs_.ShowLastPlayed(PlayerFabsDefine::GetLastRotateLevel(), SysLanManager::Instance().last);
    const int total = packs_.RefreshMarks(modeName, false);
    if (auto* t = num_text.get()) t->text = std::to_string(total) + "/500";
}
