/*
 * Runs the path from a click on the video button to the reward and the rest that follows it.
 * OnMovieBtnClick goes straight to OnRewarded in test mode; otherwise it needs a ready video and
 * registers OnRewarded as the reward callback before asking for the video. OnRewarded calls the
 * subclass's Grant, closes the offer and starts Countdown, which holds btnActive false until it
 * ends.
 */
#include "screens/MovieFreeOffer.h"

#include <cstdio>

#include "ads/VideoAD.h"
#include "app/GameFacade.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "screens/ScreenKit.h"
#include "screens/UIManager.h"
#include "storage/AudioManager.h"
#include "widgets/TipPopup.h"

namespace {

eng::GameObject* Child(eng::ui::Button* button, const char* name) {
    if (!button) return nullptr;
    eng::Transform* t = button->transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

void MovieFreeOffer::awake() {
    HideGroup();
    if (eng::Transform* t = transform().find("FreeBG/Close_Btn"))
        if (auto* b = t->gameObject().getComponent<eng::ui::Button>())
            closeBtn = b->handle<eng::ui::Button>();
    ScreenKit::SetClick(closeBtn.get(), [] {
        if (GameFacade* f = GameFacade::Instance()) f->PopPanel();
    });
    // movieBtn and title are not looked up here, so they have to be filled in before awake runs.
    // The false leaves the click sound to OnMovieBtnClick, which plays it even while the button
    // rests.
    ScreenKit::SetClick(
        movieBtn.get(), [this] { OnMovieBtnClick(); }, false);
    if (auto* t = title.get()) t->text = TitleText();
    SetMovieChildren(false);
}

void MovieFreeOffer::OnEnter() {
    ShowGroup();
    transform().setAsLastSibling();
    if (GameFacade* f = GameFacade::Instance()) f->SetEnableInter();
}

void MovieFreeOffer::OnExit() { HideGroup(); }

void MovieFreeOffer::OnMovieBtnClick() {
    GameFacade* f = GameFacade::Instance();
    if (f) f->PlaySound(AudioManager::Sound_Button);
    if (!btnActive) return;
    if (f && f->testMode) {
        OnRewarded();
        return;
    }
    if (!VornikLib::VideoAD::VideoReady()) {
        bool chinese = f && f->isChineseLanguge == 1;
        if (VornikLib::TipPopup* tip = VornikLib::TipPopup::instance())
            tip->PopTip(chinese ? "暂无资源" : "No resource");
        else
            eng::Log::warning("No rewarded video is ready, and there is no tip to say so");
        return;
    }
    // The callback holds a handle and not this, because the reward may be reported after the offer
    // is gone.
    eng::Handle<MovieFreeOffer> self = handle<MovieFreeOffer>();
    VornikLib::VideoAD::SetRewardCallback([self] {
        if (MovieFreeOffer* offer = self.get()) offer->OnRewarded();
    });
    if (VornikLib::VideoAD* video = VornikLib::VideoAD::instance())
        video->ShowADVideo(position_);
    else
        eng::Log::error("A rewarded video was asked for at \"" + position_ +
                        "\", but the video service is not running");
}

void MovieFreeOffer::OnRewarded() {
    Grant();
    // Only this offer closes: a late second report must not take the game screen away.
    if (GameFacade* f = GameFacade::Instance())
        if (UIManager::Instance().GetTopPanel() == this) f->PopPanel();
    count = timeRefresh;
    // A second reward restarts the one countdown; two running together would both lower count and
    // finish early.
    stopAllRoutines();
    startRoutine(Countdown());
}

void MovieFreeOffer::SetMovieChildren(bool counting) {
    eng::ui::Button* b = movieBtn.get();
    if (eng::GameObject* n = Child(b, "number")) n->setActive(counting);
    if (eng::GameObject* m = Child(b, "movie_Btn")) m->setActive(!counting);
    // Greyed while it rests, so the countdown reads as the reason it does nothing.
    if (auto* face = b ? b->gameObject().getComponent<eng::ui::Image>() : nullptr)
        face->color = counting ? ScreenKit::kGrey : ScreenKit::kOrange;
}

eng::Routine MovieFreeOffer::Countdown() {
    btnActive = false;
    SetMovieChildren(true);
    // Zero is shown for a second too: from 30 the label runs 00:30 to 00:00, which is 31 waits,
    // and count ends at -1.
    while (count >= 0) {
        eng::GameObject* number = Child(movieBtn.get(), "number");
        if (auto* label = number ? number->getComponent<eng::ui::Text>() : nullptr) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "00:%02d", static_cast<int>(count));
            label->text = buf;
        }
        co_await eng::seconds(1);
        count -= 1;
    }
    btnActive = true;
    SetMovieChildren(false);
}
