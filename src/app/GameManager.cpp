#include "app/GameManager.h"

#include "app/FacadeSingleton.h"
#include "screens/BasePanel.h"

GameManager& GameManager::Instance() { return FacadeSingleton<GameManager>::get(); }

void GameManager::SetGamePlay(BasePanel* panel) {
    gamePlay = panel ? panel->handle<BasePanel>() : eng::Handle<BasePanel>();
}

void GameManager::RefreshLvData() {
    if (BasePanel* p = gamePlay.get()) {
        p->callMethod("RefreshData");
        p->callMethod("RefreshPanel");
    }
}
