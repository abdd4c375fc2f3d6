#pragma once
// The confirmation before a skip is spent. Confirming starts the game screen's skip, which
// spends one and moves on to the following puzzle through the level complete screen.
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/BasePanel.h"

class SkipConfirmPanel : public BasePanel {
public:
    SkipConfirmPanel() : BasePanel(UIPanelType::SkipConfirm) {}

    void awake() override;
    void OnEnter() override;
    void OnExit() override;

    void OnConfirmClick();
    void OnCloseBtnClick();
    void RefreshPanel();

    eng::Handle<eng::ui::Button> confirmBtn;
    eng::Handle<eng::ui::Button> closeBtn;
    eng::Handle<eng::ui::Text> tip;
    eng::Handle<eng::ui::Text> title;
};
