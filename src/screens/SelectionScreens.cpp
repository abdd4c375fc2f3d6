// Templates of the start, mode selection, rotate mode and level list screens.
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/LevelsPanel.h"
#include "screens/LevelsPanelLayout.h"
#include "screens/ModelSelectPanel.h"
#include "screens/PanelBuilders.h"
#include "screens/RotateModePanel.h"
#include "screens/ScreenKit.h"
#include "screens/StartPanel.h"

using eng::Vec2;
using eng::ui::RectTransform;
using namespace ScreenKit;

namespace {

const Vec2 kCentre{0.5f, 0.5f};
const Vec2 kTopLeft{0, 1};
const Vec2 kTopCentre{0.5f, 1};

constexpr float kBackDiameter = 96;
const Vec2 kBackPos{76, -82};
const Vec2 kTitlePos{0, -82};
const Vec2 kTitleSize{440, 84};
constexpr int kTitleFont = 54;

// The kit's buttons come with a listener that sounds; the screens bind their own, with the
// sound where it belongs.
eng::ui::Button& Unbound(eng::ui::Button& button) {
    button.onClick.removeAllListeners();
    return button;
}

// The title bar shared by the mode screens and the level list: back button and title.
void MakeTitleBar(eng::GameObject& root, const std::string& title) {
    // RotateModePanel::awake finds "back_Btn" and "mode_Text" by these names and replaces the
    // title with SysLanManager's text, so on that screen the title given here only stands until
    // then.
    Unbound(MakeIconButton(root, "back_Btn", kTopLeft, kBackPos, kBackDiameter, "back", nullptr));
    MakeText(root, "mode_Text", title, kTitleFont, kTopCentre, kTitlePos, kTitleSize);
}

// A pack button of the mode screens: "Level n", its progress, and the lock, completion and
// last-played marks the screens switch.
eng::GameObject& MakePackButton(eng::GameObject& parent, int n, Vec2 pos) {
    const Vec2 size{560, 136};
    eng::GameObject& o = Node(parent, "Lv" + std::to_string(n), kCentre, pos, size);
    auto& bg = o.addComponent<eng::ui::Image>();
    bg.sprite = "panel_bg";
    bg.type = eng::ui::Image::Type::Sliced;
    bg.color = {1, 1, 1, 0.9f};
    auto& button = o.addComponent<eng::ui::Button>();
    button.targetGraphic = bg.handle<eng::ui::Graphic>();

    MakeText(o, "Text", "Level " + std::to_string(n), 46, {0, 0.5f}, {44, 0}, {260, 70}, kBrown,
             eng::ui::TextAnchor::MiddleLeft);
    // The count and the lock below share the right end of the button, and both are active as
    // built; choosing between them is left to the screen.
    MakeText(o, "100_Text", "0/100", 40, {1, 0.5f}, {-40, 0}, {170, 60}, kOrange,
             eng::ui::TextAnchor::MiddleRight);
    MakeImage(o, "suo_Btn", "lock", {1, 0.5f}, {-44, 0}, {64, 64});

    eng::GameObject& done = Node(o, "CompleteTag", {1, 0.5f}, {-226, 0}, {58, 58});
    auto& disc = done.addComponent<eng::ui::Image>();
    disc.sprite = "circle";
    disc.color = kOrange;
    disc.raycastTarget = false;
    MakeImage(done, "Icon", "check_white", kCentre, {0, 0}, {38, 38});

    eng::GameObject& tag = Node(o, "LastPlayTag", kTopLeft, {-14, 20}, {150, 42});
    auto& ribbon = tag.addComponent<eng::ui::Image>();
    ribbon.sprite = "ribbon";
    ribbon.type = eng::ui::Image::Type::Sliced;
    ribbon.pixelsPerUnitMultiplier = 3;
    ribbon.color = kOrange;
    ribbon.raycastTarget = false;
    MakeText(tag, "Text", "Last", 26, kCentre, {0, 2}, {110, 36}, kWhite);
    // The only mark built hidden, so no pack claims to be the last played before a screen decides.
    tag.setActive(false);
    return o;
}

// Five pack buttons stacked down a page.
void MakePacks(eng::GameObject& page) {
    // Packs sit 165 apart around the page's centre: n = 1 at 330, n = 3 at 0, n = 5 at -330. With
    // buttons 136 high that leaves gaps of 29, and the stack reaches 398 each way, inside a page
    // 800 high.
    for (int n = 1; n <= kPacksPerMode; ++n)
        MakePackButton(page, n, {0, 330.0f - 165.0f * static_cast<float>(n - 1)});
}

eng::ui::Text& MakeTotal(eng::GameObject& root) {
    // RotateModePanel looks this up as "num_text"; the level list's count is named "num_Text", so
    // the two differ by the case of one letter.
    return MakeText(root, "num_text", "0/500", 46, {0.5f, 0}, {0, 150}, {360, 70}, kBrown);
}

// An arrow of the mode pages: the arrow itself is the button and carries the colour that shows
// whether it leads anywhere.
eng::ui::Button& MakeArrow(eng::GameObject& root, const std::string& name, const std::string& icon,
                           float x) {
    eng::GameObject& o = Node(root, name, kCentre, {x, 0}, {84, 120});
    auto& img = o.addComponent<eng::ui::Image>();
    img.sprite = icon;
    img.preserveAspect = true;
    img.color = kBrown;
    auto& button = o.addComponent<eng::ui::Button>();
    button.targetGraphic = img.handle<eng::ui::Graphic>();
    // The colour alone tells a dead arrow; the toolkit's own dimming would blur it.
    button.disabledColor = kWhite;
    return button;
}

// One puzzle of the level list: a card with the thumbnail, the puzzle number and the lock.
void MakeLevelCell(eng::GameObject& group, int lv) {
    using namespace LevelsPanelLayout;
    // The position is left at zero because the grid in BuildLevelsPanel lays the cells out; the
    // size matches its cellSize.
    eng::GameObject& o = Node(group, "Lv" + std::to_string(lv), kTopLeft, {0, 0}, {kCell, kCell});
    auto& bg = o.addComponent<eng::ui::Image>();
    bg.sprite = "panel_bg";
    bg.type = eng::ui::Image::Type::Sliced;
    bg.pixelsPerUnitMultiplier = 2;
    bg.color = kWhite;
    auto& button = o.addComponent<eng::ui::Button>();
    button.targetGraphic = bg.handle<eng::ui::Graphic>();
    auto& thumb =
        MakeImage(o, "Thumbnail", "", kCentre, {kThumbX, kThumbY}, {kThumbSide, kThumbSide});
    // MakeImage switched this off because no sprite was named; a thumbnail set later must keep its
    // proportions.
    thumb.preserveAspect = true;
    // Disabled until there is a picture, since an image without a sprite draws as a plain coloured
    // rectangle, which is how MakeDim uses it.
    thumb.setEnabled(false);
    auto& name = MakeText(o, "Name", "", kNameFont, {0.5f, 0}, {0, kNameY},
                          {kNameWidth, kNameHeight}, kBrown);
    // Replaces the half-size minimum MakeText chose, so the layout decides how far a long name may
    // shrink.
    name.resizeTextMinSize = kNameMinFont;
    name.gameObject().setActive(false);
    MakeText(o, "Num", std::to_string(lv), 22, kTopLeft, {8, -4}, {52, 28}, kGrey,
             eng::ui::TextAnchor::UpperLeft);
    // Added after the thumbnail, name and number, so the veil and lock draw over them. It covers
    // the whole cell but takes no touches, so a tap on a locked puzzle still reaches the cell's
    // button.
    eng::GameObject& suo = Node(o, "suo", kCentre, {0, 0}, {kCell, kCell});
    auto& veil = suo.addComponent<eng::ui::Image>();
    veil.sprite = "panel_bg";
    veil.type = eng::ui::Image::Type::Sliced;
    veil.pixelsPerUnitMultiplier = 2;
    veil.color = {1, 0.973f, 0.918f, 0.55f};
    veil.raycastTarget = false;
    MakeImage(suo, "Icon", "lock", kCentre, {0, 0}, {54, 54});
}

}  // namespace

