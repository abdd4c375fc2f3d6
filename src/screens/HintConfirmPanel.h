#pragma once
// A confirmation for spending a hint, matching the skip confirmation; no screen opens it.
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/BasePanel.h"

class HintConfirmPanel : public BasePanel {
public:
    HintConfirmPanel() : BasePanel(UIPanelType::HintConfirm) {}

    void awake() override;
    void OnEnter() override;
    void OnExit() override;

    void OnConfirmClick();
    void OnCloseBtnClick();

    eng::Handle<eng::ui::Button> confirmBtn;
    eng::Handle<eng::ui::Button> closeBtn;
    eng::Handle<eng::ui::Text> tip;
};
