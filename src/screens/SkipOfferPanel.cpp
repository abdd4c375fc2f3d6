/*
 * Raises the facade's skip count by one on each Grant and titles the offer from the language
 * texts.
 */
#include "screens/SkipOfferPanel.h"

#include "app/GameFacade.h"
#include "storage/SysLanManager.h"

void SkipOfferPanel::RefreshPanel() {
    if (auto* t = title.get()) t->text = TitleText();
}

void SkipOfferPanel::Grant() {
    if (GameFacade* f = GameFacade::Instance()) f->skipNum(f->skipNum() + 1);
}

std::string SkipOfferPanel::TitleText() const { return SysLanManager::Instance().skip; }
