/*
 * Ties the main scene's root to the process-wide managers. awake prepares saved data and
 * initialises the managers, start applies the stored mute state and hooks up pausing, update
 * drives the managers each frame, and onDestroy passes the teardown on and removes the hooks. Most
 * other methods forward to UIManager, GameManager, the audio manager or the preference store; the
 * advert and pause checks combine the panel stack with saved progress.
 */
#include "app/GameFacade.h"

#include "ads/AppPauseHandler.h"
#include "ads/InterTiming.h"
#include "app/GameManager.h"
#include "app/ServiceLink.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/host/HostBridge.h"
#include "engine/io/PrefStore.h"
#include "engine/render/BloomEffect.h"
#include "screens/UIManager.h"
#include "services/Common.h"
#include "storage/AudioManager.h"
#include "storage/PlayerFabsDefine.h"
#include "storage/SysLanManager.h"

namespace {
eng::Handle<GameFacade>& cachedFacade() { return eng::processHandle<GameFacade>(); }
eng::PrefStore& prefs() { return eng::PrefStore::instance(); }
}  // namespace

GameFacade* BaseManager::facade() { return GameFacade::Instance(); }

GameFacade::GameFacade() = default;
GameFacade::~GameFacade() = default;

GameFacade* GameFacade::Instance() {
    // A cached root that is gone or marked destroyed is not returned. The search by name then
    // refreshes the cache, and a miss stores an empty handle, so the next call searches again.
    if (GameFacade* f = cachedFacade().get(); f && !f->isDestroyed()) return f;
    if (!eng::Engine::exists()) return nullptr;
    eng::GameObject* o = eng::Engine::get().find("GameFacade");
    GameFacade* f = o ? o->getComponent<GameFacade>() : nullptr;
    cachedFacade() = f ? f->handle<GameFacade>() : eng::Handle<GameFacade>();
    return f;
}

void GameFacade::GrantFirstLaunch() {
    // The Launched key guards the grants: without it, each start would put the hints and skips
    // back to 3.
    if (prefs().hasKey(PlayerFabsDefine::Launched)) return;
    prefs().setInt(PlayerFabsDefine::Launched, 1);
    prefs().setInt(PlayerFabsDefine::PromptNum, 3);
    prefs().setInt(PlayerFabsDefine::SkipNum, 3);
    // Pack 1, puzzle 1 of each mode gets 0, which means unlocked but not yet passed; PassModeAll
    // writes 1 for passed.
    for (const char* m : {"Easy", "Medium", "Hard", "Expert", "Master"})
        PlayerFabsDefine::SetLvKey(m, 1, 1, 0);
    prefs().setInt(PlayerFabsDefine::voiceState, 1);
    eng::Log::info("First launch: 3 hints, 3 skips, the first puzzle of each mode unlocked");
}

void GameFacade::awake() {
    // Cached first, so Instance() finds this root without a search while the managers below
    // initialise.
    cachedFacade() = handle<GameFacade>();
    RegisterServiceLink();
    GrantFirstLaunch();
    if (eng::GameObject* panel = eng::Engine::get().findWithTag("TangramPanel")) {
        tangramPanel = panel->handle();
        panel->setActive(false);
    }
    isChineseLanguge = VornikLib::Common::instance().isChineseLanguge() ? 1 : 0;
    eng::Time::setTargetFrameRate(60);
    device_width = static_cast<float>(eng::Screen::width());
    device_height = static_cast<float>(eng::Screen::height());

    audioMng = std::make_unique<AudioManager>();
    // The managers are all obtained before the first OnInit runs, so one can reach another from
    // its own OnInit. Audio and language initialise ahead of game and UI.
    GameManager& game = GameManager::Instance();
    UIManager& ui = UIManager::Instance();
    SysLanManager& language = SysLanManager::Instance();
    audioMng->OnInit();
    language.OnInit();
    game.OnInit();
    ui.OnInit();
    if (auto* btn = logBtn.get()) btn->setActive(false);
}

