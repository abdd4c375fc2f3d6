/*
 * Runs the title screen: awake finds the widgets by path and wires their clicks, OnEnter slides
 * them in and OnExit takes them outside again. OnEnter and OnExit share tweens_, which both empty
 * before adding to it. The mode buttons set the mode on the facade and switch screen; when the
 * mode's first puzzle is not yet marked 1, they go on through UIManager to select it directly.
 */
#include "screens/StartPanel.h"

#include <cmath>

#include "ads/AdBridge.h"
#include "app/GameFacade.h"
#include "config/Configuration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "screens/ScreenKit.h"
#include "screens/UIManager.h"
#include "services/MoreGame.h"
#include "storage/AudioManager.h"
#include "storage/PlayerFabsDefine.h"
#include "storage/SysLanManager.h"

namespace {

void SetLabel(eng::ui::Button* b, const std::string& text) {
    if (!b) return;
    if (eng::ui::Text* t = ScreenKit::ButtonLabel(*b)) t->text = text;
}

// Local x of a transform as a tween target.
eng::TweenHandle MoveX(eng::Transform& t, float x, float seconds) {
    // The two lambdas run on later frames and reach the transform through this raw pointer, which
    // is why the tween is linked to the object that owns it.
    eng::Transform* tp = &t;
    return eng::Tweens::floatTo([tp] { return tp->localPosition.x; },
                                [tp](float v) { tp->localPosition.x = v; }, x, seconds)
        .setLink(t.gameObject());
}

bool IsChinese() {
    GameFacade* f = GameFacade::Instance();
    // Without a facade the answer is false, so the English logo and icon are used.
    return f && f->isChineseLanguge == 1;
}

}  // namespace

void StartPanel::awake() {
    HideGroup();
    eng::Transform& root = transform();
    classicBtn = ScreenKit::FindIn<eng::ui::Button>(root, "classic_Btn");
    rotateModeBtn = ScreenKit::FindIn<eng::ui::Button>(root, "rotate_Btn");
    soundBtn = ScreenKit::FindIn<eng::ui::Button>(root, "Bottom/sound_Btn");
    setBtn = ScreenKit::FindIn<eng::ui::Button>(root, "Bottom/set_Btn");
    chaoxiuxiangBtn = ScreenKit::FindIn<eng::ui::Button>(root, "moregame_Btn");
    logo_CH = ScreenKit::FindObjectIn(root, "logo_CH");
    logo_EN = ScreenKit::FindObjectIn(root, "logo_EN");
    blockTag = ScreenKit::FindObjectIn(root, "rotate_Btn/blockTag");
    scrollRect = ScreenKit::FindIn<eng::ui::RectTransform>(root, "scrollRect");

    if (auto* b = classicBtn.get()) ScreenKit::OnClick(*b, [this] { OnClassModeClick(); });
    if (auto* b = rotateModeBtn.get()) ScreenKit::OnClick(*b, [this] { OnRotateModeClick(); });
    if (auto* b = setBtn.get())
        ScreenKit::OnClick(*b, [] {
            if (GameFacade* f = GameFacade::Instance()) f->SwitchPanel(UIPanelType::Setting);
        });
    // The sound switch sounds only when it turns sound on; the more-games button is silent.
    if (auto* b = soundBtn.get()) b->onClick.addListener([this] { OnSoundClick(); });
    if (auto* b = chaoxiuxiangBtn.get()) {
        b->onClick.addListener([this] { OnMoreGameClick(); });
        // Its place in the layout: the local position follows the canvas, this does not.
        moreGameHome_ = eng::ui::RectTransform::of(b->gameObject()).anchoredPosition();
    }

    const SysLanManager& texts = SysLanManager::Instance();
    SetLabel(classicBtn.get(), texts.classic);
    SetLabel(rotateModeBtn.get(), texts.rotate);
    const bool chinese = IsChinese();
    if (auto* o = logo_CH.get()) o->setActive(chinese);
    if (auto* o = logo_EN.get()) o->setActive(!chinese);
    // The language is settled here once: OnEnter and OnExit move only this logo, and the other one
    // stays inactive.
    logo = chinese ? logo_CH : logo_EN;
}

void StartPanel::start() {
    // Needs awake to have run, since that is where scrollRect is found; without it or the facade
    // no height is passed on.
    if (GameFacade* f = GameFacade::Instance(); f && scrollRect)
        f->SetLevelHeight(scrollRect->size().y);
}

