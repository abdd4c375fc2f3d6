#pragma once
// Lays runs of text out in lines, in pixels, with the rasteriser's measures: breaks at spaces
// and between Chinese characters (never before closing punctuation), at "\n", and inside a
// word only when the word alone is wider than the line. Then draws the lines into one
// picture, each line placed by the horizontal alignment and segments sharing a baseline.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/RichText.h"

namespace eng::ui {

struct TextLayoutSettings {
    Color color = Color::white();  // for runs without their own colour
    float size = 14;               // canvas units, for runs without their own size
    float pixelsPerUnit = 1;
    float wrapWidth = 0;  // pixels; 0: no wrapping
    float maxHeight = 0;  // pixels; lines below it are dropped; 0: no limit
    float lineSpacing = 1;
    float alignX = 0;  // 0 left, 0.5 centre, 1 right
};

struct TextSegment {
    std::string text;
    int pixelSize = 0;
    Color color;
    float x = 0;  // from the line's left edge
    float width = 0;
};

struct TextLine {
    std::vector<TextSegment> segments;
    float width = 0;
    float height = 0;
    float ascent = 0;
    float top = 0;
    float offsetX = 0;  // alignment within the widest line
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    float width = 0;
    float height = 0;
    bool truncated = false;
};

class TextLayout {
public:
    static constexpr int kMaxPixelSize = 512;
    static constexpr int kMaxPictureSide = 4096;

    static TextLayoutResult layout(const std::vector<TextRun>& runs,
                                   const TextLayoutSettings& settings, TextRasterizer& raster);
    static eng::Image draw(const TextLayoutResult& layout, TextRasterizer& raster);
    static int pixelSizeFor(float size, float pixelsPerUnit);
};

}  // namespace eng::ui