void GameFacade::start() {
    int voice = prefs().getInt(PlayerFabsDefine::voiceState, 0);
    // SetMute writes voiceState back. A missing key reads as 0, so the game starts muted and 0 is
    // stored; only a stored 1 leaves the sound on.
    SetMute(voice != 1);
    auto& pause = VornikLib::AppPauseHandler::instance();
    // These lambdas capture this, so onDestroy must clear them or the handler would call into a
    // destroyed root.
    pause.SetOnUnPlaying([this] { return OnUnplaying(); });
    pause.SetOnPopUpPanel([this] { return PopUpPanel(); });
    pause.SetShowPause([this] { ShowPause(); });
}

// The managers are driven once the root has woken (and made its audio manager).
void GameFacade::update() {
    if (!audioMng) return;
    audioMng->Update();
    GameManager::Instance().Update();
    UIManager::Instance().Update();
}

void GameFacade::onDestroy() {
    // A null audioMng means awake never got as far as the managers, so their OnDestroy is skipped;
    // the pause hooks are cleared either way.
    if (audioMng) {
        audioMng->OnDestroy();
        GameManager::Instance().OnDestroy();
        UIManager::Instance().OnDestroy();
    }
    auto& pause = VornikLib::AppPauseHandler::instance();
    pause.SetOnUnPlaying(nullptr);
    pause.SetOnPopUpPanel(nullptr);
    pause.SetShowPause(nullptr);
}

void GameFacade::PushPanel(UIPanelType type) { UIManager::Instance().PushPanel(type); }
void GameFacade::PopPanel() { UIManager::Instance().PopPanel(); }
// The pop has to come first: after a push it would take away the panel just added.
void GameFacade::SwitchPanel(UIPanelType type) {
    PopPanel();
    PushPanel(type);
}
void GameFacade::FrozenPanel(UIPanelType type) { UIManager::Instance().FrozenPanel(type); }
void GameFacade::ActivePanel(UIPanelType type) { UIManager::Instance().ActivePanel(type); }
bool GameFacade::HasPanel(UIPanelType type) const {
    return UIManager::Instance().TryGetPanel(type) != nullptr;
}

void GameFacade::SetModeData(std::vector<Level> levels) {
    GameManager::Instance().SetModeData(std::move(levels));
}
const std::vector<Level>& GameFacade::GetModeData() const {
    return GameManager::Instance().GetModeData();
}
void GameFacade::SetOutlineData(std::vector<Outline> outlines) {
    GameManager::Instance().SetOutlineData(std::move(outlines));
}
const std::vector<Outline>& GameFacade::GetOutlineData() const {
    return GameManager::Instance().GetOutlineData();
}
void GameFacade::SetGamePanel(BasePanel* panel) { GameManager::Instance().SetGamePlay(panel); }
void GameFacade::RefreshLvData() { GameManager::Instance().RefreshLvData(); }

bool GameFacade::isMute() const { return audioMng && audioMng->isMute(); }

void GameFacade::SetMute(bool mute) {
    if (audioMng) audioMng->isMute(mute);
    // Stored even when there is no audio manager, as 0 for muted and 1 for audible, which is what
    // start reads back.
    prefs().setInt(PlayerFabsDefine::voiceState, mute ? 0 : 1);
}

void GameFacade::PlaySound(const std::string& soundName) {
    if (audioMng) audioMng->PlayNormalSound(soundName);
}

void GameFacade::StartVibrate(float delay) { startRoutine(VibrateRoutine(delay)); }

// Runs as a routine, so the wait does not hold up the frame; the host is called only once delay
// seconds have passed.
eng::Routine GameFacade::VibrateRoutine(float delay) {
    co_await eng::seconds(delay);
    Debug(" **** Vibrate **** ");
    eng::HostBridge::current().call("StartShock",
                                    {std::vector<int64_t>{1, 20}, static_cast<int32_t>(-1)});
}

