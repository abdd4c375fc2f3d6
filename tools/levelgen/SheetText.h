#pragma once
// Labels on the content sheets: one line of text that fits a width, shrunk first and then cut
// with an ellipsis, drawn centred over what is already there.
#include <string>

#include "engine/render/Image.h"
#include "engine/render/TextRasterizer.h"

namespace levelgen {

struct FittedLine {
    std::string text;  // the text, or a cut of it ending in "…"
    int size = 0;      // pixel size; 0 when nothing can be drawn
};

// The largest size from maxSize down to minSize at which text fits `width` pixels, else the
// text cut to fit at minSize.
FittedLine fitLine(eng::TextRasterizer& raster, const std::string& text, int width, int maxSize,
                   int minSize);

// Draws text fitted to [left, left + width) with its top at y.
void drawLine(eng::Image& img, eng::TextRasterizer* raster, const std::string& text, int maxSize,
              int minSize, eng::Color32 colour, int left, int y, int width);

}  // namespace levelgen
