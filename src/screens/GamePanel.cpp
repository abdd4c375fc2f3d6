/*
 * Plays one puzzle from entry to pass, taking the facade's mode, level and lv as the only word on
 * which puzzle is current. RefreshData hands that puzzle to GamePlay and then to the guide, and
 * RefreshPanel derives the labels and the skip-or-next button from the same values, so a change of
 * puzzle needs both, in that order. Input has two separate switches, the canvas group for the
 * controls and GamePlay's enabled flag for the pieces; the end of the curtain's opening releases
 * both. The component and widget handles may be empty, so they are tested before use.
 */
#include "screens/GamePanel.h"

#include <cmath>
#include <cstdio>

#include "app/GameFacade.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/GamePlay.h"
#include "puzzle/Tangram.h"
#include "screens/ScreenKit.h"
#include "screens/UIManager.h"
#include "storage/PlayerFabsDefine.h"
#include "storage/SysLanManager.h"
#include "tutorial/GameGuide.h"

namespace {

// Pads with zeros to at least three digits: 7 gives "007", while 1000 keeps its four. The buffer
// holds the longest int with its sign.
std::string threeDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", n);
    return buf;
}

// %g keeps six significant digits and drops trailing zeros, so 0.1f reads "0.1" and not the longer
// value it has as a double.
std::string decimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// The text of a developer label: on the object itself or on its child "Text".
eng::ui::Text* labelOf(const eng::Handle<eng::GameObject>& h) {
    eng::GameObject* o = h.get();
    if (!o) return nullptr;
    if (auto* t = o->getComponent<eng::ui::Text>()) return t;
    eng::Transform* child = o->transform().find("Text");
    return child ? child->gameObject().getComponent<eng::ui::Text>() : nullptr;
}

// The guided lesson exists for the first puzzle of the first pack in these two modes; PlayTutorial
// locks the controls on this answer.
bool isTutorialPuzzle(ModeType mode, int level, int lv) {
    return (mode == ModeType::Easy || mode == ModeType::Rotate) && level == 1 && lv == 1;
}

}  // namespace

GamePlay* GamePanel::Play() const { return gamePlay.get(); }
GameGuide* GamePanel::Guide() const { return gameGuide.get(); }

// ---------------------------------------------------------------- creation

void GamePanel::awake() {
    // The play area is fetched here only, so the facade must already hold it; RefreshData looks
    // GamePlay up again but not this.
    if (GameFacade* f = GameFacade::Instance()) tangramPanel = f->tangramPanel;
    if (auto* play = gameObject().getComponent<GamePlay>()) gamePlay = play->handle<GamePlay>();
    if (auto* guide = gameObject().getComponent<GameGuide>())
        gameGuide = guide->handle<GameGuide>();
    // The screen stack and the game manager reach the screen by these names.
    registerMethod("OnRefreshClick", [this] { OnRefreshClick(); });
    registerMethod("ReSetGameScene", [this] { ReSetGameScene(); });
    // The message carries a plain int that is cast without a range check, so the sender must pass
    // a valid OutlineDraw value.
    registerMethod("SetOutlineDraw", [this](const eng::MessageArg& a) {
        SetOutlineDraw(static_cast<OutlineDraw>(eng::messageValue<int>(a)));
    });
    registerMethod("WalkerOver", [this] { WalkerOver(); });
    registerMethod("AdjustShadowLine", [this] { AdjustShadowLine(); });
    registerMethod("RefreshData", [this] { RefreshData(); });
    registerMethod("RefreshPanel", [this] { RefreshPanel(); });
    registerMethod("SkipGame", [this] { SkipGame(); });
    registerMethod("GameHint", [this] { GameHint(); });
    // Undoes the lock PlayTutorial puts on the controls for the guided puzzle.
    registerMethod("GuideSkipped", [this] { SetInteractable(true); });
}

void GamePanel::start() { BindButtons(); }

