#pragma once
// The pause pop-up over the game screen: continue, home and the sound switch. The game screen's
// pause button opens it, and so does a return from the background in the middle of a puzzle.
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "screens/BasePanel.h"

class PausePanel : public BasePanel {
public:
    static inline const std::string kMusicOn = "Sprites/icon/music_on";
    static inline const std::string kMusicOff = "Sprites/icon/music_off";

    PausePanel() : BasePanel(UIPanelType::Pause) {}

    void awake() override;
    void OnEnter() override;
    void OnExit() override;

    void OnVolumeClick();
    void RefreshPanelData();
    // The sprite the sound button shows now.
    std::string SoundSprite() const;

    eng::Handle<eng::ui::Button> homeBtn;
    eng::Handle<eng::ui::Button> soundBtn;
    eng::Handle<eng::ui::Button> contiuneBtn;

private:
    void SetSoundSprite(const std::string& sprite);
};
