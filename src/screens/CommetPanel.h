#pragma once
// The rate invitation: rate the game in the store, or no thanks. Choosing to rate is stored,
// so the game does not ask again.
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "screens/BasePanel.h"

class CommetPanel : public BasePanel {
public:
    CommetPanel() : BasePanel(UIPanelType::Comment) {}

    void awake() override;
    void OnEnter() override;
    void OnExit() override;

    void OnCommentClick();

    eng::Handle<eng::ui::Button> commentBtn;  // found as "bg/comment_Btn"
    eng::Handle<eng::ui::Button> noTksBtn;    // found as "bg/no_Btn"
    eng::Handle<eng::GameObject> tip_CH;
    eng::Handle<eng::GameObject> tip_EN;
};