void GamePanel::BindButtons() {
    // Listeners add up, so a second binding would make one press act twice, for instance spending
    // two hints.
    if (bound) return;
    bound = true;
    canvasGroup();
    // Empty handles are passed over, which lets a template leave out the developer controls.
    auto bind = [](const eng::Handle<eng::ui::Button>& b, std::function<void()> fn) {
        if (eng::ui::Button* button = b.get()) button->onClick.addListener(std::move(fn));
    };
    bind(backBtn, [this] { OnBackBtnClick(); });
    bind(pauseBtn, [this] { OnPauseClick(); });
    bind(promptBtn, [this] { OnPromptBtnClick(); });
    // The restart itself is silent (the screen stack also calls it); the button has its sound,
    // and says so when there is nothing to restart.
    bind(refreshBtn, [this] {
        ScreenKit::PlayButtonSound();
        // Asked before the restart, because afterwards the pieces no longer show whether there was
        // anything to put back.
        if (NothingToRestart()) ScreenKit::PopTip(SysLanManager::Instance().piecesInTray);
        OnRefreshClick();
    });
    // While the guide runs the controls are off: a touch on them, or on the dimmed bottom row,
    // gets the guide's instruction.
    for (auto* b : {&backBtn, &pauseBtn, &promptBtn, &refreshBtn, &skipLvBtn})
        if (eng::ui::Button* button = b->get())
            button->onRefused.addListener([this] { ExplainGuide(); });
    bind(guideMaskBtn, [this] { ExplainGuide(); });
    bind(areaSubBtn, [this] { AreaTestSub(); });
    bind(areaAddBtn, [this] { AreaTestAdd(); });
    bind(preSubBtn, [this] { PreTestSub(); });
    bind(preAddBtn, [this] { PreTestAdd(); });
    if (eng::ui::Text* label = modeText.get()) {
        if (auto* b = label->gameObject().getComponent<eng::ui::Button>()) {
            const GameFacade* f = GameFacade::Instance();
            // Test mode is read once, at binding; ShowAreaTest checks it again at each press.
            b->setEnabled(f && f->testMode);
            b->onClick.addListener([this] { ShowAreaTest(); });
        }
    }
}

// Polled each frame because the finger and the guide's step change without telling the tip.
void GamePanel::update() { ShowGuideTip(); }

// ---------------------------------------------------------------- screen stack

void GamePanel::OnEnter() {
    canvasGroup().alpha = 1;
    // Stays off until OpenCurtain turns it back on, at the end of the tween or at once when there
    // is no mask.
    canvasGroup().blocksRaycasts = false;
    if (eng::GameObject* panel = tangramPanel.get()) panel->setActive(true);
    // The pieces lie under the closed curtain until it has opened.
    SetControllerEnabled(false);
    OpenCurtain();
    RefreshData();
    RefreshPanel();
}

void GamePanel::OnExit() {
    // The puzzle and the guide's preview are cleared while the screen is hidden, and the curtain
    // is left closed so that the next entry starts covered.
    HideGroup();
    if (eng::GameObject* panel = tangramPanel.get()) panel->setActive(false);
    if (GamePlay* play = Play()) play->ClearGameData();
    gameObject().sendMessage("StopGuide");
    if (GameGuide* guide = Guide()) guide->ClearPreview();
    CloseCurtain();
}

void GamePanel::OnPause() {
    SetInteractable(false);
    if (GamePlay* play = Play()) play->outlineDraw = OutlineDraw::None;
    SetControllerEnabled(false);
}

void GamePanel::OnResume() {
    eng::Log::info("GamePanenl OnResume");
    SetInteractable(true);
    if (GamePlay* play = Play()) play->outlineDraw = OutlineDraw::None;
    SetControllerEnabled(true);
    // Hint and skip counts may have changed under the panel that was on top, so the labels and the
    // skip button are worked out again.
    RefreshPanel();
}

void GamePanel::SetControllerEnabled(bool on) {
    if (GamePlay* play = Play()) play->setEnabled(on);
}

// ---------------------------------------------------------------- curtain

