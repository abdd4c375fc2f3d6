/*
 * Runs the settings screen: binds its buttons, slides them and the title in on entry, and passes
 * the player's choices on to the ad bridge, sharing, rating and tracking services. OnEnter kills
 * the tweens kept in tweens_, puts the buttons at their starting places and then moves them in;
 * OnExit hides the screen and sends the title back out. The facade supplies the language, the log
 * button and the test flag, and is checked for null at each use.
 */
#include "screens/SettingPanel.h"

#include "ads/AdBridge.h"
#include "app/GameFacade.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "screens/ScreenKit.h"
#include "services/Rate.h"
#include "services/SocialShare.h"
#include "services/TrackEvent.h"
#include "storage/SysLanManager.h"
#include "widgets/TipPopup.h"

namespace {

constexpr float kTitleIn = 380, kTitleOut = 700;
constexpr float kSlide = 0.4f;

void SetLocal(eng::ui::Button* b, eng::Vec2 p) {
    if (b) b->transform().localPosition = {p.x, p.y, 0};
}

}  // namespace

void SettingPanel::awake() {
    HideGroup();
    if (eng::GameObject* t = title.get()) {
        if (auto* label = t->getComponent<eng::ui::Text>())
            label->text = SysLanManager::Instance().setting;
        eng::Vec3 p = t->transform().localPosition;
        t->transform().localPosition = {p.x, kTitleOut, p.z};
    }
    ScreenKit::SetClick(homeBtn.get(), [] {
        if (GameFacade* f = GameFacade::Instance()) f->SwitchPanel(UIPanelType::GameStart);
    });
    ScreenKit::SetClick(rulesBtn.get(), [this] { ShowUserRules(); });
    ScreenKit::SetClick(privacyBtn.get(), [this] { ShowPrivacyPolicy(); });
    ScreenKit::SetClick(feebackBtn.get(), [this] { ShowFeedback(); });
    // SetClick adds no sound here because the handler plays it itself, and it would be heard
    // twice; the review button below is bound the same way.
    ScreenKit::SetClick(
        shareBtn.get(), [this] { OnShareClick(); }, false);
    ScreenKit::SetClick(
        reviewBtn.get(), [this] { OnReviewClick(); }, false);
}

void SettingPanel::KillTweens() {
    for (auto& t : tweens_) t.kill();
    tweens_.clear();
}

void SettingPanel::OnEnter() {
    ShowGroup();
    // A tween still running from the last exit, such as the title's, would fight the new one over
    // the position.
    KillTweens();
    SetLocal(homeBtn.get(), {0, -1000});
    SetLocal(rulesBtn.get(), {-500, 200});
    SetLocal(privacyBtn.get(), {-500, 40});
    SetLocal(feebackBtn.get(), {-500, -120});
    if (eng::GameObject* t = title.get()) {
        eng::Vec3 p = t->transform().localPosition;
        tweens_.push_back(eng::Tweens::moveLocal(t->transform(), {p.x, kTitleIn, p.z}, kSlide));
    }
    GameFacade* f = GameFacade::Instance();
    const bool chinese = f && f->isChineseLanguge == 1;
    float delay = 0;
    for (eng::ui::Button* b : {rulesBtn.get(), privacyBtn.get(), feebackBtn.get()}) {
        // A missing button is skipped without adding to the delay, so the ones present still
        // follow 0.2 s apart.
        if (!b) continue;
        eng::Transform& t = b->transform();
        // Child 0 is shown for Chinese and child 1 otherwise, so the order of the children in the
        // template matters. A button with fewer than two is left as it is.
        if (t.childCount() >= 2) {
            t.child(0)->gameObject().setActive(chinese);
            t.child(1)->gameObject().setActive(!chinese);
        }
        eng::Vec3 p = t.localPosition;
        tweens_.push_back(eng::Tweens::moveLocal(t, {0, p.y, p.z}, kSlide)
                              .setEase(eng::Ease::Linear)
                              .setDelay(delay));
        delay += 0.2f;
    }
    // With all three buttons present the last of them also starts at 0.4 s, so it and the home
    // button arrive together at 0.8 s.
    if (eng::ui::Button* home = homeBtn.get()) {
        eng::Vec3 p = home->transform().localPosition;
        tweens_.push_back(eng::Tweens::moveLocal(home->transform(), {p.x, -320, p.z}, kSlide)
                              .setEase(eng::Ease::Linear)
                              .setDelay(0.4f));
    }
    if (f) {
        if (eng::GameObject* log = f->logBtn.get()) log->setActive(true);
        // Holds the facade's flag as it was on entry; SetMyTest writes the opposite of this value.
        test = f->myTest;
        f->SetEnableInter();
    }
}

void SettingPanel::OnExit() {
    HideGroup();
    KillTweens();
    if (eng::GameObject* t = title.get()) {
        eng::Vec3 p = t->transform().localPosition;
        // Started after KillTweens, so this tween outlives the exit. OnEnter does not reset the
        // title, which comes in from wherever this has taken it.
        tweens_.push_back(eng::Tweens::moveLocal(t->transform(), {p.x, kTitleOut, p.z}, 0.5f));
    }
    if (GameFacade* f = GameFacade::Instance())
        if (eng::GameObject* log = f->logBtn.get()) log->setActive(false);
}

void SettingPanel::OnShareClick() {
    ScreenKit::PlayButtonSound();
    VornikLib::SocialShare::Share();
    VornikLib::TrackEvent::Track("Share", "Share", "Share");
}

void SettingPanel::OnReviewClick() {
    ScreenKit::PlayButtonSound();
    // Without a store page (none set in this build) the star would do nothing at all.
    if (!VornikLib::Rate::RateStar())
        if (VornikLib::TipPopup* tip = VornikLib::TipPopup::instance()) {
            GameFacade* f = GameFacade::Instance();
            tip->PopTip(f && f->isChineseLanguge == 1 ? "暂时无法打开商店页面"
                                                      : "The store page cannot be opened");
        }
    // Recorded whether or not the store page opened.
    VornikLib::TrackEvent::Track("Review", "Review", "Review");
}

void SettingPanel::ShowUserRules() { VornikLib::AdBridge::instance().ShowUserAgreement(); }

void SettingPanel::ShowPrivacyPolicy() { VornikLib::AdBridge::instance().ShowPrivacyPolicy(); }

void SettingPanel::ShowFeedback() { VornikLib::AdBridge::instance().ShowFeedback(); }

void SettingPanel::SetMyTest() {
    GameFacade* f = GameFacade::Instance();
    if (!f || !f->testMode) return;
    f->myTest = !test;
    eng::Log::info(std::string("SetMyTest:") + (f->myTest ? "True" : "False"));
}
