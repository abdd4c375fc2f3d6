#pragma once
// The screen on which a puzzle is played. It sits on one object with the play controller, the
// tutorial guide and the input dispatcher. Entering it lays out the current puzzle behind a
// curtain that opens after a moment; it shows the pack and puzzle ("Level 2 - 007"), the hint
// and skip counts, and carries the back, pause, hint, restart and skip-or-next buttons. The
// end of the solved outline's walk arrives here and opens the level complete screen.
#include <cstdint>
#include <string>

#include "app/ModeType.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "puzzle/InputHandler.h"
#include "screens/BasePanel.h"

namespace eng {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace eng
class GamePlay;
class GameGuide;

class GamePanel : public BasePanel, public InputHandler {
public:
    static inline const std::string kGuoSprite = "Sprites/icon/guo";
    static inline const std::string kNextSprite = "Sprites/icon/next";
    // Count labels: the number in the game font at size 20; "+" in the default font at 40.
    static constexpr int kCountFontSize = 20;
    static constexpr int kPlusFontSize = 40;

    GamePanel() : BasePanel(UIPanelType::Game) {}

    // ---- set in the template
    eng::Handle<eng::ui::Button> backBtn, pauseBtn, promptBtn, refreshBtn, skipLvBtn;
    eng::Handle<eng::ui::Text> modeText;
    eng::Handle<eng::ui::Text> promptNum, skipNum;
    eng::Handle<GamePlay> gamePlay;
    eng::Handle<GameGuide> gameGuide;
    eng::Handle<eng::GameObject> tangramPanel;  // the root's play area, taken at creation
    eng::Handle<eng::GameObject> mask;          // the curtain over the play area
    // The canvas rectangle the play area is aligned under the first time the screen shows.
    eng::Handle<eng::GameObject> playAreaSlot;
    float maskSpeed = 0.5f;
    float maskTime = 0.5f;
    bool firstGamePanel = true;
    std::string defualtFont;
    std::string gameFont;
    eng::Handle<eng::ui::Text> guideTip;
    eng::Handle<eng::GameObject> areaTest, shadowTest;  // developer labels (each with a Text)
    // Developer controls that nudge the tolerances (optional).
    eng::Handle<eng::ui::Button> areaSubBtn, areaAddBtn, preSubBtn, preAddBtn;
    // The guide's dimmed bottom row as a control: a touch there gets the guide's instruction.
    eng::Handle<eng::ui::Button> guideMaskBtn;

    // ---- lifecycle
    void awake() override;
    void start() override;
    void update() override;

    void OnEnter() override;
    void OnExit() override;
    void OnPause() override;
    void OnResume() override;

    void RefreshData();
    void RefreshPanel();
    void GameStart();
    void PlayTutorial();
    void SetTutorialType(TutorialType t);

    // ---- controls
    void OnBackBtnClick();
    void OnPauseClick();
    void OnPromptBtnClick();
    void OnRefreshClick();
    void OnSkipLvClick(const std::string& mode, int level, int lv);
    void OnRotateBtnClick();
    void SkipGame();
    void GameHint() {}

    // ---- calls from the screen stack
    void ReSetGameScene();
    void SetOutlineDraw(OutlineDraw d);
    void AdjustShadowLine();
    void WalkerOver();

    // ---- tutorial tip
    void SetGuideTip(GuideType gt);
    void ShowGuideTip();

    // ---- developer tolerance panel
    void ShowAreaTest();
    void AreaTestSub();
    void AreaTestAdd();
    void PreTestSub();
    void PreTestAdd();

    // ---- the finger (only whether one is down)
    void HandleTouchDown(eng::Vec2) override { clickTap = true; }
    void HandleTouchMove(eng::Vec2) override { clickTap = true; }
    void HandleTouchUp(eng::Vec2) override { clickTap = false; }

    // ---- reading (tests and tools)
    bool SkipForm() const { return skipForm; }
    bool CurtainOpen() const;
    GamePlay* Play() const;
    GameGuide* Guide() const;

private:
    eng::Routine NextRoutine();
    eng::Routine SkipRoutine();
    void CloseCurtain();
    void OpenCurtain();
    void AlignPlayArea();
    void SetCountLabel(eng::ui::Text* label, int count) const;
    // Every piece at its tray place in its start orientation: a restart would change nothing.
    bool NothingToRestart() const;
    // During the guided puzzle: the floating tip with the current step's instruction.
    void ExplainGuide();
    void RefreshDeveloperLabels();
    void SetControllerEnabled(bool on);
    void BindButtons();

    int32_t count = 0;
    bool clickTap = false;
    bool showTip = false;
    bool skipForm = false;
    bool bound = false;
    eng::TweenHandle curtain;
};