void GamePanel::OpenCurtain() {
    // An earlier opening is stopped first, so two tweens never drive the same scale.
    curtain.kill(false);
    eng::GameObject* m = mask.get();
    if (!m) {
        canvasGroup().blocksRaycasts = true;
        SetControllerEnabled(true);
        return;
    }
    eng::Transform& t = m->transform();
    t.localScale = {1, 1, 1};
    // Shrinks the mask's horizontal scale from 1 to 0 after a wait of maskTime. The accessors hold
    // a reference to the mask's transform, so the link to the mask object matters: the tween must
    // not outlive it. The pieces are switched off again at the start, in case something enabled
    // them during the wait.
    curtain = eng::Tweens::floatTo([&t] { return t.localScale.x; },
                                   [&t](float x) { t.localScale.x = x; }, 0, maskSpeed)
                  .setEase(eng::Ease::Linear)
                  .setDelay(maskTime)
                  .setLink(*m)
                  .onStart([this] { SetControllerEnabled(false); })
                  .onComplete([this] {
                      canvasGroup().blocksRaycasts = true;
                      SetControllerEnabled(true);
                  });
}

// Closes at once, without animation. Stopping the opening also keeps its completion from releasing
// input behind a closed curtain.
void GamePanel::CloseCurtain() {
    curtain.kill(false);
    if (eng::GameObject* m = mask.get()) m->transform().localScale = {1, 1, 1};
}

bool GamePanel::CurtainOpen() const {
    const eng::GameObject* m = mask.get();
    // Only the tween's exact end value counts as open: at 0.3 the curtain is still closed. Without
    // a mask there is nothing to cover the pieces.
    return !m || m->transform().localScale.x == 0;
}

// ---------------------------------------------------------------- puzzle

void GamePanel::AlignPlayArea() {
    // Cleared before the checks, so alignment is tried once; if the slot, panel or camera is
    // absent, the play area keeps its template position.
    firstGamePanel = false;
    eng::GameObject* panel = tangramPanel.get();
    eng::GameObject* slot = playAreaSlot.get();
    eng::Camera* cam = eng::Camera::main();
    if (!panel || !slot || !cam) return;
    const eng::Vec2 screen = eng::ui::RectTransform::of(*slot).screenCenter();
    const eng::Vec3 world = cam->screenToWorldPoint({screen, 0});
    eng::Vec3& p = panel->transform().localPosition;
    // Only x and y move; z keeps the drawing depth. The world point is stored as a local position,
    // which matches as long as the parent adds no offset, turn or scale.
    p = {world.x, world.y, p.z};
}

void GamePanel::RefreshData() {
    GameFacade* f = GameFacade::Instance();
    if (!f) return;
    const ModeType mode = f->mode;
    const int level = f->level;
    const int lv = f->lv;
    if (auto* play = gameObject().getComponent<GamePlay>()) gamePlay = play->handle<GamePlay>();
    f->SetGamePanel(this);
    // The play area is placed before the first puzzle is laid out on it.
    if (firstGamePanel) AlignPlayArea();
    if (GamePlay* play = Play()) {
        // The old puzzle is cleared before the new one is laid out; a load error becomes a tip and
        // the rest of the refresh still runs.
        play->ClearGameData();
        play->SetLevelData();
        if (!play->LastError().empty()) ScreenKit::PopTip(SysLanManager::Instance().stageNotLoaded);
    }
    // Follows SetLevelData because the guide works on the puzzle that has just been laid out.
    if (GameGuide* guide = Guide()) {
        guide->SetTangram();
        guide->SetPreview();
    }
    PlayTutorial();
    // Rotate has its own last position. The other modes share one, so the mode's name is stored
    // with it.
    if (mode == ModeType::Rotate) {
        PlayerFabsDefine::SetLastRotateLevel(level);
        PlayerFabsDefine::SetLastRotateLv(lv);
    } else {
        PlayerFabsDefine::SetLastClassicMode(ModeTypeName(mode));
        PlayerFabsDefine::SetLastClassicLevel(level);
        PlayerFabsDefine::SetLastClassicLv(lv);
    }
    // From here update leaves the tip alone until SetGuideTip asks for it again.
    showTip = false;
}

