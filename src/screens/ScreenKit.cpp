/*
 * Builds the interface pieces the screens are made of and wires their buttons. The builders stack
 * on one another: Node creates and places an object, MakeImage and MakeText add a graphic to it,
 * and the button makers combine these with a Button whose listener goes through OnClick. The child
 * names "Text" and "Icon" are a shared convention, since ButtonLabel and ButtonIcon search for
 * them. No state is kept here; sound and tips go to the GameFacade and TipPopup instances, either
 * of which may be absent.
 */
#include "screens/ScreenKit.h"

#include "app/GameFacade.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "screens/TextFit.h"
#include "storage/AudioManager.h"
#include "widgets/TipPopup.h"

namespace ScreenKit {

using eng::ui::RectTransform;

void SetUpScreenRoot(eng::GameObject& root) {
    RectTransform::of(root).stretchToParent();
    // A group already on the root is reused, so the settings below act on that one and no second
    // group is added.
    auto* group = root.getComponent<eng::CanvasGroup>();
    if (!group) group = &root.addComponent<eng::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
}

eng::GameObject& Node(eng::GameObject& parent, const std::string& name, eng::Vec2 anchor,
                      eng::Vec2 pos, eng::Vec2 size) {
    eng::GameObject& o = eng::ui::createUiObject(name, &parent.transform());
    RectTransform::of(o).place(anchor, pos, size);
    return o;
}

eng::GameObject& Fill(eng::GameObject& parent, const std::string& name) {
    eng::GameObject& o = eng::ui::createUiObject(name, &parent.transform());
    RectTransform::of(o).stretchToParent();
    return o;
}

eng::ui::Image& MakeImage(eng::GameObject& parent, const std::string& name,
                          const std::string& sprite, eng::Vec2 anchor, eng::Vec2 pos,
                          eng::Vec2 size, eng::Color color) {
    eng::GameObject& o = Node(parent, name, anchor, pos, size);
    auto& img = o.addComponent<eng::ui::Image>();
    img.sprite = sprite;
    img.color = color;
    // Images start out of the way of touches, so one laid over a button does not take its clicks.
    img.raycastTarget = false;
    // Aspect is kept only when a sprite is named; a caller that sets the sprite later must also
    // set this.
    img.preserveAspect = !sprite.empty();
    return img;
}

eng::ui::Text& MakeText(eng::GameObject& parent, const std::string& name, const std::string& text,
                        int fontSize, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                        eng::Color color, eng::ui::TextAnchor align) {
    eng::GameObject& o = Node(parent, name, anchor, pos, size);
    auto& t = o.addComponent<eng::ui::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = align;
    t.resizeTextForBestFit = true;
    t.resizeTextMaxSize = fontSize;
    // Best fit may shrink to half the size but not below 10: 54 gives 27, while 16 gives 10 and
    // not 8.
    t.resizeTextMinSize = std::max(10, fontSize / 2);
    return t;
}

std::string Ellipsize(const std::string& text, float width, int size, const std::string& font) {
    eng::TextRasterizer* raster = eng::ui::Fonts::rasterizer(font);
    if (!raster || text.empty()) return text;
    // A little room, as glyph widths do not scale exactly with the screen's pixel size.
    return EllipsizeToWidth(*raster, text, width * 0.96f,
                            eng::ui::TextLayout::pixelSizeFor(static_cast<float>(size), 1));
}

void SetOneLine(eng::ui::Text& label, const std::string& text) {
    // Markup is off so that tags in the text show as typed, and overflow keeps the text from
    // wrapping onto a second line.
    label.supportRichText = false;
    label.horizontalOverflow = eng::ui::HorizontalWrapMode::Overflow;
    label.resizeTextForBestFit = true;
    const float width = label.rectTransform().rect().width;
    // The cut is measured at the smallest size best fit may use, so text that fits there stays
    // whole. The width is read once: the label needs its rectangle before this call, and a later
    // resize does not cut again.
    label.text = Ellipsize(text, width, std::min(label.resizeTextMinSize, label.resizeTextMaxSize),
                           label.font);
}

void PlayButtonSound() {
    if (GameFacade* f = GameFacade::Instance()) f->PlaySound(AudioManager::Sound_Button);
}

void PopTip(const std::string& text) {
    if (VornikLib::TipPopup* tip = VornikLib::TipPopup::instance())
        tip->PopTip(text);
    else
        eng::Log::warning("No floating tip to say \"" + text + "\"");
}

void OnClick(eng::ui::Button& button, std::function<void()> onClick) {
    // This adds to the listeners already there, so calling it twice on a button runs both handlers
    // and sounds twice. An empty onClick leaves a button that only sounds.
    button.onClick.addListener([onClick = std::move(onClick)] {
        PlayButtonSound();
        if (onClick) onClick();
    });
}

void SetClick(eng::ui::Button* button, std::function<void()> onClick, bool buttonSound) {
    if (!button) return;
    // Clearing first lets a screen bind again without one click running two handlers.
    button->onClick.removeAllListeners();
    if (buttonSound)
        OnClick(*button, std::move(onClick));
    else
        button->onClick.addListener(std::move(onClick));
}

eng::ui::Button& MakeButton(eng::GameObject& parent, const std::string& name, eng::Vec2 anchor,
                            eng::Vec2 pos, eng::Vec2 size, const std::string& label,
                            std::function<void()> onClick, eng::Color fill, eng::Color labelColor,
                            const std::string& icon) {
    eng::GameObject& o = Node(parent, name, anchor, pos, size);
    auto& bg = o.addComponent<eng::ui::Image>();
    bg.sprite = "button_bg";
    bg.type = eng::ui::Image::Type::Sliced;
    bg.color = fill;
    auto& button = o.addComponent<eng::ui::Button>();
    button.targetGraphic = bg.handle<eng::ui::Graphic>();
    float iconSize = size.y * 0.62f;
    float labelLeft = 0;
    if (!icon.empty()) {
        // An icon without a label sits in the middle; with one it moves left, and the label gives
        // up 0.9 of the button's height in width.
        bool alone = label.empty();
        MakeImage(o, "Icon", icon, {alone ? 0.5f : 0.0f, 0.5f}, {alone ? 0.0f : size.y * 0.55f, 0},
                  {iconSize, iconSize}, labelColor);
        labelLeft = alone ? 0 : size.y * 0.9f;
    }
    if (!label.empty()) {
        // The label is centred in what the icon leaves, 12 units in from each side. A 440 × 128
        // button with an icon has labelLeft 115.2, so the label is 300.8 wide and moved 57.6 to
        // the right; without an icon it is 416 wide and centred. The font size is 0.42 of the
        // height cut to a whole number, here 53.
        auto& t = MakeText(o, "Text", label, static_cast<int>(size.y * 0.42f), {0.5f, 0.5f},
                           {labelLeft / 2, 0}, {size.x - labelLeft - 24, size.y - 8}, labelColor);
        t.raycastTarget = false;
    }
    OnClick(button, std::move(onClick));
    return button;
}

eng::ui::Button& MakeIconButton(eng::GameObject& parent, const std::string& name, eng::Vec2 anchor,
                                eng::Vec2 pos, float diameter, const std::string& icon,
                                std::function<void()> onClick, eng::Color disc,
                                eng::Color iconColor) {
    eng::GameObject& o = Node(parent, name, anchor, pos, {diameter, diameter});
    auto& bg = o.addComponent<eng::ui::Image>();
    bg.sprite = "circle";
    bg.color = disc;
    auto& button = o.addComponent<eng::ui::Button>();
    button.targetGraphic = bg.handle<eng::ui::Graphic>();
    MakeImage(o, "Icon", icon, {0.5f, 0.5f}, {0, 0}, {diameter * 0.58f, diameter * 0.58f},
              iconColor);
    OnClick(button, std::move(onClick));
    return button;
}

eng::ui::Text* ButtonLabel(eng::ui::Button& button) {
    eng::Transform* t = button.transform().find("Text");
    return t ? t->gameObject().getComponent<eng::ui::Text>() : nullptr;
}

eng::ui::Image* ButtonIcon(eng::ui::Button& button) {
    eng::Transform* t = button.transform().find("Icon");
    return t ? t->gameObject().getComponent<eng::ui::Image>() : nullptr;
}

eng::ui::Image& MakeDim(eng::GameObject& parent, const std::string& name) {
    eng::GameObject& o = Fill(parent, name);
    auto& img = o.addComponent<eng::ui::Image>();
    img.color = kDim;
    img.raycastTarget = true;
    return img;
}

eng::GameObject& MakeCard(eng::GameObject& parent, const std::string& name, eng::Vec2 size,
                          eng::Vec2 pos, eng::Vec2 anchor) {
    eng::GameObject& card = Node(parent, name, anchor, pos, size);
    auto& img = card.addComponent<eng::ui::Image>();
    img.sprite = "panel_bg";
    img.type = eng::ui::Image::Type::Sliced;
    img.color = kCream;
    // The card takes touches itself, so a tap on it does not fall through to a veil behind it.
    img.raycastTarget = true;
    return card;
}

}  // namespace ScreenKit
