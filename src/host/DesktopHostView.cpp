/*
 * Mirrors the host's card, dialog and banner as a tree of interface objects under one root object.
 * sync() boils the host's state down to a string key; when the key changes, the whole tree is
 * destroyed and built again, and widgets are not patched one by one. The countdown text is the
 * exception, rewritten in place on each sync while a card is up. Presses travel the other way: a
 * button calls the host, and the view catches up at the next sync.
 */
#include "host/DesktopHostView.h"

#include "engine/core/DeviceLanguage.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/DesktopHost.h"

namespace eng {

namespace {

using ui::RectTransform;

const Color kBrown{0x53 / 255.0f, 0x3D / 255.0f, 0x30 / 255.0f, 1};
const Color kOrange{0xDE / 255.0f, 0x75 / 255.0f, 0x01 / 255.0f, 1};
const Color kCream{0.97f, 0.92f, 0.84f, 1};
const Color kLink{0.91f, 0.82f, 0.70f, 1};

// Asked afresh for each string, so a card or dialog already built keeps its language until the
// next rebuild.
bool chinese() { return DeviceLanguage::displayLanguage() == "Chinese"; }
std::string say(const char* en, const char* zh) { return chinese() ? zh : en; }

// catchesPointer decides whether the image takes presses or lets them through to what lies
// beneath: true for dimmers, panels and buttons, false for the banner.
GameObject& box(const std::string& name, Transform& parent, Color color, bool catchesPointer) {
    GameObject& o = ui::createUiObject(name, &parent);
    auto& image = o.addComponent<ui::Image>();
    image.color = color;
    image.raycastTarget = catchesPointer;
    return o;
}

ui::Text& label(const std::string& name, Transform& parent, const std::string& text, int size,
                Color color) {
    GameObject& o = ui::createUiObject(name, &parent);
    auto& t = o.addComponent<ui::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = ui::TextAnchor::MiddleCenter;
    // Keeps the text out of pointer hits, so a press on a button's caption lands on the button's
    // own image.
    t.raycastTarget = false;
    return t;
}

ui::Button& button(const std::string& name, Transform& parent, const std::string& text, Color color,
                   Vec2 anchor, Vec2 position, Vec2 size, Color textColor = Color::white(),
                   int fontSize = 34) {
    GameObject& o = box(name, parent, color, true);
    RectTransform::of(o).place(anchor, position, size);
    auto& b = o.addComponent<ui::Button>();
    ui::Text& t = label("Text", o.transform(), text, fontSize, textColor);
    RectTransform::of(t.gameObject()).stretchToParent();
    return b;
}

// A row of equal buttons across `width`, centred, at height `y` above the panel's bottom.
template <class Press>
void buttonRow(Transform& panel, const std::vector<std::string>& texts, const std::string& prefix,
               float width, float y, float height, Color first, Color rest, Color textColor,
               int fontSize, Press press) {
    size_t n = texts.size();
    // With no texts, n - 1 would wrap round as an unsigned value and the division below would be
    // by zero.
    if (n == 0) return;
    // The 20-unit gaps come off first and the rest is shared. Two buttons across 560 are (560 -
    // 20) / 2 = 270 wide, centred at x = -145 and 145.
    float w = (width - 20.0f * static_cast<float>(n - 1)) / static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) {
        float x = -width / 2 + w / 2 + static_cast<float>(i) * (w + 20);
        ui::Button& b = button(prefix + std::to_string(i), panel, texts[i], i == 0 ? first : rest,
                               {0.5f, 0}, {x, y}, {w, height}, textColor, fontSize);
        // press and i are captured by value because the listener runs long after this loop has
        // ended.
        b.onClick.addListener([press, i] { press(i); });
    }
}

}  // namespace

// The engine may already be gone when the view dies, so it is checked before the root is touched.
DesktopHostView::~DesktopHostView() {
    if (Engine::exists())
        if (GameObject* r = root_.get()) Engine::get().destroy(*r);
}

// Holds what decides which widgets exist. A closable, rewarded card of network 2 with the banner
// on gives "card", the kind's number, then ":2cr|banner". The seconds left are kept out, so a tick
// of the countdown does not cause a rebuild.
std::string DesktopHostView::stateKey() const {
    std::string key;
    const DesktopHost::Card& card = host_.card();
    if (card.kind != DesktopHost::CardKind::None)
        key += "card" + std::to_string(static_cast<int>(card.kind)) + ":" +
               std::to_string(card.network) + (card.closable() ? "c" : "") +
               (card.rewarded ? "r" : "");
    if (const DesktopHost::Dialog* d = host_.dialog())
        key += "|dialog" + std::to_string(static_cast<int>(d->kind)) + ":" + d->text;
    if (host_.bannerVisible()) key += "|banner";
    return key;
}

