/*
 * Closes a solved puzzle: records what it unlocks, reports the progress, slides the result screen
 * in and leads on to the next puzzle, the levels or a retry. awake parks the widgets off screen,
 * OnEnter refreshes data, rate button and name before it starts the slides, and OnExit parks
 * everything again for the next entry. Apart from that, SpecularMove and Waiting call each other
 * in a repeating cycle that start sets off. Delayed calls go by name, so awake registers those
 * methods before anything can invoke them.
 */
#include "screens/GameOverPanel.h"

#include <algorithm>

#include "app/GameFacade.h"
#include "content/ImgLoador.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "screens/PuzzleName.h"
#include "screens/ScreenKit.h"
#include "screens/UIManager.h"
#include "services/Leaderboard.h"
#include "services/TrackEvent.h"
#include "storage/AudioManager.h"
#include "storage/PlayerFabsDefine.h"
#include "storage/SysLanManager.h"

namespace {

constexpr float kEntrySeconds = 0.5f;
// Each widget slides from its Out x to its In x, or to 0 where no In is given: the level button
// goes from -810 to -80.
constexpr float kPassTextOut = -640, kNextOut = 640, kLevelOut = -810, kRetryOut = -640;
constexpr float kLevelIn = -80, kRetryIn = 80;
constexpr float kSpecularFrom = -300, kSpecularTo = 200;
// The title's height in the band: centred in the room above the next button, or raised to make
// room for the figure's name under it.
constexpr float kTitleY = -100, kTitleYWithName = -74;

template <class Array>
bool Contains(const Array& values, int n) {
    return std::find(values.begin(), values.end(), n) != values.end();
}

}  // namespace

void GameOverPanel::awake() {
    HideGroup();
    const SysLanManager& texts = SysLanManager::Instance();
    if (auto* t = passText.get()) t->text = texts.congratulation;
    if (auto* b = nextBtn.get())
        if (eng::ui::Text* label = ScreenKit::ButtonLabel(*b)) label->text = texts.next;
    ScreenKit::SetClick(
        nextBtn.get(), [this] { OnNextClick(); }, false);
    ScreenKit::SetClick(
        retryBtn.get(), [this] { OnRetryClick(); }, false);
    ScreenKit::SetClick(levelBtn.get(), [] {
        if (GameFacade* f = GameFacade::Instance()) {
            f->PopPanel();
            f->SwitchPanel(UIPanelType::Levels);
        }
    });
    ScreenKit::SetClick(rateBtn.get(), [this] { PopComment(); });
    registerMethod("SpecularMove", [this] { SpecularMove(); });
    registerMethod("Retry", [this] { Retry(); });
    // Start outside, so the first entry slides everything in.
    PlaceOutside();
    if (auto* m = mask.get()) m->color = {0, 0, 0, 0};
}

void GameOverPanel::start() { SpecularMove(); }

// Only x is moved out, so each widget keeps its own height. The background is squeezed to zero
// width, from which OnEnter widens it.
void GameOverPanel::PlaceOutside() {
    auto place = [](eng::Component* c, float x) {
        if (!c) return;
        eng::Vec3 p = c->transform().localPosition;
        c->transform().localPosition = {x, p.y, 0};
    };
    place(passText.get(), kPassTextOut);
    place(nameText.get(), kPassTextOut);
    place(nextBtn.get(), kNextOut);
    place(levelBtn.get(), kLevelOut);
    place(retryBtn.get(), kRetryOut);
    if (eng::GameObject* b = bg.get()) b->transform().localScale = {0, 1, 0};
}

void GameOverPanel::OnEnter() {
    ShowGroup();
    RefreshData();
    RefreshRateButton();
    // Must come before the slides: it may change the title's height, and each slide takes the
    // height it finds as its target.
    RefreshName();
    tweens.clear();
    auto slide = [this](eng::Component* c, float x) {
        if (!c) return;
        eng::Transform& t = c->transform();
        eng::Vec3 p = t.localPosition;
        tweens.push_back(
            eng::Tweens::moveLocal(t, {x, p.y, p.z}, kEntrySeconds).setEase(eng::Ease::Linear));
    };
    slide(passText.get(), 0);
    slide(nameText.get(), 0);
    slide(nextBtn.get(), 0);
    slide(levelBtn.get(), kLevelIn);
    slide(retryBtn.get(), kRetryIn);
    if (eng::GameObject* b = bg.get()) {
        eng::Vec3 s = b->transform().localScale;
        tweens.push_back(eng::Tweens::scale(b->transform(), {1, s.y, s.z}, kEntrySeconds)
                             .setEase(eng::Ease::Linear));
    }
    if (GameFacade* f = GameFacade::Instance()) f->PlaySound(AudioManager::Sound_PassLevel);
}

void GameOverPanel::OnExit() {
    eng::Log::info("GameOverExit");
    HideGroup();
    // A slide still playing would go on moving its widget after PlaceOutside, so the slides are
    // killed first.
    for (auto& t : tweens)
        if (t.isPlaying()) t.kill();
    tweens.clear();
    PlaceOutside();
}