// Clearing also drops the handles of finished tweens, so the list does not grow from visit to
// visit.
void StartPanel::KillTweens() {
    for (eng::TweenHandle& t : tweens_) t.kill();
    tweens_.clear();
}

void StartPanel::SetSoundImage(bool muted) {
    eng::ui::Button* b = soundBtn.get();
    eng::ui::Image* icon = b ? ScreenKit::ButtonIcon(*b) : nullptr;
    if (icon) icon->sprite = muted ? "Sprites/icon/music_off" : "Sprites/icon/music_on";
}

void StartPanel::OnEnter() {
    ShowGroup();
    // A slide-out from OnExit lasts half a second and may still be running here; left alive it
    // would pull the same widgets against the new tweens.
    KillTweens();
    GameFacade* f = GameFacade::Instance();
    // The badge shows while the passed count is below the limit, taken as 100 without a facade.
    // With a limit of 100, 99 passed puzzles show it and 100 hide it, the same boundary at which
    // OnRotateModeClick unlocks the mode.
    if (eng::GameObject* tag = blockTag.get())
        tag->setActive(PlayerFabsDefine::GetClassicPassedvNum() <
                       (f ? f->rotateDebLockCount : 100));

    // No start position is set here: the logo and the two mode buttons slide in from wherever the
    // layout or the last OnExit left them. The sound and settings buttons below are first put
    // outside.
    if (eng::GameObject* l = logo.get()) {
        eng::Transform* t = &l->transform();
        tweens_.push_back(eng::Tweens::floatTo([t] { return t->localPosition.y; },
                                               [t](float v) { t->localPosition.y = v; }, kLogoIn,
                                               kSlideSeconds)
                              .setLink(*l)
                              .onComplete([this] { LogoComplete(); }));
    }
    for (auto* b : {classicBtn.get(), rotateModeBtn.get()})
        if (b)
            tweens_.push_back(MoveX(b->transform(), 0, kSlideSeconds).setEase(eng::Ease::Linear));
    if (auto* b = soundBtn.get()) {
        // Assigns the whole position, so y and z become 0 as well; x then runs from -640 to -80.
        // The settings button mirrors this from 640 to 80.
        b->transform().localPosition = {-kOutside, 0, 0};
        tweens_.push_back(
            MoveX(b->transform(), kSoundIn, kSlideSeconds).setEase(eng::Ease::Linear));
    }
    if (auto* b = setBtn.get()) {
        b->transform().localPosition = {kOutside, 0, 0};
        tweens_.push_back(MoveX(b->transform(), kSetIn, kSlideSeconds).setEase(eng::Ease::Linear));
    }

    if (auto* b = chaoxiuxiangBtn.get()) {
        // The anchored position is restored before home is read. Otherwise home could be the
        // outside place, x 500, or a point halfway along the slide, left over from an earlier
        // visit, and the button would never get back to its place.
        eng::ui::RectTransform::of(b->gameObject()).setAnchoredPosition(moreGameHome_);
        const eng::Vec3 home = b->transform().localPosition;
        b->transform().localPosition = {kMoreGameOut, home.y, home.z};
        const auto& bridge = VornikLib::AdBridge::instance();
        const bool shown =
            bridge.GetChannel() == VornikLib::Configuration::CHANNEL_OPPO && bridge.IsSDKEnable();
        b->gameObject().setActive(shown);
        if (shown)
            tweens_.push_back(eng::Tweens::moveLocal(b->transform(), home, 0.4f)
                                  .setEase(eng::Ease::Linear)
                                  .setDelay(0.2f));
        if (eng::ui::Image* icon = ScreenKit::ButtonIcon(*b))
            icon->sprite = IsChinese() ? "Sprites/chinese/moregame" : "Sprites/english/moregame";
    }

    SetSoundImage(f && f->isMute());
    // Entering the title screen means that no mode is being played, so the stored recent mode goes
    // back to None each time.
    PlayerFabsDefine::SetRecentModeyMode(ModeTypeName(ModeType::None));
}

