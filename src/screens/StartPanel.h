#pragma once
// The title screen: the logo of the device language, the classic and rotate mode buttons
// (the rotate one with a lock badge until enough classic puzzles are passed), the sound
// switch, the settings button and, on the OPPO channel, the more-games button.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "screens/BasePanel.h"

class StartPanel : public BasePanel {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kLogoIn = 400, kLogoOut = 700;
    static constexpr float kOutside = 640;
    static constexpr float kSoundIn = -80, kSetIn = 80;
    static constexpr float kMoreGameOut = 500;

    StartPanel() : BasePanel(UIPanelType::GameStart) {}

    void awake() override;
    void start() override;
    void OnEnter() override;
    void OnExit() override;

    void OnClassModeClick();
    void OnRotateModeClick();
    void OnSoundClick();
    void OnMoreGameClick();
    void OnPushPanel(const std::string& panelTypeString);
    void LogoComplete();

    eng::Handle<eng::ui::Button> classicBtn;
    eng::Handle<eng::ui::Button> rotateModeBtn;
    eng::Handle<eng::ui::Button> soundBtn;
    eng::Handle<eng::ui::Button> setBtn;
    eng::Handle<eng::ui::Button> chaoxiuxiangBtn;
    eng::Handle<eng::GameObject> logo_CH;
    eng::Handle<eng::GameObject> logo_EN;
    eng::Handle<eng::GameObject> logo;
    eng::Handle<eng::GameObject> blockTag;
    eng::Handle<eng::ui::RectTransform> scrollRect;
    bool hasLoaded = false;

private:
    void KillTweens();
    void SetSoundImage(bool muted);

    eng::Vec2 moreGameHome_;
    std::vector<eng::TweenHandle> tweens_;
};