void GamePanel::GameStart() {
    RefreshData();
    RefreshPanel();
}

void GamePanel::PlayTutorial() {
    // Unlocks first and locks again only for the guided puzzle, so a lock cannot carry over to the
    // next one. Without a guide the controls stay on, as nothing would release them.
    SetInteractable(true);
    const GameFacade* f = GameFacade::Instance();
    GameGuide* guide = Guide();
    if (!f || !guide) return;
    if (isTutorialPuzzle(f->mode, f->level, f->lv)) {
        guide->setEnabled(true);
        SetTutorialType(TutorialType::Guide);
        SetInteractable(false);
    } else {
        // The guide sleeps on ordinary puzzles until OnPromptBtnClick wakes it for a hint.
        guide->setEnabled(false);
    }
}

// The guide and GamePlay each keep the type; setting it here keeps the two in step.
void GamePanel::SetTutorialType(TutorialType t) {
    if (GameGuide* guide = Guide()) guide->tutorialType = t;
    if (GamePlay* play = Play()) play->SetGuide(t);
}

void GamePanel::SetCountLabel(eng::ui::Text* label, int n) const {
    if (!label) return;
    // The plus at zero goes with what a press then does: it opens an offer panel instead of
    // spending one.
    if (n != 0) {
        label->text = std::to_string(n);
        label->fontSize = kCountFontSize;
        label->font = gameFont;
    } else {
        label->text = "+";
        label->fontSize = kPlusFontSize;
        label->font = defualtFont;
    }
}

void GamePanel::RefreshDeveloperLabels() {
    const GamePlay* play = Play();
    if (!play) return;
    if (eng::ui::Text* t = labelOf(areaTest)) t->text = decimal(play->areaError);
    if (eng::ui::Text* t = labelOf(shadowTest)) t->text = decimal(play->preViewError);
}

void GamePanel::RefreshPanel() {
    GameFacade* f = GameFacade::Instance();
    if (!f) return;
    const int level = f->level;
    const int lv = f->lv;
    const ModeType mode = f->mode;
    if (firstGamePanel) AlignPlayArea();
    if (eng::ui::Text* t = modeText.get())
        t->text = "Level " + std::to_string(level) + " - " + threeDigits(lv);
    SetCountLabel(promptNum.get(), f->promptNum());
    SetCountLabel(skipNum.get(), f->skipNum());
    RefreshDeveloperLabels();

    const std::string& modeName = ModeTypeName(mode);
    // Skip is offered while the following puzzle has no stored value, -1 being the fallback. On
    // puzzle 7 that means looking up 8: -1 gives skip, anything else gives next. The last puzzle
    // of a pack has no follower, so the lookup is not made and the button is next.
    skipForm =
        lv < kPuzzlesPerPack && PlayerFabsDefine::GetLvKey(modeName, level, lv + 1, -1) == -1;
    // The count sits inside a badge, its parent, which is hidden as a whole because next costs
    // nothing.
    if (eng::ui::Text* t = skipNum.get())
        if (eng::Transform* badge = t->transform().parent())
            badge->gameObject().setActive(skipForm);
    eng::ui::Button* button = skipLvBtn.get();
    if (!button) return;
    if (eng::ui::Image* icon = ScreenKit::ButtonIcon(*button))
        icon->sprite = skipForm ? kGuoSprite : kNextSprite;
    // This method runs many times per puzzle, so the old action must go or one press would run
    // them all. The new action copies the mode name and numbers, and the refused-touch listener is
    // a separate list that stays.
    button->onClick.removeAllListeners();
    if (skipForm)
        button->onClick.addListener(
            [this, modeName, level, lv] { OnSkipLvClick(modeName, level, lv + 1); });
    else
        button->onClick.addListener([this] { startRoutine(NextRoutine()); });
}

// ---------------------------------------------------------------- next and skip

