#pragma once
// The settings screen, reached from the start screen: the host's terms of service, privacy
// policy and feedback pages, sharing and rating, and home. Each page button carries a Chinese
// label as its first child and an English label as its second; the device language picks one.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "screens/BasePanel.h"

class SettingPanel : public BasePanel {
public:
    SettingPanel() : BasePanel(UIPanelType::Setting) {}

    void awake() override;
    void OnEnter() override;
    void OnExit() override;

    void OnShareClick();
    void OnReviewClick();
    void ShowUserRules();
    void ShowPrivacyPolicy();
    void ShowFeedback();
    void OnVolumeClick() {}
    void SetMyTest();

    eng::Handle<eng::ui::Button> homeBtn;
    eng::Handle<eng::ui::Button> rulesBtn;
    eng::Handle<eng::ui::Button> privacyBtn;
    eng::Handle<eng::ui::Button> feebackBtn;
    eng::Handle<eng::ui::Button> shareBtn;
    eng::Handle<eng::ui::Button> reviewBtn;
    eng::Handle<eng::GameObject> title;

private:
    void KillTweens();

    bool test = false;
    std::vector<eng::TweenHandle> tweens_;
};
