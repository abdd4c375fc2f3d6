#pragma once
// Builders for the game's screens, so every screen shares one look: calm cream cards, dark
// brown (#533D30) controls and text, orange (#DE7501) emphasis, rounded buttons that respond
// to a press and play the button sound. Positions and sizes are canvas units (750 × 1334
// reference), y upward; `anchor` is a fraction of the parent (0.5, 1) = top centre, and the
// element's pivot sits on its anchor.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace ScreenKit {

inline const eng::Color kBrown{0x53 / 255.0f, 0x3D / 255.0f, 0x30 / 255.0f, 1};
inline const eng::Color kOrange{0xDE / 255.0f, 0x75 / 255.0f, 0x01 / 255.0f, 1};
inline const eng::Color kCream{1.0f, 0.973f, 0.918f, 1};
inline const eng::Color kPaper{0.988f, 0.949f, 0.871f, 1};
inline const eng::Color kGrey{0.62f, 0.58f, 0.55f, 1};
inline const eng::Color kDim{0.12f, 0.08f, 0.05f, 0.55f};
inline const eng::Color kWhite = eng::Color::white();

// A screen's root: stretched over the canvas, with its canvas group (hidden until entered).
void SetUpScreenRoot(eng::GameObject& root);

// An object with a rectangle under parent, its pivot on the anchor.
eng::GameObject& Node(eng::GameObject& parent, const std::string& name, eng::Vec2 anchor,
                      eng::Vec2 pos, eng::Vec2 size);
// A node stretched over its parent.
eng::GameObject& Fill(eng::GameObject& parent, const std::string& name);

eng::ui::Image& MakeImage(eng::GameObject& parent, const std::string& name,
                          const std::string& sprite, eng::Vec2 anchor, eng::Vec2 pos,
                          eng::Vec2 size, eng::Color color = kWhite);
eng::ui::Text& MakeText(eng::GameObject& parent, const std::string& name, const std::string& text,
                        int fontSize, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                        eng::Color color = kBrown,
                        eng::ui::TextAnchor align = eng::ui::TextAnchor::MiddleCenter);

// A rounded button: a sliced "button_bg" in `fill`, an optional icon (sprite name) and label.
// Every click plays the button sound first, then runs onClick.
eng::ui::Button& MakeButton(eng::GameObject& parent, const std::string& name, eng::Vec2 anchor,
                            eng::Vec2 pos, eng::Vec2 size, const std::string& label,
                            std::function<void()> onClick, eng::Color fill = kOrange,
                            eng::Color labelColor = kWhite, const std::string& icon = "");
// A round icon button (a tinted circle with the icon on top).
eng::ui::Button& MakeIconButton(eng::GameObject& parent, const std::string& name, eng::Vec2 anchor,
                                eng::Vec2 pos, float diameter, const std::string& icon,
                                std::function<void()> onClick, eng::Color disc = kCream,
                                eng::Color iconColor = kBrown);
// The button's label text (nullptr when it has none) and icon image.
eng::ui::Text* ButtonLabel(eng::ui::Button& button);
eng::ui::Image* ButtonIcon(eng::ui::Button& button);
// Adds the button sound and a listener to an existing button.
void OnClick(eng::ui::Button& button, std::function<void()> onClick);
// Replaces every listener of the button (a screen binding its template's button) with onClick,
// after the button sound unless the handler plays it itself. Does nothing without a button.
void SetClick(eng::ui::Button* button, std::function<void()> onClick, bool buttonSound = true);

// Shows text on one line of the label, as written (no markup): at the label's size when it
// fits, smaller down to its smallest best-fit size, and beyond that cut with an ellipsis.
void SetOneLine(eng::ui::Text& label, const std::string& text);
// text cut at a character and ended with "…" so it is at most `width` canvas units wide at
// font size `size`; text itself when it fits or no font can measure it.
std::string Ellipsize(const std::string& text, float width, int size, const std::string& font = "");

// The dark veil behind a pop-up; it catches touches so nothing below reacts.
eng::ui::Image& MakeDim(eng::GameObject& parent, const std::string& name = "Dim");
// A rounded cream card with a soft border, centred by default.
eng::GameObject& MakeCard(eng::GameObject& parent, const std::string& name, eng::Vec2 size,
                          eng::Vec2 pos = {0, 0}, eng::Vec2 anchor = {0.5f, 0.5f});

// Plays the button sound through the application root.
void PlayButtonSound();
// The game's floating tip with the text: how a control that cannot act says why. Logged when
// the process has no tip.
void PopTip(const std::string& text);

// The component T of the object at path under root (a screen finding its template's parts);
// empty when the object or the component is missing.
template <class T>
eng::Handle<T> FindIn(const eng::Transform& root, const std::string& path) {
    eng::Transform* t = root.find(path);
    T* c = t ? t->gameObject().getComponent<T>() : nullptr;
    return c ? c->template handle<T>() : eng::Handle<T>();
}
// The object at path under root; empty when missing.
inline eng::Handle<eng::GameObject> FindObjectIn(const eng::Transform& root,
                                                 const std::string& path) {
    eng::Transform* t = root.find(path);
    return t ? t->gameObject().handle() : eng::Handle<eng::GameObject>();
}

}  // namespace ScreenKit
