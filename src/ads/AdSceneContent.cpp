/*
 * Builds three small UI trees from shared helpers, each on a canvas of its own with a fixed
 * sorting order. The loading overlay draws above the ad-break notice, and the diagnostic line
 * above both. The notice and the overlay are returned inactive, for other code to switch on; the
 * diagnostic line is active from the start but empty.
 */
#include "ads/AdSceneContent.h"

#include "ads/VideoAD.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Common.h"

namespace VornikLib {

namespace {

using eng::ui::RectTransform;

const eng::Color kBrown{0x53 / 255.0f, 0x3D / 255.0f, 0x30 / 255.0f, 1};
const eng::Color kCream{0.97f, 0.92f, 0.84f, 1};

// The language is read when the label is built, so text already made does not follow a later
// change.
std::string say(const char* en, const char* zh) {
    return Common::instance().isChineseLanguge() ? zh : en;
}

// A full-screen canvas object on the reference canvas.
eng::GameObject& layer(const char* name, eng::Transform& parent, int order) {
    eng::GameObject& o = eng::ui::createUiObject(name, &parent);
    o.addComponent<eng::ui::Canvas>().sortingOrder = order;
    o.addComponent<eng::ui::CanvasScaler>();
    return o;
}

// Stretched over the whole parent, so the layer's content is parented to it and drawn on top of
// the dark fill.
eng::GameObject& dimmer(eng::Transform& parent, float alpha) {
    eng::GameObject& o = eng::ui::createUiObject("Dimmer", &parent);
    RectTransform::of(o).stretchToParent();
    o.addComponent<eng::ui::Image>().color = {0, 0, 0, alpha};  // catches touches beneath
    return o;
}

// Sets text and style only; each caller places the label's rectangle itself afterwards.
eng::ui::Text& label(const char* name, eng::Transform& parent, const std::string& text, int size,
                     eng::Color color) {
    eng::GameObject& o = eng::ui::createUiObject(name, &parent);
    auto& t = o.addComponent<eng::ui::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = eng::ui::TextAnchor::MiddleCenter;
    return t;
}

}  // namespace

eng::GameObject& AdSceneContent::BuildAdBreakNotice(eng::Transform& vornikUI) {
    eng::GameObject& notice = layer("AdBreak", vornikUI, NOTICE_ORDER);
    eng::GameObject& dim = dimmer(notice.transform(), 0.6f);
    eng::GameObject& card = eng::ui::createUiObject("Card", &dim.transform());
    RectTransform::of(card).place({0.5f, 0.5f}, {0, 0}, {520, 200});
    card.addComponent<eng::ui::Image>().color = kCream;
    eng::ui::Text& text =
        label("AdBreakText", card.transform(), say("Ad break", "广告时间"), 44, kBrown);
    RectTransform::of(text.gameObject()).stretchToParent();
    // The text is switched off separately from the notice, so activating "AdBreak" alone shows the
    // card without words; "AdBreakText" has to be activated too.
    text.gameObject().setActive(false);
    notice.setActive(false);
    return notice;
}

eng::GameObject& AdSceneContent::BuildVideoLoading(VideoAD& video) {
    eng::GameObject& overlay = layer("Loading", video.transform(), LOADING_ORDER);
    eng::GameObject& dim = dimmer(overlay.transform(), 0.5f);
    eng::ui::Text& text =
        label("LoadingText", dim.transform(), say("Loading…", "加载中…"), 40, eng::Color::white());
    RectTransform::of(text.gameObject()).place({0.5f, 0.5f}, {0, 0}, {600, 100});
    overlay.setActive(false);
    // Gives the video entry point its handle to the overlay, so the caller has no linking left to
    // do.
    video.Loading = overlay.handle();
    return overlay;
}

eng::GameObject& AdSceneContent::BuildLogShowText(eng::Transform& parent) {
    eng::GameObject& canvas = layer("LogCanvas", parent, LOG_ORDER);
    eng::ui::Text& text = label("LogShowText", canvas.transform(), "", 20, eng::Color::white());
    text.alignment = eng::ui::TextAnchor::UpperLeft;
    // Anchored to the top left corner, 10 units in and 10 down. The upper-left alignment replaces
    // the centring set by label, so lines start at that corner.
    RectTransform::of(text.gameObject()).place({0, 1}, {10, -10}, {730, 60});
    // Returns the text object, not its canvas, unlike the other two builders.
    return text.gameObject();
}

}  // namespace VornikLib
