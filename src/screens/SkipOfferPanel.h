#pragma once
// The skip offer: one more skip for each rewarded video watched. The game screen opens it when
// the player presses the skip button with no skips left.
#include "screens/MovieFreeOffer.h"

class SkipOfferPanel : public MovieFreeOffer {
public:
    SkipOfferPanel() : MovieFreeOffer(UIPanelType::SkipOffer, "reward skip") {}

    void RefreshPanel();

protected:
    void Grant() override;
    std::string TitleText() const override;
};
