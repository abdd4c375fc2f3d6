/*
 * Holds the table of named screens and the steps that bring a launched game to them. The steps
 * build on each other: Game goes through Levels, Levels through ModeSelect and ModeSelect through
 * Start, and the first failure ends the chain with a logged reason. They rely on the progress
 * SeedProgress writes, which must be in the store before the game starts. The consent states begin
 * at the host's dialog instead of the start screen, and Services states look for what the host
 * shows.
 */
#include "screenshots/ScreenStates.h"

#include "app/GameFacade.h"
#include "app/ModeType.h"
#include "content/ImgLoador.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "host/DesktopHost.h"
#include "puzzle/AutoPlayer.h"
#include "puzzle/GamePlay.h"
#include "puzzle/LevelFiles.h"
#include "puzzle/Tools.h"
#include "screens/UIManager.h"
#include "screenshots/ScreenDriver.h"
#include "storage/PlayerFabsDefine.h"
#include "widgets/TipPopup.h"

namespace screens {

namespace {

// The pack the level list and the game show, and its first open puzzle.
constexpr ModeType kMode = ModeType::Easy;
constexpr int kPack = 2;
// SeedProgress marks this many puzzles as passed. The pack must have at least one more, since Game
// presses the button of puzzle kOpen.
constexpr int kPassed = 23;
constexpr int kOpen = kPassed + 1;
// Pieces placed in the game in progress.
constexpr int kPlacedPieces = 3;

// Returns false, so a check can end in `|| Fail(...)`: the message is logged only when the check
// fails.
bool Fail(const std::string& why) {
    eng::Log::error("tangram-screens: " + why);
    return false;
}

UIPanelType Top() {
    BasePanel* top = UIManager::Instance().GetTopPanel();
    // With no panel open the answer is None, which matches none of the screens tested for here.
    return top ? top->GetUIPanelType() : UIPanelType::None;
}

// The coloured pictures solving would have saved for the passed puzzles of the pack shown.
void SaveColourThumbnails() {
    ImgLoador* loader = ImgLoador::Instance();
    // Without a loader the pictures are simply left out; the level list can still be opened.
    if (!loader) return;
    const std::string file = LevelFiles::LevelFileName(kMode, kPack);
    std::vector<Level> levels = LevelFiles::ReadLevels(loader->LoadJsonFromABs(kMode, file), file);
    // Stops at the shorter of the two: a file with 10 levels yields 10 pictures, not 23.
    for (int lv = 1; lv <= kPassed && lv <= static_cast<int>(levels.size()); ++lv) {
        // Puzzles count from 1 and the vector from 0, so puzzle 1 is levels[0].
        const Level& level = levels[static_cast<size_t>(lv - 1)];
        loader->CreateColorThumbnaill(level.tangrams,
                                      Tools::GetColorSet(static_cast<int>(level.tangrams.size())),
                                      kMode, kPack, lv);
    }
}

bool Start(ScreenDriver& d) {
    if (!d.WaitForLoader()) return Fail("the content loader did not finish");
    if (Top() != UIPanelType::GameStart) return Fail("the start screen is not showing");
    d.Seconds(1);
    return true;
}

bool ModeSelect(ScreenDriver& d) {
    // The press is tried only after Start succeeds, and a failed press has already been logged by
    // the driver.
    if (!Start(d) || !d.Press("classic_Btn")) return false;
    d.Seconds(1);
    return Top() == UIPanelType::ModeSelect || Fail("the mode selection is not showing");
}

bool Levels(ScreenDriver& d) {
    if (!ModeSelect(d)) return false;
    // Done before the pack is pressed, so the pictures exist by the time the list opens.
    SaveColourThumbnails();
    // For Easy and pack 2 this is "5Lv/Easy/Lv2".
    if (!d.Press("5Lv/" + ModeTypeName(kMode) + "/Lv" + std::to_string(kPack))) return false;
    d.WaitForLoader();
    d.Seconds(0.5f);
    return Top() == UIPanelType::Levels || Fail("the level list is not showing");
}

// Looked up afresh on each call, and may be nullptr; callers go on without a puzzle then.
GamePlay* Play(ScreenDriver& d) { return d.engine().findObjectOfType<GamePlay>(); }

bool Game(ScreenDriver& d) {
    if (!Levels(d) || !d.Press("lvGroup/Lv" + std::to_string(kOpen))) return false;
    d.Seconds(1);
    if (Top() != UIPanelType::Game) return Fail("the game screen is not showing");
    if (GamePlay* play = Play(d)) {
        AutoPlayer player(*play, d.Stepper());
        // One flag per target. Passing it to PlanFor keeps later pieces away from places already
        // taken.
        std::vector<bool> filled(static_cast<size_t>(play->PieceCount()), false);
        for (int piece = 0; piece < kPlacedPieces && piece < play->PieceCount(); ++piece) {
            AutoPlayer::Plan plan = player.PlanFor(piece, filled);
            // A negative target means no place was found. The flag is set only after the piece was
            // really placed, so a skipped piece leaves its target free and fewer than three may
            // end up placed.
            if (plan.target >= 0 && player.Place(piece, plan))
                filled[static_cast<size_t>(plan.target)] = true;
        }
    }
    d.Seconds(0.5f);
    return true;
}

bool GameOver(ScreenDriver& d) {
    if (!Game(d)) return false;
    if (GamePlay* play = Play(d)) {
        // Starts from the puzzle Game left with some pieces placed, so the solver has the rest to
        // do.
        AutoPlayer player(*play, d.Stepper());
        // Only a warning, because the panel can still be opened by the fallback below.
        if (!player.Solve().solved) eng::Log::warning("tangram-screens: the puzzle was not solved");
        d.WaitFor([] { return Top() == UIPanelType::GameOver; }, 20);
    }
    // Without a game screen that gets there itself, the band is opened over the puzzle.
    if (Top() != UIPanelType::GameOver) d.facade()->PushPanel(UIPanelType::GameOver);
    d.Seconds(1.5f);
    return Top() == UIPanelType::GameOver || Fail("the level complete screen is not showing");
}

// A pop-up over the game in progress.
std::function<bool(ScreenDriver&)> OverGame(UIPanelType type) {
    // Building the table runs nothing; the returned function keeps `type` and plays the game up to
    // this point when called.
    return [type](ScreenDriver& d) {
        if (!Game(d)) return false;
        // Opened directly instead of through a button, so the panel shows whatever the progress or
        // the puzzle would allow.
        d.facade()->PushPanel(type);
        d.Seconds(0.8f);
        return Top() == type || Fail(UIPanelTypeName(type) + " is not showing");
    };
}

bool Setting(ScreenDriver& d) {
    if (!Start(d) || !d.Press("set_Btn")) return false;
    d.Seconds(1.2f);
    return Top() == UIPanelType::Setting || Fail("the settings are not showing");
}

bool HostDialog(ScreenDriver& d, eng::DesktopHost::DialogKind kind, const char* what) {
    d.Seconds(0.3f);
    // Without services there is no host, so this ends in a failure instead of a null access.
    const eng::DesktopHost::Dialog* dialog = d.host() ? d.host()->dialog() : nullptr;
    // The kind is compared too, so another dialog that happens to be open does not pass.
    return (dialog && dialog->kind == kind) || Fail(std::string(what) + " is not showing");
}

// A settings button, then what the host opens for it.
std::function<bool(ScreenDriver&)> FromSetting(const char* button, const char* what) {
    // Keeps the bare pointers, so both texts must live as long as the function. The table passes
    // string literals, which do.
    return [button, what](ScreenDriver& d) {
        return Setting(d) && d.Press(button) &&
               HostDialog(d, eng::DesktopHost::DialogKind::Page, what);
    };
}

// A settings button whose answer is the floating tip, caught while it is readable.
std::function<bool(ScreenDriver&)> TipFromSetting(const char* button) {
    return [button](ScreenDriver& d) {
        if (!Setting(d) || !d.Press(button)) return false;
        d.Seconds(0.25f);
        VornikLib::TipPopup* tip = VornikLib::TipPopup::instance();
        // A tip object with empty text counts as no tip.
        return (tip && !tip->text.empty()) || Fail(std::string("no tip after ") + button);
    };
}

// Common start of the paths to the dialog's controls; the states below append "Link0" or
// "Button1".
const char* const kConsentDialog = "DialogDimmer/Dialog/";

bool Consent(ScreenDriver& d) {
    // Nothing is pressed to get here: a launch with services and no consent already waits until a
    // dialog is up.
    return HostDialog(d, eng::DesktopHost::DialogKind::Policy, "the consent dialog");
}

}  // namespace

void SeedProgress() {
    eng::PrefStore& prefs = eng::PrefStore::instance();
    prefs.setInt(PlayerFabsDefine::Launched, 1);
    prefs.setInt(PlayerFabsDefine::PromptNum, 3);
    prefs.setInt(PlayerFabsDefine::SkipNum, 3);
    prefs.setInt(PlayerFabsDefine::voiceState, 1);
    prefs.setInt(PlayerFabsDefine::PlayedTutorial, 1);
    // Gives the first puzzle of each of these modes the value 0, open but not passed.
    for (const char* m : {"Easy", "Medium", "Hard", "Expert", "Master"})
        PlayerFabsDefine::SetLvKey(m, 1, 1, 0);
    const std::string mode = ModeTypeName(kMode);
    // Has to follow the loop above, which wrote 0 for Easy puzzle 1; here the whole first pack
    // becomes passed.
    for (int lv = 1; lv <= kPuzzlesPerPack; ++lv) PlayerFabsDefine::SetLvKey(mode, 1, lv, 1);
    for (int lv = 1; lv <= kOpen; ++lv) PlayerFabsDefine::SetLvKey(mode, kPack, lv, 0);
    // Overwrites the zeros just written for puzzles 1 to 23, so 24 alone stays open and unpassed.
    for (int lv = 1; lv <= kPassed; ++lv) PlayerFabsDefine::SetLvKey(mode, kPack, lv, 1);
    const std::string rotate = ModeTypeName(ModeType::Rotate);
    for (int lv = 1; lv <= 6; ++lv) PlayerFabsDefine::SetLvKey(rotate, 1, lv, 0);
    // The same pattern for Rotate: 1 to 5 passed, 6 open.
    for (int lv = 1; lv <= 5; ++lv) PlayerFabsDefine::SetLvKey(rotate, 1, lv, 1);
    PlayerFabsDefine::SetLastClassicMode(mode);
    PlayerFabsDefine::SetLastClassicLevel(kPack);
    // The last-played entries point at the open puzzles, 24 in pack 2 here and 6 for Rotate below,
    // in line with the keys above.
    PlayerFabsDefine::SetLastClassicLv(kOpen);
    PlayerFabsDefine::SetLastRotateLevel(1);
    PlayerFabsDefine::SetLastRotateLv(6);
}

const std::vector<ScreenState>& AllScreenStates() {
    // Built once on the first call and kept until the program ends, so callers may hold on to the
    // reference. Entries without a third value use ScreenState's default start.
    static const std::vector<ScreenState> states = {
        {"start", Start},
        {"setting", Setting},
        {"modeselect", ModeSelect},
        {"jiesuo",
         [](ScreenDriver& d) {
             // SeedProgress opens nothing in pack 3, so pressing it brings up the unlock notice
             // instead of a level list.
             if (!ModeSelect(d) || !d.Press("5Lv/" + ModeTypeName(kMode) + "/Lv3")) return false;
             d.Seconds(0.8f);
             return Top() == UIPanelType::Jiesuo || Fail("the unlock notice is not showing");
         }},
        {"rotatemode",
         [](ScreenDriver& d) {
             if (!Start(d) || !d.Press("rotate_Btn")) return false;
             d.Seconds(1.2f);
             return Top() == UIPanelType::RotateMode || Fail("the rotate mode is not showing");
         }},
        {"levels", Levels},
        {"game", Game},
        {"gameover", GameOver},
        {"pause", OverGame(UIPanelType::Pause)},
        {"moviefree", OverGame(UIPanelType::MovieFree)},
        {"hintconfirm", OverGame(UIPanelType::HintConfirm)},
        {"skipoffer", OverGame(UIPanelType::SkipOffer)},
        {"skipconfirm", OverGame(UIPanelType::SkipConfirm)},
        {"comment", OverGame(UIPanelType::Comment)},
        {"consent", Consent, ScreenState::Start::FirstLaunch},
        {"consent-terms",
         [](ScreenDriver& d) {
             // Follows the first link in the consent dialog; the host must then show a page in
             // place of the policy dialog.
             return Consent(d) && d.Press(std::string(kConsentDialog) + "Link0") &&
                    HostDialog(d, eng::DesktopHost::DialogKind::Page, "the terms");
         },
         ScreenState::Start::FirstLaunch},
        {"consent-declined",
         [](ScreenDriver& d) {
             // Button1 declines, and the host must answer with its own dialog kind for that, not
             // with the policy again.
             return Consent(d) && d.Press(std::string(kConsentDialog) + "Button1") &&
                    HostDialog(d, eng::DesktopHost::DialogKind::PolicyDeclined,
                               "the answer to a decline");
         },
         ScreenState::Start::FirstLaunch},
        {"setting-terms", FromSetting("rules_Btn", "the terms"), ScreenState::Start::Services},
        {"setting-privacy", FromSetting("privacy_Btn", "the privacy policy"),
         ScreenState::Start::Services},
        {"setting-feedback", FromSetting("feeback_Btn", "the feedback page"),
         ScreenState::Start::Services},
        {"setting-share", TipFromSetting("share_Btn"), ScreenState::Start::Services},
        {"setting-review", TipFromSetting("review_Btn"), ScreenState::Start::Services},
    };
    return states;
}

}  // namespace screens
