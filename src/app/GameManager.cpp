/*
 * Keeps only a handle to the game screen and refreshes it through methods called by name; with no
 * live screen the refresh does nothing.
 */
#include "app/GameManager.h"

#include "engine/core/Instances.h"
#include "screens/BasePanel.h"

GameManager& GameManager::Instance() { return eng::ProcessInstance<GameManager>::get(); }

void GameManager::SetGamePlay(BasePanel* panel) {
    gamePlay = panel ? panel->handle<BasePanel>() : eng::Handle<BasePanel>();
}

void GameManager::RefreshLvData() {
    if (BasePanel* p = gamePlay.get()) {
        p->callMethod("RefreshData");
        p->callMethod("RefreshPanel");
    }
}