void GameOverPanel::OnPause() {
    SetInteractable(false);
    if (eng::GameObject* s = specular.get()) s->setActive(false);
}

void GameOverPanel::OnResume() {
    SetInteractable(true);
    if (eng::GameObject* s = specular.get()) s->setActive(true);
    // The rate screen may just have stored its flag, and the button then goes away here.
    RefreshRateButton();
}

void GameOverPanel::RefreshName() {
    GameFacade* f = GameFacade::Instance();
    const std::string name = f ? CurrentPackPuzzleName(f->lv) : "";
    if (auto* t = nameText.get()) {
        ScreenKit::SetOneLine(*t, name);
        t->gameObject().setActive(!name.empty());
    }
    if (auto* t = passText.get()) {
        eng::ui::RectTransform& r = t->rectTransform();
        r.setAnchoredPosition({r.anchoredPosition().x, name.empty() ? kTitleY : kTitleYWithName});
    }
}

void GameOverPanel::RefreshRateButton() {
    if (auto* b = rateBtn.get())
        b->gameObject().setActive(eng::PrefStore::instance().getInt(PlayerFabsDefine::Commet, 0) !=
                                  1);
}

// Gives at most two events: one for the mode's own count and one for both counts together. In
// rotate mode with 20 classic and 10 rotate passes, 10 is looked up in rotateValues and 30 in
// allValues. Matches are exact, so a count between two listed values reports nothing.
std::vector<std::string> GameOverPanel::MilestoneEvents(ModeType mode, int classicCount,
                                                        int rotateCount) {
    std::vector<std::string> out;
    if (mode == ModeType::Rotate) {
        if (Contains(PlayerFabsDefine::rotateValues, rotateCount))
            out.push_back("Complete_Total_Rotation_" + std::to_string(rotateCount));
    } else if (Contains(PlayerFabsDefine::classicValues, classicCount)) {
        out.push_back("Complete_Total_Classic_" + std::to_string(classicCount));
    }
    int all = classicCount + rotateCount;
    if (Contains(PlayerFabsDefine::allValues, all))
        out.push_back("Complete_Total_ALL_" + std::to_string(all));
    return out;
}

void GameOverPanel::RefreshData() {
    GameFacade* f = GameFacade::Instance();
    if (!f) return;
    const ModeType mode = f->mode;
    const std::string modeName = ModeTypeName(mode);
    const int level = f->level;
    const int lv = f->lv;
    const bool first = f->isPassNewLv;

    // -1 stands for no record and 0 is written to open a puzzle, so a puzzle that already has a
    // record keeps it.
    if (lv < kPuzzlesPerPack && PlayerFabsDefine::GetLvKey(modeName, level, lv + 1, -1) == -1)
        PlayerFabsDefine::SetLvKey(modeName, level, lv + 1, 0);
    int classic = PlayerFabsDefine::GetClassicPassedvNum();
    int rotate = PlayerFabsDefine::GetRotatePassedLvNum();
    passLvCount = classic + rotate;

    // Pack and rotate unlocks, the leaderboard total and the milestones need the facade's new-pass
    // flag, so a replay does not report them again. The two Track calls at the end run either way.
    if (first) {
        // The next pack opens at 50 passes in this one, unless its first puzzle already has a
        // record. The last pack is left out, as level + 1 would lie past kPacksPerMode.
        if (level >= 1 && level <= kPacksPerMode - 1 &&
            PlayerFabsDefine::GetLevelPassedNum(modeName, level) >= 50 &&
            PlayerFabsDefine::GetLvKey(modeName, level + 1, 1, -1) == -1)
            PlayerFabsDefine::SetLvKey(modeName, level + 1, 1, 0);
        // The record written here makes this a one-time step; later passes find it and skip the
        // thumbnail load.
        if (PlayerFabsDefine::GetLvKey("Rotate", 1, 1, -1) == -1 &&
            classic >= f->rotateDebLockCount) {
            PlayerFabsDefine::SetLvKey("Rotate", 1, 1, 0);
            UnlockRotate(mode);
        }
        VornikLib::Leaderboard::ReportPassedTotal(passLvCount);
        for (const std::string& e : MilestoneEvents(mode, classic, rotate))
            VornikLib::TrackEvent::AFTrack(e);
    }
    VornikLib::TrackEvent::Track(VornikLib::TrackEvent::ClearStageName(first, modeName),
                                 "StageIndex", VornikLib::TrackEvent::StageIndex(level, lv));
    VornikLib::TrackEvent::Track("ClearStage", "Total",
                                 VornikLib::TrackEvent::ClearTotal(level, passLvCount));
}

// The rotate mode's thumbnails start loading as soon as it opens. The loader keeps one mode's
// tolerances and thumbnail table, so the mode being played gets both back: its tolerances at
// once (the next puzzle may be set up this frame) and its table once the rotate load is done.
void GameOverPanel::UnlockRotate(ModeType playing) {
    ImgLoador* loader = ImgLoador::Instance();
    if (!loader) return;
    AreaError kept = loader->areaError;
    loader->LoadModeThumbnail(ModeType::Rotate);
    if (playing == ModeType::Rotate) return;
    loader->areaError = kept;
    startRoutine(RestoreLoaderRoutine(playing));
}

