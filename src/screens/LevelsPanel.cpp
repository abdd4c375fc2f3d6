/*
 * Drives a scrolling list of one pack's puzzles from the saved state of each one, where 1 means
 * passed, 0 open and -1 no saved key. awake() collects the buttons into parallel vectors, so
 * button index b stands for puzzle b + 1 throughout. Entering copies mode and level from
 * GameFacade, scrolls, then fills the buttons near the view, and a routine fills the others over
 * later frames. A click on an unlocked puzzle stores it in GameFacade and switches to the game
 * screen. Leaving stops the routine and releases the colour pictures the list loaded.
 */
#include "screens/LevelsPanel.h"

#include <cmath>

#include "app/GameFacade.h"
#include "content/ImgLoador.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "puzzle/LevelFiles.h"
#include "screens/LevelsPanelLayout.h"
#include "screens/PuzzleName.h"
#include "screens/ScreenKit.h"
#include "storage/PlayerFabsDefine.h"
#include "storage/SysLanManager.h"

int LevelsPanel::RowsFor(float height, int rowHeight) {
    if (rowHeight <= 0) return 0;
    // Halves go to the even count, as banker's rounding does.
    return static_cast<int>(std::nearbyint(height / static_cast<float>(rowHeight)));
}

// With s = 24 puzzles in view, puzzles below 24 give 1 (top) and those above 76 give 0 (bottom).
// Between them the position is linear, with s / 2 putting the puzzle near the middle: puzzle 50
// gives 1 - 38 / 76 = 0.5.
float LevelsPanel::LocationFor(int lv, int s) {
    if (lv > kPuzzlesPerPack - s) return 0;
    if (lv < s) return 1;
    return 1.0f - static_cast<float>(lv - s / 2) / static_cast<float>(kPuzzlesPerPack - s);
}

void LevelsPanel::minLv(int value) {
    if (value < 0)
        _minLv = 0;
    else if (value > 99)
        _minLv = 71;
    else
        _minLv = value;
}

void LevelsPanel::maxLv(int value) {
    if (value < 0)
        _maxLv = 28;
    else if (value >= 99)
        _maxLv = 99;
    else
        _maxLv = value;
}

void LevelsPanel::awake() {
    HideGroup();
    eng::Transform& root = transform();
    modeText = ScreenKit::FindIn<eng::ui::Text>(root, "mode_Text");
    numText = ScreenKit::FindIn<eng::ui::Text>(root, "num_Text");
    backBtn = ScreenKit::FindIn<eng::ui::Button>(root, "back_Btn");
    scrollRect = ScreenKit::FindIn<eng::ui::ScrollRect>(root, "Scroll View");
    if (eng::Transform* group = root.find("Scroll View/lvGroup"))
        lvGroup = group->gameObject().handle();

    if (eng::GameObject* group = lvGroup.get()) {
        for (eng::Transform* child : group->transform().children()) {
            auto* button = child->gameObject().getComponent<eng::ui::Button>();
            if (!button) continue;
            // Taken before the push, so the first button gets 1; the click handler keeps its own
            // copy. A child without a Button takes no number.
            const int lv = static_cast<int>(bts.size()) + 1;
            bts.push_back(button->handle<eng::ui::Button>());
            // Pushed even when the child isn't found, which keeps the vectors the same length and
            // index b on the same button in all of them.
            images.push_back(ScreenKit::FindIn<eng::ui::Image>(*child, "Thumbnail"));
            names.push_back(ScreenKit::FindIn<eng::ui::Text>(*child, "Name"));
            eng::Transform* suo = child->find("suo");
            suos.push_back(suo ? suo->gameObject().handle() : eng::Handle<eng::GameObject>());
            ScreenKit::OnClick(*button, [this, lv] {
                // A locked puzzle opens nothing; the tip says why.
                if (!PlayerFabsDefine::HasLvKey(ModeTypeName(mode), level, lv))
                    ScreenKit::PopTip(SysLanManager::Instance().stageLocked);
                SelectLevel(lv);
            });
        }
    }
    if (bts.size() != static_cast<size_t>(kPuzzlesPerPack))
        eng::Log::error("LevelsPanel: the template has " + std::to_string(bts.size()) +
                        " puzzle buttons, expected 100");

    GameFacade* facade = GameFacade::Instance();
    // 880 / 146 is about 6.03, so the fallback height gives 6 rows and showRollNum = 24.
    rollNum = RowsFor(facade ? facade->GetLevelHeight() : 880.0f, rollH);
    showRollNum = rollNum * 4;
}

