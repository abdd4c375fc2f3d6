/*
 * Asks the player to confirm a skip: confirming calls the game screen's skip and then pops this
 * pop-up, while the close button only pops it. The texts are set once in awake, so entering again
 * just shows the group and moves it behind its siblings in order.
 */
#include "screens/SkipConfirmPanel.h"

#include "app/GameFacade.h"
#include "engine/core/Transform.h"
#include "screens/GamePanel.h"
#include "screens/ScreenKit.h"
#include "screens/UIManager.h"
#include "storage/SysLanManager.h"

void SkipConfirmPanel::awake() {
    HideGroup();
    GameFacade* f = GameFacade::Instance();
    if (auto* t = tip.get())
        t->text = f && f->isChineseLanguge == 1 ? "略过本关卡？" : "Skip this stage ?";
    RefreshPanel();
    // Every button plays the button sound, the close button too.
    ScreenKit::SetClick(confirmBtn.get(), [this] { OnConfirmClick(); });
    ScreenKit::SetClick(closeBtn.get(), [this] { OnCloseBtnClick(); });
}

void SkipConfirmPanel::OnEnter() {
    ShowGroup();
    transform().setAsLastSibling();
}

void SkipConfirmPanel::OnExit() { HideGroup(); }

void SkipConfirmPanel::RefreshPanel() {
    if (auto* t = title.get()) t->text = SysLanManager::Instance().skip;
}

void SkipConfirmPanel::OnConfirmClick() {
    // TryGetPanel does not create a screen, so with no game screen there is nothing to skip and
    // the pop-up just closes.
    if (auto* game = dynamic_cast<GamePanel*>(UIManager::Instance().TryGetPanel(UIPanelType::Game)))
        game->SkipGame();
    if (GameFacade* f = GameFacade::Instance()) f->PopPanel();
}

void SkipConfirmPanel::OnCloseBtnClick() {
    if (GameFacade* f = GameFacade::Instance()) f->PopPanel();
}