eng::Routine GamePanel::NextRoutine() {
    GameFacade* f = GameFacade::Instance();
    if (!f) co_return;
    // Within a pack the curtain closes first, and the short wait lets it show before the puzzle
    // changes. After the last puzzle this is left out.
    if (f->lv != kPuzzlesPerPack) {
        if (GamePlay* play = Play()) play->SetOutlineDraw(OutlineDraw::None);
        CloseCurtain();
        co_await eng::seconds(0.01f);
    }
    ScreenKit::PlayButtonSound();
    UIManager::Instance().NextClick();
}

void GamePanel::SkipGame() { startRoutine(SkipRoutine()); }

eng::Routine GamePanel::SkipRoutine() {
    CloseCurtain();
    // The skip is paid here and not when the button is pressed, so backing out of the confirmation
    // costs nothing. The count is not tested again; OnSkipLvClick opens the confirmation only when
    // it is not zero.
    if (GameFacade* f = GameFacade::Instance()) f->skipNum(f->skipNum() - 1);
    co_await eng::seconds(0.01f);
    UIManager::Instance().NextClick();
}

void GamePanel::OnSkipLvClick(const std::string& /*mode*/, int /*level*/, int /*lv*/) {
    ScreenKit::PlayButtonSound();
    GameFacade* f = GameFacade::Instance();
    if (!f) return;
    if (f->skipNum() != 0) {
        if (GamePlay* play = Play()) play->outlineDraw = OutlineDraw::None;
        f->PushPanel(UIPanelType::SkipConfirm);
    } else {
        f->PushPanel(UIPanelType::SkipOffer);
    }
}

// ---------------------------------------------------------------- other controls

void GamePanel::OnBackBtnClick() {
    ScreenKit::PlayButtonSound();
    GameFacade* f = GameFacade::Instance();
    if (!f) return;
    f->ShowADInter("OnBackBtnClick");
    // Popped before the push, so the level list takes this screen's place instead of lying over
    // it.
    f->PopPanel();
    f->PushPanel(UIPanelType::Levels);
    gameObject().sendMessage("StopGuide");
}

void GamePanel::OnPauseClick() {
    ScreenKit::PlayButtonSound();
    if (GameFacade* f = GameFacade::Instance()) f->PushPanel(UIPanelType::Pause);
}

void GamePanel::OnPromptBtnClick() {
    ScreenKit::PlayButtonSound();
    GameFacade* f = GameFacade::Instance();
    if (!f) return;
    // With no hints left the press leads to the offer, and neither the guide nor the count is
    // touched.
    if (f->promptNum() == 0) {
        f->PushPanel(UIPanelType::MovieFree);
        return;
    }
    if (GameGuide* guide = Guide()) {
        // PlayTutorial leaves the guide disabled on ordinary puzzles, so it is enabled before a
        // hint is asked for. A hint is paid for only when AddPrompt reports one added: 3 becomes
        // 2, but stays 3 when all are already shown.
        guide->setEnabled(true);
        SetTutorialType(TutorialType::Prompt);
        if (guide->AddPrompt())
            f->promptNum(f->promptNum() - 1);
        else
            ScreenKit::PopTip(SysLanManager::Instance().allHintsShown);
    }
    RefreshPanel();
}

bool GamePanel::NothingToRestart() const {
    const GamePlay* play = Play();
    if (!play) return true;
    for (int i = 0; i < play->PieceCount(); ++i) {
        const Tangram* t = play->PieceAt(i);
        // Full turns count as unturned: 360 and -720 leave no remainder, 45 does. One piece off
        // its place or turned is enough to answer no.
        if (t && (!t->IsStandby() || std::fmod(t->rotateAngle, 360.0f) != 0)) return false;
    }
    return true;
}

void GamePanel::ExplainGuide() {
    const GameGuide* guide = Guide();
    // The same handler serves refused buttons and the dimmed row, and stays silent outside the
    // guided puzzle.
    if (!guide || guide->tutorialType != TutorialType::Guide) return;
    const SysLanManager& lan = SysLanManager::Instance();
    ScreenKit::PopTip(guide->curGuideType == GuideType::Click ? lan.clickRotate : lan.dragPut);
}