void DesktopHostView::sync() {
    if (!Engine::exists()) return;
    std::string key = stateKey();
    // The second test rebuilds when the root has vanished although the host still has something to
    // show. An empty key with no root is the idle state and is left alone.
    if (key != key_ || (!key.empty() && !root_)) {
        // Stored before the rebuild, which reads key_ to learn whether there is anything to build.
        key_ = key;
        rebuild();
    }
    // Must follow the rebuild, because a new countdown label starts out empty.
    refreshCountdown();
}

void DesktopHostView::rebuild() {
    Engine& engine = Engine::get();
    if (GameObject* old = root_.get()) engine.destroy(*old);
    // Destroyed objects last until the end of the frame, so both handles are dropped at once;
    // otherwise root() could still hand out the outgoing tree.
    root_.reset();
    countdown_.reset();
    if (key_.empty()) return;

    GameObject& root = engine.createObject("DesktopHostView");
    engine.dontDestroyOnLoad(root);
    RectTransform::of(root);
    auto& canvas = root.addComponent<ui::Canvas>();
    canvas.sortingOrder = SORTING_ORDER;
    root.addComponent<ui::CanvasScaler>().matchWidthOrHeight = 0;
    root_ = root.handle();

    // Drawing order: the banner under a card or a dialog, a dialog over a card.
    if (host_.bannerVisible() && host_.card().kind == DesktopHost::CardKind::None)
        buildBanner(root.transform());
    // A card suppresses the banner altogether, whereas a dialog is built even while a card is up
    // and comes after it.
    if (host_.card().kind != DesktopHost::CardKind::None) buildCard(root.transform());
    if (host_.dialog()) buildDialog(root.transform());
}

void DesktopHostView::buildCard(Transform& parent) {
    const DesktopHost::Card& card = host_.card();
    // Covers the screen and takes the pointer, so the game underneath cannot be pressed while the
    // card is up.
    GameObject& dim = box("Dimmer", parent, {0, 0, 0, 0.85f}, true);
    RectTransform::of(dim).stretchToParent();
    GameObject& panel = box("Card", dim.transform(), kCream, true);
    RectTransform::of(panel).place({0.5f, 0.5f}, {0, 0}, {620, 900});

    bool splash = card.kind == DesktopHost::CardKind::Splash;
    bool video = card.kind == DesktopHost::CardKind::Video;
    ui::Text& tag = label("Sponsored", panel.transform(),
                          splash  ? say("Splash advert", "开屏广告")
                          : video ? say("Rewarded video", "激励视频")
                                  : say("House advert", "推广"),
                          28, kBrown);
    RectTransform::of(tag.gameObject()).place({0.5f, 1}, {0, -30}, {560, 50});
    ui::Text& headline = label("Headline", panel.transform(),
                               say("More puzzles, every day", "每天都有新谜题"), 52, kOrange);
    RectTransform::of(headline.gameObject()).place({0.5f, 0.5f}, {0, 140}, {560, 160});
    ui::Text& body = label("Body", panel.transform(),
                           say("Shapes to fill, packs to unlock and a new challenge each day.",
                               "拼出图形，解锁关卡，每天都有新挑战。"),
                           32, kBrown);
    RectTransform::of(body.gameObject()).place({0.5f, 0.5f}, {0, -40}, {540, 200});
    ui::Text& count = label("Countdown", panel.transform(), "", 32, kBrown);
    RectTransform::of(count.gameObject()).place({0.5f, 0}, {0, 150}, {560, 60});
    // Kept so that refreshCountdown() can fill in the text without a rebuild, beginning later in
    // the same sync.
    countdown_ = count.gameObject().handle();

    // Closability is tested once per build. When it changes, the "c" in the state key changes too,
    // and the rebuild adds or removes the button.
    if (card.closable()) {
        ui::Button& close = button("Close", panel.transform(), say("Close", "关闭"), kBrown, {1, 1},
                                   {-20, -20}, {150, 70});
        // The listener captures the host, not the view, so the host has to outlive the button.
        DesktopHost* host = &host_;
        close.onClick.addListener([host] { host->closeCard(); });
    }
}