void LevelsPanel::start() {
    if (auto* b = backBtn.get()) {
        ScreenKit::OnClick(*b, [] {
            GameFacade* f = GameFacade::Instance();
            if (!f) return;
            f->SwitchPanel(f->mode == ModeType::Rotate ? UIPanelType::RotateMode
                                                       : UIPanelType::ModeSelect);
        });
    }
}

void LevelsPanel::OnEnter() {
    ShowGroup();
    if (GameFacade* f = GameFacade::Instance()) {
        mode = f->mode;
        level = f->level;
    }
    // Must run before RefreshData(), which shows the passedNum counted here and picks the buttons
    // to fill from the scroll position set here.
    SetScrollRect(PlayerFabsDefine::GetRecentLevelUnlackLv(ModeTypeName(mode), level));
    RefreshData();
    ReadShadowData();
}

void LevelsPanel::OnExit() {
    HideGroup();
    // Stopped before the pictures are released, as a further FillIndex() could add new ones to the
    // library.
    if (filling_) {
        stopRoutine(fill_);
        filling_ = false;
    }
    ForgetColourPictures();
}

void LevelsPanel::ForgetColourPictures() {
    // The saved pictures are read again from disk on the next entry, so the library keeps
    // only what is showing.
    auto& library = eng::SpriteLibrary::instance();
    // Images let go of their colour picture first, so none still names a sprite once the library
    // has dropped it.
    for (size_t b = 0; b < images.size(); ++b) {
        eng::ui::Image* img = images[b].get();
        if (img && img->sprite.rfind("ColorThumbnail/", 0) == 0) img->sprite.clear();
    }
    for (const std::string& name : colourSprites_) library.removeSprite(name);
    colourSprites_.clear();
}

void LevelsPanel::SelectLevel(int lv) {
    // Tested again here because the click handler calls this for a locked puzzle too, after its
    // tip.
    if (!PlayerFabsDefine::HasLvKey(ModeTypeName(mode), level, lv)) return;
    GameFacade* f = GameFacade::Instance();
    if (!f) return;
    f->lv = lv;
    f->SwitchPanel(UIPanelType::Game);
}

// Recounts passedNum over the pack, then scrolls to the bottom when all puzzles are passed, to the
// first open one when none is locked, and otherwise to lv.
void LevelsPanel::SetScrollRect(int lv) {
    if (lv < 1 || lv > kPuzzlesPerPack) return;
    const std::string modeName = ModeTypeName(mode);
    passedNum = 0;
    int firstOpen = 0;
    bool allPassed = true, noneLocked = true;
    for (int n = 1; n <= kPuzzlesPerPack; ++n) {
        int d = PlayerFabsDefine::GetLvKey(modeName, level, n, -1);
        if (d == 1) ++passedNum;
        if (d == 0 && firstOpen == 0) firstOpen = n;
        if (d != 1) allPassed = false;
        if (d == -1) noneLocked = false;
    }
    if (allPassed) {
        if (auto* s = scrollRect.get()) {
            s->stopMovement();
            s->setVerticalNormalizedPosition(0);
        }
    } else if (noneLocked) {
        LocationScrollRect(firstOpen);
    } else {
        LocationScrollRect(lv);
    }
}

void LevelsPanel::LocationScrollRect(int lv) {
    eng::Log::info("Location LV : " + std::to_string(lv));
    const int s = showRollNum;
    if (lv <= kPuzzlesPerPack - s && lv >= s)
        eng::Log::info("r:   " + std::to_string((lv + 3) / 4));
    if (auto* scroll = scrollRect.get()) {
        scroll->stopMovement();
        scroll->setVerticalNormalizedPosition(LocationFor(lv, s));
    }
}

void LevelsPanel::ResetScrollRect() {
    if (auto* scroll = scrollRect.get()) {
        scroll->stopMovement();
        scroll->setVerticalNormalizedPosition(1);
    }
}

void LevelsPanel::ReadShadowData() {
    GameFacade* f = GameFacade::Instance();
    ImgLoador* loader = ImgLoador::Instance();
    if (!f || !loader) return;
    const std::string file = LevelFiles::OutlineFileName(mode, level);
    const std::string text = loader->LoadJsonFromABs(mode, file);
    f->SetOutlineData(LevelFiles::ReadOutlines(text, file));
}

