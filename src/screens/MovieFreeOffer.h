#pragma once
// The video part shared by the hint and skip offers: a close button, a video button that asks
// for a rewarded video, and after each reward a countdown on that button during which it does
// nothing. The countdown belongs to the offer and keeps running while the offer is hidden.
// With no video ready the offer says so in the floating tip instead of asking for one.
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/BasePanel.h"

class MovieFreeOffer : public BasePanel {
public:
    void awake() override;
    void OnEnter() override;
    void OnExit() override;

    virtual void OnMovieBtnClick();
    eng::Routine Countdown();
    bool BtnActive() const { return btnActive; }

    eng::Handle<eng::ui::Button> closeBtn;  // found as "FreeBG/Close_Btn"
    eng::Handle<eng::ui::Button> movieBtn;
    eng::Handle<eng::ui::Text> title;
    float timeRefresh = 30;
    float count = 0;

protected:
    // position: the rewarded video's position name.
    MovieFreeOffer(UIPanelType t, std::string position)
        : BasePanel(t), position_(std::move(position)) {}
    // The reward itself (one more hint or skip).
    virtual void Grant() = 0;
    virtual std::string TitleText() const = 0;
    void SetMovieChildren(bool counting);

    bool btnActive = true;

private:
    void OnRewarded();
    std::string position_;
};