void StartPanel::OnExit() {
    // The group is hidden at once, so the moves below serve mainly to bring the widgets to the
    // places from which the next OnEnter slides them in.
    HideGroup();
    KillTweens();
    if (eng::GameObject* l = logo.get()) {
        eng::Transform* t = &l->transform();
        // Rounding keeps y on whole units at each step on the way to 700.
        tweens_.push_back(eng::Tweens::floatTo([t] { return t->localPosition.y; },
                                               [t](float v) { t->localPosition.y = std::round(v); },
                                               kLogoOut, kSlideSeconds)
                              .setLink(*l));
    }
    if (auto* b = classicBtn.get())
        tweens_.push_back(
            MoveX(b->transform(), -kOutside, kSlideSeconds).setEase(eng::Ease::Linear));
    if (auto* b = rotateModeBtn.get())
        tweens_.push_back(
            MoveX(b->transform(), kOutside, kSlideSeconds).setEase(eng::Ease::Linear));
    // These two jump without a tween because OnEnter places them outside again anyway before
    // sliding them in.
    if (auto* b = soundBtn.get()) b->transform().localPosition.x = -kOutside;
    if (auto* b = setBtn.get()) b->transform().localPosition.x = kOutside;
}

void StartPanel::OnClassModeClick() {
    GameFacade* f = GameFacade::Instance();
    if (!f) return;
    // Only the value 1 stops at the mode choice; with another value the code below goes on to the
    // tutorial puzzle.
    if (PlayerFabsDefine::GetLvKey("Easy", 1, 1, -1) == 1) {
        f->SwitchPanel(UIPanelType::ModeSelect);
        return;
    }
    // First play: straight to the tutorial puzzle.
    f->mode = ModeType::Easy;
    f->level = 1;
    f->lv = 1;
    f->SwitchPanel(UIPanelType::ModeSelect);
    // The selection goes from mode to level to puzzle. SelectMode passes on the difference from
    // the facade's mode, so with that already set to Easy above it asks for a step of 0.
    // SelectLevel reads the same mode to choose between the classic and the rotate screen.
    UIManager& ui = UIManager::Instance();
    ui.SelectMode(ModeType::Easy);
    ui.SelectLevel(1);
    ui.SelectLv(1);
}

void StartPanel::OnRotateModeClick() {
    GameFacade* f = GameFacade::Instance();
    if (!f) return;
    f->mode = ModeType::Rotate;
    const std::string rotate = ModeTypeName(ModeType::Rotate);
    // The presence of the key for level 1, puzzle 1 is what unlocks the mode. It is written once,
    // with 0, when enough classic puzzles are passed; after that the count is no longer consulted.
    if (!PlayerFabsDefine::HasLvKey(rotate, 1, 1) &&
        PlayerFabsDefine::GetClassicPassedvNum() >= f->rotateDebLockCount)
        PlayerFabsDefine::SetLvKey(rotate, 1, 1, 0);
    // Still locked: the Jiesuo pop-up goes on top and the title screen stays beneath it.
    if (!PlayerFabsDefine::HasLvKey(rotate, 1, 1)) {
        f->PushPanel(UIPanelType::Jiesuo);
        return;
    }
    f->SwitchPanel(UIPanelType::RotateMode);
    // A freshly unlocked mode has 0 here, which is not 1, so the player goes straight to the first
    // puzzle. Once the value is 1, the rotate screen is left open for a choice.
    if (PlayerFabsDefine::GetLvKey(rotate, 1, 1, -1) != 1) {
        UIManager& ui = UIManager::Instance();
        ui.SelectLevel(1);
        ui.SelectLv(1);
    }
}

void StartPanel::OnSoundClick() {
    GameFacade* f = GameFacade::Instance();
    if (!f) return;
    // Sound is turned on before the button sound is requested, so the request is not made while
    // still muted.
    if (f->isMute()) {
        SetSoundImage(false);
        f->SetMute(false);
        f->PlaySound(AudioManager::Sound_Button);
    } else {
        SetSoundImage(true);
        f->SetMute(true);
    }
}

void StartPanel::OnMoreGameClick() { VornikLib::MoreGame::MoreGameLink(); }

void StartPanel::OnPushPanel(const std::string& panelTypeString) {
    auto type = ParseUIPanelType(panelTypeString);
    // "None" is a name that parses, so it has to be refused separately from unknown names.
    if (!type || *type == UIPanelType::None) {
        eng::Log::error("StartPanel: \"" + panelTypeString + "\" is not a screen type");
        return;
    }
    if (GameFacade* f = GameFacade::Instance()) f->PushPanel(*type);
}

void StartPanel::LogoComplete() { hasLoaded = true; }
