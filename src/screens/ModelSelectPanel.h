#pragma once
// The mode selection: one page per difficulty mode ("5Lv/Easy" .. "5Lv/Master"), paged with
// the arrows in a loop with a slide; each page shows its five packs with their progress, lock
// and completion marks and the last-played tag. Choosing an open pack loads its level list and
// opens the level list; a locked one opens the unlock notice.
#include <array>
#include <cstdint>
#include <map>

#include "app/ModeType.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/BasePanel.h"
#include "screens/ModelSelectPacks.h"

class ModelSelectPanel : public BasePanel {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSlideDistance = 639;

    ModelSelectPanel() : BasePanel(UIPanelType::ModeSelect) {}

    void awake() override;
    void OnEnter() override;
    void OnExit() override;

    // Pages by click (-1, 0 or +1), wrapping from Master to Easy and back, with a slide.
    void SwitchMode(int click);
    void OnLevelClick(int level);
    void SelectLevel(int level);
    void ReadModeLevelData();
    void RefreshData();
    static bool IsUnLockLevel(ModeType mode, int level);

    std::map<ModeType, eng::Handle<eng::GameObject>> modePanels;
    ModeType mode = ModeType::Easy;
    int32_t classicModeIndex = 0;
    eng::Handle<eng::ui::Text> modeText;
    eng::Handle<eng::ui::Text> num_text;
    eng::Handle<eng::ui::Button> backBtn;
    eng::Handle<eng::ui::Button> lBtn;
    eng::Handle<eng::ui::Button> rBtn;
    std::array<eng::TweenHandle, 5> anims;

private:
    void SetArrowsInteractable(bool interactable);
    static void SetArrow(eng::ui::Button* arrow, bool open);

    std::map<ModeType, ModelSelectPacks> packs_;
};