// Needs an open dialog, as the pointer is dereferenced at once; rebuild() checks for one before
// calling.
void DesktopHostView::buildDialog(Transform& parent) {
    const DesktopHost::Dialog& d = *host_.dialog();
    GameObject& dim = box("DialogDimmer", parent, {0, 0, 0, 0.6f}, true);
    RectTransform::of(dim).stretchToParent();
    GameObject& panel = box("Dialog", dim.transform(), kCream, true);
    DesktopHost* host = &host_;
    auto press = [host](size_t i) { host->pressDialogButton(i); };

    // A page to read gets the tall panel; a short one (the feedback note) the dialog's.
    if (d.kind == DesktopHost::DialogKind::Page && d.text.size() > 300) {
        // A page to read: a tall panel, the text from its top left in a reading size.
        RectTransform::of(panel).place({0.5f, 0.5f}, {0, 0}, {680, 1180});
        ui::Text& title = label("Title", panel.transform(), d.title, 40, kBrown);
        RectTransform::of(title.gameObject()).place({0.5f, 1}, {0, -40}, {620, 70});
        ui::Text& text = label("Text", panel.transform(), d.text, 25, kBrown);
        text.alignment = ui::TextAnchor::UpperLeft;
        text.lineSpacing = 1.1f;
        RectTransform::of(text.gameObject()).place({0.5f, 1}, {0, -140}, {610, 880});
        buttonRow(panel.transform(), d.buttons, "Button", 300, 40, 80, kOrange, kBrown,
                  Color::white(), 34, press);
        return;
    }

    // The extra 100 units make room for the row of links, which sits 100 units above the row of
    // buttons.
    float height = d.links.empty() ? 560.0f : 660.0f;
    RectTransform::of(panel).place({0.5f, 0.5f}, {0, 0}, {620, height});
    ui::Text& title = label("Title", panel.transform(), d.title, 40, kBrown);
    RectTransform::of(title.gameObject()).place({0.5f, 1}, {0, -40}, {560, 70});
    ui::Text& text = label("Text", panel.transform(), d.text, 30, kBrown);
    // Keeps the text's anchor offset 250 below the panel's top whichever height was chosen: 560 /
    // 2 - 250 = 30 above the middle, or 660 / 2 - 250 = 80.
    RectTransform::of(text.gameObject()).place({0.5f, 0.5f}, {0, height / 2 - 250}, {540, 260});
    buttonRow(panel.transform(), d.buttons, "Button", 560, 40, 80, kOrange, kBrown, Color::white(),
              34, press);
    // Both colours are the same, so no link stands out as the first button does; without links the
    // call adds nothing.
    buttonRow(panel.transform(), d.links, "Link", 560, 140, 70, kLink, kLink, kBrown, 28,
              [host](size_t i) { host->pressDialogLink(i); });
}

void DesktopHostView::buildBanner(Transform& parent) {
    // A slim strip under the game's bottom row of buttons, which it must not hide.
    GameObject& strip = box("Banner", parent, kOrange.withAlpha(0.85f), false);
    RectTransform::of(strip).place({0.5f, 0}, {0, 0}, {750, 44});
    ui::Text& t =
        label("Text", strip.transform(), say("House banner", "推广横幅"), 24, Color::white());
    RectTransform::of(t.gameObject()).stretchToParent();
}

void DesktopHostView::refreshCountdown() {
    GameObject* o = countdown_.get();
    // Null whenever no card is shown, since rebuild() clears the handle and buildCard() alone sets
    // it.
    if (!o) return;
    auto* t = o->getComponent<ui::Text>();
    if (!t) return;
    const DesktopHost::Card& card = host_.card();
    int left = card.secondsLeft();
    // An interstitial's wording turns on closable(), a video's on rewarded. The number is joined
    // to the waiting text only: 3 seconds left reads "Close in 3" or "Reward in 3", and a splash
    // shows a bare "3".
    switch (card.kind) {
        case DesktopHost::CardKind::Interstitial:
            t->text = card.closable() ? say("You may close this advert", "可以关闭广告")
                                      : say("Close in ", "关闭倒计时 ") + std::to_string(left);
            break;
        case DesktopHost::CardKind::Video:
            t->text = card.rewarded ? say("Reward earned", "已获得奖励")
                                    : say("Reward in ", "奖励倒计时 ") + std::to_string(left);
            break;
        case DesktopHost::CardKind::Splash:
            t->text = std::to_string(left);
            break;
        case DesktopHost::CardKind::None:
            t->text.clear();
            break;
    }
}

}  // namespace eng
