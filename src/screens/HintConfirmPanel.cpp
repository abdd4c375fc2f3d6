/*
 * Asks before a hint is used: confirming runs GameHint() on the game panel and closes this one,
 * while the close button just closes it. The panel starts hidden, and OnEnter() and OnExit() show
 * and hide it.
 */
#include "screens/HintConfirmPanel.h"

#include "app/GameFacade.h"
#include "engine/core/Transform.h"
#include "screens/GamePanel.h"
#include "screens/ScreenKit.h"
#include "screens/UIManager.h"

void HintConfirmPanel::awake() {
    HideGroup();
    GameFacade* f = GameFacade::Instance();
    if (auto* t = tip.get())
        t->text = f && f->isChineseLanguge == 1 ? "使用一次提示？" : "Use a hint ?";
    ScreenKit::SetClick(confirmBtn.get(), [this] { OnConfirmClick(); });
    ScreenKit::SetClick(closeBtn.get(), [this] { OnCloseBtnClick(); });
}

void HintConfirmPanel::OnEnter() {
    ShowGroup();
    transform().setAsLastSibling();
}

void HintConfirmPanel::OnExit() { HideGroup(); }

void HintConfirmPanel::OnConfirmClick() {
    // Without a game panel the cast gives null and confirming just closes.
    if (auto* game = dynamic_cast<GamePanel*>(UIManager::Instance().TryGetPanel(UIPanelType::Game)))
        game->GameHint();
    if (GameFacade* f = GameFacade::Instance()) f->PopPanel();
}

void HintConfirmPanel::OnCloseBtnClick() {
    if (GameFacade* f = GameFacade::Instance()) f->PopPanel();
}