void LevelsPanel::RefreshData() {
    if (auto* t = modeText.get()) t->text = "Level " + std::to_string(level);
    if (auto* t = numText.get()) t->text = std::to_string(passedNum) + "/100";
    playedLvs = 0;

    const float p = scrollRect ? scrollRect->verticalNormalizedPosition() : 1.0f;
    // Turns the scroll position into a button index. With 24 in view, p = 0.5 gives 0.5 * 72 = 36
    // and then maxLv = 24 + 36 + 4 = 64, so puzzles 37 to 65 are filled at once. maxLv depends on
    // minLv, so minLv is set first.
    minLv(static_cast<int>((1.0f - p) * static_cast<float>(96 - showRollNum)));
    maxLv(showRollNum + minLv() + 4);
    eng::Log::info("minLv: " + std::to_string(minLv()) + "     maxLv: " + std::to_string(maxLv()));

    for (int b = minLv(); b <= maxLv(); ++b) FillIndex(b, false);

    // A refresh can come while an earlier fill is still running; stopping it keeps one fill at a
    // time, so playedLvs counts no button twice.
    if (filling_) stopRoutine(fill_);
    filling_ = true;
    fill_ = startRoutine(BackgroundFill());
}

eng::Routine LevelsPanel::BackgroundFill() {
    for (int i = 0; i < kPuzzlesPerPack; ++i) {
        if (i >= minLv() && i <= maxLv()) continue;
        // Waits a frame before each multiple of five outside the range already filled, which
        // spreads the loading over frames.
        if (i % 5 == 0) co_await eng::nextFrame();
        FillIndex(i, true);
    }
    filling_ = false;
}

void LevelsPanel::SetPicture(int b, const std::string& sprite) {
    eng::ui::Image* img = images[static_cast<size_t>(b)].get();
    if (!img) return;
    img->sprite = sprite;
    // An image without a sprite would draw a plain square; show nothing instead.
    img->setEnabled(!sprite.empty());
}

// Size and position are set with or without a name, because the same button is reused for other
// packs: a name gives side 84 at y 10, no name side 100 at y -6. images is indexed unchecked, so b
// must already be in range, as FillIndex() ensures.
void LevelsPanel::SetName(int b, const std::string& name) {
    using namespace LevelsPanelLayout;
    if (static_cast<size_t>(b) < names.size())
        if (eng::ui::Text* t = names[static_cast<size_t>(b)].get()) {
            ScreenKit::SetOneLine(*t, name);
            t->gameObject().setActive(!name.empty());
        }
    if (eng::ui::Image* img = images[static_cast<size_t>(b)].get()) {
        const float side = name.empty() ? kThumbSide : kNamedThumbSide;
        auto& r = img->rectTransform();
        r.setAnchoredPosition({kThumbX, name.empty() ? kThumbY : kNamedThumbY});
        r.setSizeDelta({side, side});
    }
}

void LevelsPanel::FillIndex(int b, bool always) {
    if (b < 0 || static_cast<size_t>(b) >= images.size()) return;
    const int lv = b + 1;
    const int d = PlayerFabsDefine::GetLvKey(ModeTypeName(mode), level, lv, -1);
    if (eng::GameObject* suo = suos[static_cast<size_t>(b)].get()) suo->setActive(d == -1);
    if (d != -1) ++playedLvs;
    // Only a solved puzzle tells what it shows; the others keep their riddle.
    SetName(b, d == 1 ? CurrentPackPuzzleName(lv) : "");

    ImgLoador* loader = ImgLoador::Instance();
    if (!loader) return;
    // The atlas call takes pack and puzzle counted from 0, whereas the save keys and AddSprite()
    // count from 1.
    ImgLoador::SpriteRef silhouette = loader->GetThumbnailFormAtlas(level - 1, b);
    if (d == 1) {
        ImgLoador::SpriteRef colour = loader->AddSprite(mode, level, lv);
        if (colour) {
            colourSprites_.push_back(colour->name);
            SetPicture(b, colour->name);
            return;
        }
        // A puzzle passed by a skip has no saved picture: its silhouette stands in.
        if (silhouette || always) SetPicture(b, silhouette ? silhouette->name : "");
        return;
    }
    if (silhouette || always) SetPicture(b, silhouette ? silhouette->name : "");
}