// The wait can span frames, so loader and facade are fetched again after it. A loader that is gone
// also ends the wait, and the null check below then skips the reload.
eng::Routine GameOverPanel::RestoreLoaderRoutine(ModeType playing) {
    co_await eng::until([] {
        ImgLoador* l = ImgLoador::Instance();
        return !l || l->LoadingRoutines() == 0;
    });
    ImgLoador* loader = ImgLoador::Instance();
    GameFacade* f = GameFacade::Instance();
    // The player may have gone on to the rotate mode meanwhile; its table is then the right one.
    ModeType now = f ? f->mode : playing;
    if (loader && now != ModeType::Rotate && now != ModeType::None) loader->LoadModeThumbnail(now);
}

// Closes this panel, then picks the destination: the next puzzle of the pack; after a pack's last
// puzzle, the next pack if HasLvKey confirms it, otherwise a mode screen; after the last pack, a
// mode screen, with the next mode selected unless the mode is Rotate or Master.
void GameOverPanel::OnNextClick() {
    GameFacade* f = GameFacade::Instance();
    if (!f) return;
    f->PlaySound(AudioManager::Sound_Button);
    f->PopPanel();
    UIManager& ui = UIManager::Instance();
    const ModeType mode = f->mode;
    const int level = f->level;
    const int lv = f->lv;
    if (lv < kPuzzlesPerPack) {
        ui.SelectLv(lv + 1);
        return;
    }
    if (level >= kPacksPerMode) {
        if (mode == ModeType::Rotate) {
            f->SwitchPanel(UIPanelType::RotateMode);
        } else if (mode == ModeType::Master) {
            f->SwitchPanel(UIPanelType::ModeSelect);
        } else {
            f->SwitchPanel(UIPanelType::ModeSelect);
            // Takes the next enum value as the next mode, so reordering ModeType changes where the
            // last pack leads.
            ui.SelectMode(static_cast<ModeType>(static_cast<int>(mode) + 1));
        }
        return;
    }
    if (PlayerFabsDefine::HasLvKey(ModeTypeName(mode), level + 1, kPuzzlesPerPack))
        ui.SelectLevel(level + 1);
    else
        f->SwitchPanel(mode == ModeType::Rotate ? UIPanelType::RotateMode
                                                : UIPanelType::ModeSelect);
}

void GameOverPanel::OnRetryClick() {
    // Input stays off until ShowGroup at the next entry, so a second tap cannot start another
    // retry meanwhile. With a mask, a 0.2 second fade and a 0.4 second delay pass before Retry,
    // 0.6 seconds in all; the scene is reset once the mask is opaque, which hides the change.
    canvasGroup().blocksRaycasts = false;
    ScreenKit::PlayButtonSound();
    eng::ui::Image* m = mask.get();
    if (!m) {
        UIManager::Instance().ReSetGameScene();
        invoke("Retry", 0.4f);
        return;
    }
    // The lambdas keep a handle, not the raw pointer, so each step checks that the image still
    // exists before using it.
    eng::Handle<eng::ui::Image> h = mask;
    maskTween = eng::Tweens::floatTo([h] { return h ? h->color.a : 0.0f; },
                                     [h](float a) {
                                         if (auto* img = h.get()) img->color.a = a;
                                     },
                                     1, 0.2f)
                    .setLink(m->gameObject())
                    .onComplete([this] {
                        UIManager::Instance().ReSetGameScene();
                        invoke("Retry", 0.4f);
                    });
}

void GameOverPanel::Retry() {
    if (GameFacade* f = GameFacade::Instance()) f->PopPanel();
    // OnExit leaves the mask's colour alone, so without this the next entry would start under
    // opaque black.
    if (auto* m = mask.get()) m->color = {0, 0, 0, 0};
    UIManager::Instance().SetOutlineDraw(OutlineDraw::Complate);
}

void GameOverPanel::PopComment() {
    if (GameFacade* f = GameFacade::Instance()) f->PushPanel(UIPanelType::Comment);
}

// A pass takes 1 second; Waiting then puts the object back at x = -300 and calls this again 2
// seconds later, a 3 second cycle. The first pass starts from wherever the object was placed. If
// the object is missing, the cycle ends here.
void GameOverPanel::SpecularMove() {
    eng::GameObject* s = specular.get();
    if (!s) return;
    eng::Vec3 p = s->transform().localPosition;
    specularTween = eng::Tweens::moveLocal(s->transform(), {kSpecularTo, p.y, p.z}, 1)
                        .setEase(eng::Ease::Linear)
                        .onComplete([this] { Waiting(); });
}

void GameOverPanel::Waiting() {
    if (eng::GameObject* s = specular.get()) s->transform().localPosition = {kSpecularFrom, 0, 0};
    invoke("SpecularMove", 2);
}
