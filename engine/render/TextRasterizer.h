#pragma once
// Turns text into anti-aliased glyph images. Sizes are pixel sizes of the font (the em
// height); every measure is in pixels. A line break ("\n") starts a new line.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace eng {

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;

    // False when no font could be opened; every call then returns empty results.
    virtual bool ready() const = 0;
    // The glyphs in `color` (its alpha scales the coverage) on a transparent background,
    // lines left-aligned, each line lineHeight tall. Empty for empty text.
    virtual Image rasterize(const std::string& utf8, int pixelSize, Color color) = 0;
    // Size of the image rasterize would give: widest line by lines * lineHeight. Empty text
    // measures zero wide and one line tall, so layout can reserve the line.
    virtual Vec2 measure(const std::string& utf8, int pixelSize) = 0;
    // Distance between baselines of consecutive lines.
    virtual float lineHeight(int pixelSize) = 0;
    // Distance from the top of a line to its baseline.
    virtual float ascent(int pixelSize) = 0;
};

}  // namespace eng
