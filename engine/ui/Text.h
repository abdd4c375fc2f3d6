#pragma once
// A UTF-8 label in a rectangle, with the markup of RichText, wrapping, line spacing, nine-way
// alignment and an optional best fit (the largest size from resizeTextMinSize to
// resizeTextMaxSize that fits the rectangle). The text is drawn into one picture at the
// screen's pixel size; pictures are shared by texts with the same content and remade only
// when the content, the style or the room changes, so fading a text never redraws it.
// Unlike images, texts do not catch pointers unless raycastTarget is set; a label on a button
// needs no pointer of its own, and a floating tip never blocks a touch.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    Text();

    std::string text;
    std::string font;  // a name given to Fonts; empty: the default font
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Size the text needs on one line per "\n", in canvas units (zero without fonts).
    Vec2 preferredSize() const;
    // The size the last drawing used (fontSize unless best fit chose another).
    int shownFontSize() const { return shownSize_; }
    // The picture of the last drawing; nullptr before the first or without fonts.
    const std::shared_ptr<const eng::Image>& picture() const { return picture_; }

    void populateMesh(UiMesh& mesh, float pixelsPerUnit) override;

private:
    std::string contentKey(const Rect& r, float pixelsPerUnit) const;
    void rebuild(const Rect& r, float pixelsPerUnit);

    std::string key_;
    std::shared_ptr<const eng::Image> picture_;
    float picturePixelsPerUnit_ = 1;
    int shownSize_ = 0;
};

}  // namespace eng::ui
