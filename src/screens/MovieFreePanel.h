#pragma once
// The hint offer: one more hint for each rewarded video watched. The game screen opens it when
// the player presses the hint button with no hints left.
#include "screens/MovieFreeOffer.h"

class MovieFreePanel : public MovieFreeOffer {
public:
    MovieFreePanel() : MovieFreeOffer(UIPanelType::MovieFree, "Reward hit") {}

protected:
    void Grant() override;
    std::string TitleText() const override;
};
