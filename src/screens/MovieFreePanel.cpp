/*
 * Supplies the hint offer's two hooks: a reward raising promptNum by one, and its title.
 */
#include "screens/MovieFreePanel.h"

#include "app/GameFacade.h"
#include "storage/SysLanManager.h"

void MovieFreePanel::Grant() {
    if (GameFacade* f = GameFacade::Instance()) f->promptNum(f->promptNum() + 1);
}

std::string MovieFreePanel::TitleText() const { return SysLanManager::Instance().hint; }
