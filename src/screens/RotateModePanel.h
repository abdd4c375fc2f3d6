#pragma once
// The rotate mode screen: its five packs with the marks of the mode selection pages, sliding
// in one after another when the screen opens.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/BasePanel.h"
#include "screens/ModelSelectPacks.h"

class RotateModePanel : public BasePanel {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSlideStagger = 0.1f;
    static constexpr float kOutside = 660;

    RotateModePanel() : BasePanel(UIPanelType::RotateMode) {}

    void awake() override;
    void OnEnter() override;
    void OnExit() override;

    void OnLevelClick(int level);
    void SelectLevel(int level);
    void ReadModeLevelData();
    void RefreshData();

    eng::Handle<eng::GameObject> levelsPanel;
    eng::Handle<eng::ui::Text> modeText;
    eng::Handle<eng::ui::Text> num_text;
    eng::Handle<eng::ui::Button> backBtn;

private:
    void PlaceOutside();

    ModelSelectPacks packs_;
    std::vector<eng::TweenHandle> slides_;
};
