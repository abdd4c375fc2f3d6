#pragma once
// The application root: holds the player's current selection (mode, pack, puzzle), creates
// and drives the managers, grants the first-launch defaults, and is the one place through
// which screens open and close other screens, play sounds, switch the glow and ask whether
// an interstitial may be shown.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ModeType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "puzzle/LevelRecords.h"
#include "puzzle/OutlineRecords.h"
#include "screens/UIPanelType.h"

class AudioManager;
class BasePanel;

class GameFacade : public eng::Component {
public:
    GameFacade();
    ~GameFacade() override;

    // The root on the scene object named "GameFacade"; nullptr when there is none.
    static GameFacade* Instance();

    // ---- lifecycle
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // ---- screens
    void PushPanel(UIPanelType type);
    void PopPanel();
    void SwitchPanel(UIPanelType type);
    void FrozenPanel(UIPanelType type);
    void ActivePanel(UIPanelType type);
    // The screen has been created (it may be hidden).
    bool HasPanel(UIPanelType type) const;

    // ---- pack data
    void SetModeData(std::vector<Level> levels);
    const std::vector<Level>& GetModeData() const;
    void SetOutlineData(std::vector<Outline> outlines);
    const std::vector<Outline>& GetOutlineData() const;
    void SetGamePanel(BasePanel* panel);
    void RefreshLvData();

    // ---- sound, vibration, glow
    bool isMute() const;
    void SetMute(bool mute);
    void PlaySound(const std::string& soundName);
    void StartVibrate(float delay);
    void SetBloom(float bloomValue);

    void SetLevelHeight(float h) { levelHeight = h; }
    float GetLevelHeight() const { return levelHeight; }

    // ---- interstitial gate and background state
    void ShowADInter(const std::string& e);
    bool EnableShowInter();
    void SetEnableInter() {}
    bool OnUnplaying() const;
    bool PopUpPanel() const;
    void ShowPause();

    // ---- developer aids
    void Debug(const std::string& msg);
    void ClearDebugMsg();
    void PassAll() { createColorful = !createColorful; }
    void PassModeAll(const std::string& mode);

    // ---- counts backed by the preference store
    int promptNum() const;
    void promptNum(int value);
    int skipNum() const;
    void skipNum(int value);

    AudioManager* audioManager() const { return audioMng.get(); }

    ModeType mode = ModeType::Easy;
    int32_t level = 0;
    int32_t lv = 0;
    int32_t rotateDebLockCount = 100;
    std::string debugLog;  // the developer log panel's text
    float device_width = 0;
    float device_height = 0;
    float bloomNomarl = 1;
    float bloomBright = 2;
    float bloomOff = 0;
    int32_t isChineseLanguge = 0;
    eng::Handle<eng::GameObject> tangramPanel;
    float levelHeight = 880;
    bool isPassNewLv = false;
    int64_t passLvCount = 0;
    bool createColorful = false;
    bool testMode = false;
    bool myTest = false;
    eng::Handle<eng::GameObject> logBtn;

private:
    eng::Routine VibrateRoutine(float delay);
    void GrantFirstLaunch();

    // Lives as long as the root. The other managers (GameManager, UIManager, SysLanManager)
    // outlive it as process instances and are reached through their Instance() where used.
    std::unique_ptr<AudioManager> audioMng;
};
