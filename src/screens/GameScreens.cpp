// The game screen's template: the title bar at the top (back, "Level 1 - 001", pause), the
// play area in the middle (silhouette above, tray below; the pieces are world objects laid
// out under the canvas slot "PlayAreaSlot"), the curtain over it, the bottom row (hint with its
// count, restart, skip with its count or next), the tutorial's overlay over the bottom row and
// the developer tolerance labels. The screen object also carries the tutorial guide, the play
// controller and its input dispatcher, in that order after the screen itself, so the guide
// sees a touch before the controller moves the piece.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/GamePlay.h"
#include "puzzle/PlayArea.h"
#include "puzzle/PlayAreaLayout.h"
#include "screens/GamePanel.h"
#include "screens/PanelBuilders.h"
#include "screens/ScreenKit.h"
#include "storage/SysLanManager.h"
#include "tutorial/GameGuide.h"
#include "tutorial/GuidanceEventPenetrate.h"
#include "tutorial/GuideMask.h"
#include "tutorial/TutorialTemplates.h"

namespace {

using eng::Vec2;
using namespace ScreenKit;

constexpr Vec2 kCentre{0.5f, 0.5f};
// The bars keep a small margin from the screen's edges (status bar, rounded corners).
constexpr float kEdgeMargin = 20;
constexpr float kTitleBarHeight = 110;
constexpr float kBottomBarHeight = 150;
constexpr float kCanvasWidth = 750;
// The tray anchor's place on the canvas (world units times pixels per unit, from the centre).
constexpr float kPx = PlayAreaLayout::kPixelsPerUnit;
constexpr float kTrayX = kPx * PlayAreaLayout::kTrayAnchor.x;
constexpr float kTrayY = kPx * PlayAreaLayout::kTrayAnchor.y;
constexpr Vec2 kTraySlot{kTrayX, kTrayY};
constexpr float kRoundButton = 112;
constexpr float kTitleButton = 84;
constexpr float kBadge = 50;
// The overlay's strip above the bottom row, for the tutorial's tip and its skip button.
constexpr float kGuideStrip = 90;
constexpr float kCurtainDelay = 0;
constexpr float kCurtainSeconds = 0.1f;

eng::ui::Button& Bare(eng::ui::Button& b) {
    // The screen binds its own handlers when it starts (each plays the button sound).
    b.onClick.removeAllListeners();
    return b;
}

// A round orange badge on the upper right of a round button, holding a count.
eng::ui::Text& MakeBadge(eng::ui::Button& button, const std::string& name) {
    eng::GameObject& badge = Node(button.gameObject(), name, kCentre,
                                  {kRoundButton * 0.36f, kRoundButton * 0.36f}, {kBadge, kBadge});
    auto& disc = badge.addComponent<eng::ui::Image>();
    disc.sprite = "circle";
    disc.color = kOrange;
    disc.raycastTarget = false;
    auto& t = MakeText(badge, "Num", "3", GamePanel::kCountFontSize, kCentre, {0, 1},
                       {kBadge, kBadge}, kWhite);
    t.resizeTextForBestFit = false;
    return t;
}

eng::GameObject& MakeDeveloperLabel(eng::GameObject& root, const std::string& name, float x,
                                    eng::ui::Button*& sub, eng::ui::Button*& add) {
    eng::GameObject& o =
        Node(root, name, {0.5f, 1}, {x, -kEdgeMargin - kTitleBarHeight - 10}, {200, 56});
    auto& bg = o.addComponent<eng::ui::Image>();
    bg.sprite = "button_bg";
    bg.type = eng::ui::Image::Type::Sliced;
    bg.color = kCream;
    bg.raycastTarget = false;
    MakeText(o, "Text", "0.002", 26, kCentre, {0, 0}, {110, 50});
    sub = &Bare(MakeButton(o, "Sub", {0, 0.5f}, {-30, 0}, {52, 52}, "-", nullptr, kBrown));
    add = &Bare(MakeButton(o, "Add", {1, 0.5f}, {30, 0}, {52, 52}, "+", nullptr, kBrown));
    o.setActive(false);
    return o;
}

// The curtain: the screen's own background picture over the play area (the bars are drawn on
// top of it), so a closed curtain shows an empty screen; it opens from the sides to the middle.
void MakeCurtain(eng::GameObject& root, GamePanel& panel) {
    eng::GameObject& curtain = Fill(root, "Mask");
    auto& curtainImage = curtain.addComponent<eng::ui::Image>();
    curtainImage.sprite = "Sprites/BG/bg";
    curtainImage.raycastTarget = false;
    panel.mask = curtain.handle();
    // The curtain opens at once and quickly: a puzzle is laid out in well under a millisecond,
    // so the old half-second wait before a half-second wipe only kept the next puzzle blank
    // (docs/DESIGN.md, "Play feel").
    panel.maskTime = kCurtainDelay;
    panel.maskSpeed = kCurtainSeconds;
}

struct TitleButtons {
    eng::ui::Button& back;
    eng::ui::Button& pause;
};

TitleButtons MakeTitleBar(eng::GameObject& root, GamePanel& panel) {
    eng::GameObject& title =
        Node(root, "TitleBar", {0.5f, 1}, {0, -kEdgeMargin}, {kCanvasWidth, kTitleBarHeight});
    auto& back =
        Bare(MakeIconButton(title, "back_Btn", {0, 0.5f}, {70, 0}, kTitleButton, "back", nullptr));
    auto& pause = Bare(
        MakeIconButton(title, "pause_Btn", {1, 0.5f}, {-70, 0}, kTitleButton, "pause", nullptr));
    auto& modeText = MakeText(title, "ModeText", "Level 1 - 001", 46, kCentre, {0, 0}, {440, 90});
    modeText.raycastTarget = true;
    // Pressed three times it shows the tolerance labels; live only in the developer test mode.
    auto& modeButton = modeText.gameObject().addComponent<eng::ui::Button>();
    modeButton.targetGraphic = modeText.handle<eng::ui::Graphic>();
    modeButton.setEnabled(false);
    panel.backBtn = back.handle<eng::ui::Button>();
    panel.pauseBtn = pause.handle<eng::ui::Button>();
    panel.modeText = modeText.handle<eng::ui::Text>();
    return {back, pause};
}

void MakeBottomBar(eng::GameObject& root, GamePanel& panel) {
    eng::GameObject& bottom =
        Node(root, "BottomBar", {0.5f, 0}, {0, kEdgeMargin}, {kCanvasWidth, kBottomBarHeight});
    auto& prompt = Bare(
        MakeIconButton(bottom, "prompt_Btn", kCentre, {-230, 0}, kRoundButton, "hint", nullptr));
    auto& refresh = Bare(
        MakeIconButton(bottom, "refresh_Btn", kCentre, {0, 0}, kRoundButton, "restart", nullptr));
    auto& skip = Bare(MakeIconButton(bottom, "skipLv_Btn", kCentre, {230, 0}, kRoundButton,
                                     GamePanel::kGuoSprite, nullptr));
    panel.promptBtn = prompt.handle<eng::ui::Button>();
    panel.refreshBtn = refresh.handle<eng::ui::Button>();
    panel.skipLvBtn = skip.handle<eng::ui::Button>();
    panel.promptNum = MakeBadge(prompt, "NumBg").handle<eng::ui::Text>();
    panel.skipNum = MakeBadge(skip, "SkipBadge").handle<eng::ui::Text>();
}

void MakeDeveloperLabels(eng::GameObject& root, GamePanel& panel) {
    eng::ui::Button *areaSub = nullptr, *areaAdd = nullptr, *preSub = nullptr, *preAdd = nullptr;
    panel.areaTest = MakeDeveloperLabel(root, "AreaTest", -200, areaSub, areaAdd).handle();
    panel.shadowTest = MakeDeveloperLabel(root, "ShadowTest", 200, preSub, preAdd).handle();
    panel.areaSubBtn = areaSub->handle<eng::ui::Button>();
    panel.areaAddBtn = areaAdd->handle<eng::ui::Button>();
    panel.preSubBtn = preSub->handle<eng::ui::Button>();
    panel.preAddBtn = preAdd->handle<eng::ui::Button>();
}

// The tutorial's overlay dims the bottom row, whose buttons do not work while the guide runs;
// the strip above it holds the tip and the button that skips the guide. Its own group keeps
// that button alive while the screen's controls are switched off.
eng::GameObject& MakeGuideOverlay(eng::GameObject& root, GamePanel& panel,
                                  const TitleButtons& title) {
    eng::GameObject& overlay =
        Node(root, "GuideMask", {0.5f, 0}, {0, 0},
             {kCanvasWidth, kBottomBarHeight + 2 * kEdgeMargin + kGuideStrip});
    auto& dim = overlay.addComponent<eng::ui::Image>();
    dim.color = GuideMask::kShownColor;
    dim.raycastTarget = true;
    auto& overlayGroup = overlay.addComponent<eng::CanvasGroup>();
    // The overlay itself is a control, so a touch on the dimmed row is answered; it keeps its
    // look when pressed or switched off, and its filter and pause hold for it as for the dim.
    auto& overlayTouch = overlay.addComponent<eng::ui::Button>();
    overlayTouch.pressedScale = 1;
    overlayTouch.pressedColor = eng::Color::white();
    overlayTouch.disabledColor = eng::Color::white();
    panel.guideMaskBtn = overlayTouch.handle<eng::ui::Button>();
    overlayGroup.ignoreParentGroups = true;
    auto& filter = overlay.addComponent<GuidanceEventPenetrate>();
    filter.backBtn = title.back.gameObject().handle();
    filter.pauseBtn = title.pause.gameObject().handle();
    const SysLanManager& lan = SysLanManager::Instance();
    auto& tip = MakeText(overlay, "GuideTip", lan.dragPut, 44, {0, 1}, {40, -4}, {440, 90}, kWhite,
                         eng::ui::TextAnchor::MiddleLeft);
    tip.gameObject().setActive(false);
    panel.guideTip = tip.handle<eng::ui::Text>();
    auto& skipGuide = Bare(
        MakeButton(overlay, "Skip_Btn", {1, 1}, {-40, -7}, {200, 84}, lan.skip, nullptr, kOrange));
    auto& mask = overlay.addComponent<GuideMask>();
    mask.image = dim.handle<eng::ui::Image>();
    mask.group = overlayGroup.handle<eng::CanvasGroup>();
    mask.skipBtn = skipGuide.handle<eng::ui::Button>();
    overlay.setActive(false);
    return overlay;
}

}  // namespace

void BuildGamePanel(eng::GameObject& root) {
    eng::Engine& engine = eng::Engine::get();
    TutorialTemplates::Register(engine);
    SetUpScreenRoot(root);
    root.tag = "GamePanel";
    GamePanel& panel = root.addComponent<GamePanel>();
    GameGuide& guide = root.addComponent<GameGuide>();
    // Switched on by the screen on the tutorial puzzles and by the hint button.
    guide.setEnabled(false);
    BuildPlayArea(root);
    MakeCurtain(root, panel);
    panel.playAreaSlot =
        Node(root, "PlayAreaSlot", kCentre, kTraySlot,
             {PlayAreaLayout::kTangramPanelSize.x * kPx, PlayAreaLayout::kTangramPanelSize.y * kPx})
            .handle();
    const TitleButtons title = MakeTitleBar(root, panel);
    MakeBottomBar(root, panel);
    panel.gameFont = "GameFont";
    MakeDeveloperLabels(root, panel);
    guide.guideMask = MakeGuideOverlay(root, panel, title).handle();
    panel.gamePlay = root.getComponent<GamePlay>()->handle<GamePlay>();
    panel.gameGuide = guide.handle<GameGuide>();
}
