/*
 * Wires the three buttons of the pause card and keeps the sound icon in step with the facade's
 * mute state. The builder has to fill the button handles before awake runs. OnEnter redraws the
 * icon, since mute may have changed while the card was hidden.
 */
#include "screens/PausePanel.h"

#include "app/GameFacade.h"
#include "engine/core/Transform.h"
#include "screens/ScreenKit.h"
#include "storage/AudioManager.h"

void PausePanel::awake() {
    HideGroup();
    ScreenKit::SetClick(homeBtn.get(), [] {
        if (GameFacade* f = GameFacade::Instance()) {
            // The pause card takes itself off before the switch, so it is not left open over the
            // start screen.
            f->PopPanel();
            f->SwitchPanel(UIPanelType::GameStart);
            f->ShowADInter("OnHomeBtnClick");
        }
    });
    ScreenKit::SetClick(contiuneBtn.get(), [] {
        if (GameFacade* f = GameFacade::Instance()) {
            f->PopPanel();
            f->ShowADInter("OnPauseBtnClick");
        }
    });
    // The switch sounds only when it turns sound on.
    ScreenKit::SetClick(
        soundBtn.get(), [this] { OnVolumeClick(); }, false);
}

void PausePanel::OnEnter() {
    ShowGroup();
    transform().setAsLastSibling();
    RefreshPanelData();
}

void PausePanel::OnExit() { HideGroup(); }

void PausePanel::OnVolumeClick() {
    GameFacade* f = GameFacade::Instance();
    if (!f) return;
    if (f->isMute()) {
        SetSoundSprite(kMusicOn);
        f->SetMute(false);
        // Played after the mute is lifted, so that it can be heard.
        f->PlaySound(AudioManager::Sound_Button);
    } else {
        SetSoundSprite(kMusicOff);
        f->SetMute(true);
    }
}

void PausePanel::RefreshPanelData() {
    GameFacade* f = GameFacade::Instance();
    SetSoundSprite(f && f->isMute() ? kMusicOff : kMusicOn);
}

void PausePanel::SetSoundSprite(const std::string& sprite) {
    if (auto* b = soundBtn.get())
        if (eng::ui::Image* icon = ScreenKit::ButtonIcon(*b)) icon->sprite = sprite;
}

std::string PausePanel::SoundSprite() const {
    auto* b = soundBtn.get();
    eng::ui::Image* icon = b ? ScreenKit::ButtonIcon(*b) : nullptr;
    return icon ? icon->sprite : std::string();
}
