#pragma once
// The unlock notice: what is still missing to open a locked mode or pack, with the number in
// large orange figures. Opened by the start screen's rotate button (classic stages missing) and
// by a locked pack of the mode screens (stages of the pack before it missing).
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "screens/BasePanel.h"

class DeblockPanel : public BasePanel {
public:
    DeblockPanel() : BasePanel(UIPanelType::Jiesuo) {}

    void awake() override;
    void OnEnter() override;
    void OnExit() override;

    void RefreshData();

    struct Notice {
        std::string ch, en;
    };
    // The rotate mode's notice with `missing` classic stages still to pass.
    static Notice RotateNotice(int missing);
    // A pack's notice: `passed` stages of the pack before it, `previous`, are passed.
    static Notice PackNotice(int passed, int previous);

    eng::Handle<eng::ui::Button> okBtn;
    eng::Handle<eng::GameObject> tip_CH;
    eng::Handle<eng::GameObject> tip_EN;
};
