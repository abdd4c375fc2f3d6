#pragma once
// The level complete screen: a band across the game screen with the title and its shine, and
// the next, retry and level list buttons. Entering it does the bookkeeping of a pass (the
// following puzzle, pack and rotate unlocks, the leaderboard score and the events). The game
// screen's skip and next actions pass through it too: it is switched in and its next action
// runs at once.
#include <cstdint>
#include <string>
#include <vector>

#include "app/ModeType.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/BasePanel.h"

class GameOverPanel : public BasePanel {
public:
    GameOverPanel() : BasePanel(UIPanelType::GameOver) {}

    void awake() override;
    void start() override;

    void OnEnter() override;
    void OnExit() override;
    void OnPause() override;
    void OnResume() override;

    void RefreshData();
    void OnNextClick();
    void OnRetryClick();
    void Retry();
    void PopComment();
    void SpecularMove();
    void Waiting();

    // The milestone events of a pass, in the order they are reported: the rotate or classic
    // count milestone of the mode played, then the milestone of the total.
    static std::vector<std::string> MilestoneEvents(ModeType mode, int classicCount,
                                                    int rotateCount);
    int64_t PassLvCount() const { return passLvCount; }

    eng::Handle<eng::ui::Image> mask;
    eng::Handle<eng::ui::Text> passText;
    // The name of the figure just solved, under the title, in the player's language; empty and
    // hidden for an abstract figure.
    eng::Handle<eng::ui::Text> nameText;
    eng::Handle<eng::ui::Button> nextBtn;
    eng::Handle<eng::ui::Button> retryBtn;
    eng::Handle<eng::ui::Button> levelBtn;
    // The rate invitation; hidden once the player has chosen to rate.
    eng::Handle<eng::ui::Button> rateBtn;
    eng::Handle<eng::GameObject> specular;
    eng::Handle<eng::GameObject> bg;
    std::vector<eng::TweenHandle> tweens;

private:
    void UnlockRotate(ModeType playing);
    eng::Routine RestoreLoaderRoutine(ModeType playing);
    // The animated parts where each entry starts from.
    void PlaceOutside();
    void RefreshRateButton();
    void RefreshName();

    int64_t passLvCount = 0;
    eng::TweenHandle specularTween;
    eng::TweenHandle maskTween;
};