void GamePanel::OnRefreshClick() {
    if (GamePlay* play = Play()) play->ReTry();
    // The guide takes up the pieces again after they have been put back, so this must follow
    // ReTry.
    if (GameGuide* guide = Guide()) guide->SetTangram();
    showTip = false;
}

void GamePanel::ReSetGameScene() {
    if (GamePlay* play = Play()) play->ReSet();
    if (GameGuide* guide = Guide()) guide->SetTangram();
}

void GamePanel::SetOutlineDraw(OutlineDraw d) {
    if (GamePlay* play = Play()) play->SetOutlineDraw(d);
    // Runs the tutorial check again, so on the guided puzzle this call also wakes the guide and
    // locks the controls.
    PlayTutorial();
}

void GamePanel::AdjustShadowLine() {
    if (GamePlay* play = Play()) play->AdjustShadowLine("Walker");
}

void GamePanel::WalkerOver() {
    GameFacade* f = GameFacade::Instance();
    if (f) f->ShowADInter("PassedLV");
    if (GamePlay* play = Play()) play->outlineDraw = OutlineDraw::None;
    if (GameGuide* guide = Guide()) guide->ClearDate();
    // Pushed last, once the outline and the guide's data are cleared, so nothing of the solved
    // puzzle is still active under the next panel.
    if (f) f->PushPanel(UIPanelType::GameOver);
}

void GamePanel::OnRotateBtnClick() {
    const GameFacade* f = GameFacade::Instance();
    // Pieces turn only in Rotate mode; elsewhere the call does nothing.
    if (f && f->mode == ModeType::Rotate)
        if (GamePlay* play = Play()) play->TangramRotate();
}

// ---------------------------------------------------------------- tutorial tip

void GamePanel::SetGuideTip(GuideType gt) {
    GameGuide* guide = Guide();
    if (!guide || guide->tutorialType != TutorialType::Guide) return;
    const SysLanManager& lan = SysLanManager::Instance();
    if (eng::ui::Text* t = guideTip.get())
        t->text = gt == GuideType::Click ? lan.clickRotate : lan.dragPut;
    ShowGuideTip();
    // Until this is set ShowGuideTip returns at once, so a first tip gets its visibility from the
    // next update.
    showTip = true;
}

void GamePanel::ShowGuideTip() {
    if (!showTip) return;
    eng::ui::Text* t = guideTip.get();
    if (!t) return;
    const GameGuide* guide = Guide();
    // The tip gives way while a finger is down and returns when it lifts, provided the guide is at
    // a move or click step.
    const bool wanted =
        guide && guide->tutorialType == TutorialType::Guide && !clickTap &&
        (guide->curGuideType == GuideType::Move || guide->curGuideType == GuideType::Click);
    // Switched only on a change, since this runs every frame.
    if (t->gameObject().activeSelf() != wanted) t->gameObject().setActive(wanted);
}

// ---------------------------------------------------------------- developer tolerance panel

void GamePanel::ShowAreaTest() {
    ++count;
    const GameFacade* f = GameFacade::Instance();
    // Every third press in test mode shows the labels and starts the count over: presses 1 and 2
    // hide them, 3 shows them, 4 hides them again.
    const bool show = f && f->testMode && count % 3 == 0;
    for (auto* h : {&areaTest, &shadowTest})
        if (eng::GameObject* o = h->get()) o->setActive(show);
    if (!show) return;
    RefreshDeveloperLabels();
    count = 0;
}

// Like the three handlers below, it lets GamePlay change its own value and then reads the labels
// back from it, so they show what is really in force.
void GamePanel::AreaTestSub() {
    if (GamePlay* play = Play()) play->AreaSub();
    RefreshDeveloperLabels();
}

void GamePanel::AreaTestAdd() {
    if (GamePlay* play = Play()) play->AreaAdd();
    RefreshDeveloperLabels();
}

void GamePanel::PreTestSub() {
    if (GamePlay* play = Play()) play->TSub();
    RefreshDeveloperLabels();
}

void GamePanel::PreTestAdd() {
    if (GamePlay* play = Play()) play->TAdd();
    RefreshDeveloperLabels();
}