void BuildStartPanel(eng::GameObject& root) {
    SetUpScreenRoot(root);
    for (const auto& [name, sprite] :
         {std::pair{"logo_EN", "logo_en"}, std::pair{"logo_CH", "logo_zh"}})
        MakeImage(root, name, sprite, kCentre, {0, StartPanel::kLogoOut}, {600, 220});

    const Vec2 modeSize{440, 128};
    // The two mode buttons begin on opposite sides, at the offset StartPanel defines, so builder
    // and panel share one value for where they start. The null handler is dropped together with
    // the kit's listener.
    Unbound(MakeButton(root, "classic_Btn", kCentre, {-StartPanel::kOutside, 40}, modeSize,
                       "Classic", nullptr));
    auto& rotate = Unbound(MakeButton(root, "rotate_Btn", kCentre, {StartPanel::kOutside, -130},
                                      modeSize, "Rotate", nullptr, kBrown));
    // At the button's right end, clear of the label: the Chinese label (four full-width
    // characters) reaches further right than the English one.
    eng::GameObject& tag = Node(rotate.gameObject(), "blockTag", {1, 0.5f}, {-16, 0}, {66, 66});
    auto& disc = tag.addComponent<eng::ui::Image>();
    disc.sprite = "circle";
    disc.color = kCream;
    disc.raycastTarget = false;
    MakeImage(tag, "Icon", "lock", kCentre, {0, 0}, {40, 40});

    eng::GameObject& bottom = Node(root, "Bottom", {0.5f, 0}, {0, 210}, {750, 140});
    Unbound(MakeIconButton(bottom, "sound_Btn", kCentre, {-StartPanel::kOutside, 0}, 112,
                           "Sprites/icon/music_on", nullptr, kCream, kWhite));
    Unbound(MakeIconButton(bottom, "set_Btn", kCentre, {StartPanel::kOutside, 0}, 112, "settings",
                           nullptr, kCream, kWhite));
    Unbound(MakeIconButton(root, "moregame_Btn", {1, 1}, {-76, -82}, 96, "Sprites/english/moregame",
                           nullptr, kCream, kWhite));

    // Not drawn: its height is the level list's visible height on this screen.
    eng::GameObject& area = Fill(root, "scrollRect");
    auto& r = RectTransform::of(area);
    // The insets are those of "Scroll View" in BuildLevelsPanel, so both areas come out equally
    // high on a given screen: the root's height less kBottom and kTop. Changing one means changing
    // the other.
    r.setOffsetMin({0, LevelsPanelLayout::kBottom});
    r.setOffsetMax({0, -LevelsPanelLayout::kTop});

    root.addComponent<StartPanel>();
}

