#pragma once
// Records, when the application goes to the background, what the player was doing, so that on
// return the game shows its pause screen only when a puzzle was being played.
#include <cstdint>
#include <functional>

namespace VornikLib {

enum BGSceneState : int32_t { UNPLAYING = 1, POPUPPANEL = 2, ADING = 4 };

class AppPauseHandler {
public:
    using IsOnBGStat = std::function<bool()>;
    using ShowBGPause = std::function<void()>;

    static AppPauseHandler& instance();

    void SetOnUnPlaying(IsOnBGStat h) { unPlaying = std::move(h); }
    void SetOnPopUpPanel(IsOnBGStat h) { popUpPanel = std::move(h); }
    void SetShowPause(ShowBGPause h) { showPause = std::move(h); }
    void SaveBGScene();
    void BGSceneBack();
    bool IsOnState(int32_t flag) const { return (bgState & flag) != 0; }
    int32_t BGStateValue() const { return bgState; }
    void BGStateLog() const;

    IsOnBGStat unPlaying;
    IsOnBGStat popUpPanel;
    ShowBGPause showPause;
    int32_t bgState = 0;
};

}  // namespace VornikLib