void GameFacade::SetBloom(float bloomValue) {
    eng::GameObject* ppv = eng::Engine::get().findWithTag("PPV");
    eng::BloomEffect* bloom = ppv ? ppv->getComponent<eng::BloomEffect>() : nullptr;
    if (!bloom) return;
    bloom->intensity = bloomValue;
    // Active at bloomBright and above, or at exactly bloomNomarl. The second test is an exact
    // float comparison, so callers should pass the constant itself and not a computed value near
    // it.
    bloom->active = bloomValue >= bloomBright || bloomValue == bloomNomarl;
}

void GameFacade::ShowADInter(const std::string& e) {
    if (EnableShowInter()) VornikLib::InterTiming::InterShowTiming(e);
}

// Tests run in order: panels that rule an advert out, the tutorial puzzle, then saved progress.
// With Setting on top the answer is false whatever the progress. With Game on top in Hard at level
// 1, lv 1, the tutorial test does not apply, and the stored value of Easy pack 1, puzzle 1
// decides: 1 allows the advert, 0 refuses it.
bool GameFacade::EnableShowInter() {
    BasePanel* top = UIManager::Instance().GetTopPanel();
    if (!top) {
        Debug("TopPanel is Null");
        return false;
    }
    UIPanelType t = top->GetUIPanelType();
    const std::string& name = UIPanelTypeName(t);
    Debug("toppanel uiType" + name);
    if (t == UIPanelType::Setting || t == UIPanelType::MovieFree || t == UIPanelType::SkipOffer)
        return false;
    if (t == UIPanelType::Game && (mode == ModeType::Easy || mode == ModeType::Rotate) &&
        level == 1 && lv == 1) {
        Debug("不显示插屏，教程关卡" + name);
        return false;
    }
    if (PlayerFabsDefine::GetLvKey("Easy", 1, 1, -1) == 1) return true;
    Debug("不显示插屏，第一关未通过" + name);
    return false;
}

// A GameOver panel counts as not playing even while the Game panel still exists.
bool GameFacade::OnUnplaying() const {
    const UIManager& ui = UIManager::Instance();
    return ui.ExistPanel(UIPanelType::GameOver) || !ui.ExistPanel(UIPanelType::Game);
}

// Looks at the top panel only, so a Pause panel covered by Setting gives false.
bool GameFacade::PopUpPanel() const {
    BasePanel* top = UIManager::Instance().GetTopPanel();
    if (!top) return false;
    UIPanelType t = top->GetUIPanelType();
    return t == UIPanelType::Pause || t == UIPanelType::MovieFree || t == UIPanelType::SkipOffer ||
           t == UIPanelType::SkipConfirm;
}

void GameFacade::ShowPause() {
    Debug("ShowPause");
    PushPanel(UIPanelType::Pause);
}

void GameFacade::Debug(const std::string& msg) {
    eng::Log::info(msg);
    // Grows with each message until ClearDebugMsg puts the bare prefix back.
    debugLog += "  " + msg + "  ";
}

void GameFacade::ClearDebugMsg() { debugLog = "Debug:"; }

void GameFacade::PassModeAll(const std::string& modeName) {
    // Without createColorful the call does nothing. With it, each puzzle of each pack in the mode
    // is written as 1, replacing whatever progress was stored.
    if (!createColorful) return;
    for (int pack = 1; pack <= kPacksPerMode; ++pack)
        for (int n = 1; n <= kPuzzlesPerPack; ++n) PlayerFabsDefine::SetLvKey(modeName, pack, n, 1);
    Debug("PassModeAll " + modeName);
}

// These accessors keep no copy: each read goes to the preference store, where a missing key counts
// as 0. The setters store the value as given, so keeping it at 0 or above is up to the caller.
int GameFacade::promptNum() const { return prefs().getInt(PlayerFabsDefine::PromptNum, 0); }
void GameFacade::promptNum(int value) { prefs().setInt(PlayerFabsDefine::PromptNum, value); }
int GameFacade::skipNum() const { return prefs().getInt(PlayerFabsDefine::SkipNum, 0); }
void GameFacade::skipNum(int value) { prefs().setInt(PlayerFabsDefine::SkipNum, value); }