void BuildModelSelectPanel(eng::GameObject& root) {
    SetUpScreenRoot(root);
    MakeTitleBar(root, "Classic - A");
    eng::GameObject& pages = Fill(root, "5Lv");
    for (const char* name : {"Easy", "Medium", "Hard", "Expert", "Master"}) {
        // The pages lie on top of one another at the centre, each with its own full set of pack
        // buttons, so showing one at a time is up to the panel.
        eng::GameObject& page = Node(pages, name, kCentre, {0, 0}, {560, 800});
        MakePacks(page);
    }
    // The arrows are 84 wide, so their inner edges lie at 326 - 42 = 284, just clear of the pages,
    // which end at 280.
    MakeArrow(root, "l_Btn", "arrow_left_white", -326);
    MakeArrow(root, "r_Btn", "arrow_right_white", 326);
    MakeTotal(root);
    root.addComponent<ModelSelectPanel>();
}

void BuildRotateModePanel(eng::GameObject& root) {
    SetUpScreenRoot(root);
    MakeTitleBar(root, "Rotate");
    // RotateModePanel slides this object's children by index: packs 1, 3 and 5 come from the left,
    // 2 and 4 from the right. Any other child added here would slide too and shift the order.
    eng::GameObject& packs = Node(root, "levelsPanel", kCentre, {0, 0}, {560, 800});
    MakePacks(packs);
    MakeTotal(root);
    // The panel goes on after its children, because its awake looks them up by name and would find
    // none before.
    root.addComponent<RotateModePanel>();
}

void BuildLevelsPanel(eng::GameObject& root) {
    using namespace LevelsPanelLayout;
    SetUpScreenRoot(root);
    MakeTitleBar(root, "Level 1");
    MakeText(root, "num_Text", "0/100", 40, kTopCentre, {0, -166}, {300, 56}, kOrange);

    // A soft card behind the grid, a little larger than the visible area.
    eng::GameObject& card = Fill(root, "ListBG");
    auto& cardRect = RectTransform::of(card);
    // Anchored to the centre line across and to both edges down, so the width is fixed at kWidth +
    // 28 while the height follows the screen.
    cardRect.setAnchors({0.5f, 0}, {0.5f, 1});
    cardRect.setOffsetMin({-kWidth / 2 - 14, kBottom - 14});
    cardRect.setOffsetMax({kWidth / 2 + 14, -kTop + 14});
    auto& cardImg = card.addComponent<eng::ui::Image>();
    cardImg.sprite = "panel_bg";
    cardImg.type = eng::ui::Image::Type::Sliced;
    cardImg.color = {1, 0.973f, 0.918f, 0.6f};
    cardImg.raycastTarget = false;

    eng::GameObject& view = Fill(root, "Scroll View");
    auto& viewRect = RectTransform::of(view);
    viewRect.setAnchors({0.5f, 0}, {0.5f, 1});
    viewRect.setOffsetMin({-kWidth / 2, kBottom});
    viewRect.setOffsetMax({kWidth / 2, -kTop});
    // Catches drags between the cells.
    view.addComponent<eng::ui::Image>().color = {1, 1, 1, 0};

    eng::GameObject& content = eng::ui::createUiObject("lvGroup", &view.transform());
    auto& contentRect = RectTransform::of(content);
    // As wide as the view and hung from its top edge, with the pivot there, so the height the grid
    // works out extends downward and the first row starts in view.
    contentRect.setAnchors({0, 1}, {1, 1});
    contentRect.setPivot({0.5f, 1});
    contentRect.setSizeDelta({0, 0});
    contentRect.setAnchoredPosition({0, 0});
    auto& grid = content.addComponent<eng::ui::GridLayoutGroup>();
    grid.cellSize = {kCell, kCell};
    grid.spacing = {kSpacingX, kSpacingY};
    grid.columns = kColumns;
    grid.padding.top = kPadY;
    grid.padding.bottom = kPadY;
    grid.alignment = eng::ui::GridLayoutGroup::Alignment::Center;
    // The rows decide the content's height, as the size set above is zero; the scroll needs it to
    // know how far it can move.
    grid.fitHeight = true;
    for (int lv = 1; lv <= kPuzzlesPerPack; ++lv) MakeLevelCell(content, lv);

    auto& scroll = view.addComponent<eng::ui::ScrollRect>();
    scroll.content = contentRect.handle<RectTransform>();
    scroll.horizontal = false;
    scroll.vertical = true;
    root.addComponent<LevelsPanel>();
}
