/*
 * Fits one line of text to a width and blends it onto an image. drawLine takes its text and size
 * from fitLine, and a size of 0 means there is nothing to draw.
 */
#include "levelgen/SheetText.h"

#include <algorithm>

#include "screens/TextFit.h"

namespace levelgen {

FittedLine fitLine(eng::TextRasterizer& raster, const std::string& text, int width, int maxSize,
                   int minSize) {
    if (!raster.ready() || text.empty() || width <= 0) return {};
    // Keeps minSize between 1 and maxSize, so a minimum of 12 with a maximum of 10 tries size 10
    // only.
    minSize = std::max(1, std::min(minSize, maxSize));
    for (int size = maxSize; size >= minSize; --size)
        if (raster.measure(text, size).x <= static_cast<float>(width)) return {text, size};
    return {EllipsizeToWidth(raster, text, static_cast<float>(width), minSize), minSize};
}

void drawLine(eng::Image& img, eng::TextRasterizer* raster, const std::string& text, int maxSize,
              int minSize, eng::Color32 colour, int left, int y, int width) {
    if (!raster) return;
    const FittedLine line = fitLine(*raster, text, width, maxSize, minSize);
    if (line.size == 0) return;
    const eng::Image glyphs = raster->rasterize(line.text, line.size, colour.toColor());
    // A 60-pixel line in a width of 100 starts 20 pixels in; a wider one starts at left and is cut
    // at width.
    const int x = left + std::max(0, (width - glyphs.width()) / 2);
    for (int gy = 0; gy < glyphs.height(); ++gy)
        for (int gx = 0; gx < glyphs.width() && gx < width; ++gx) {
            const eng::Color32 g = glyphs.getPixel(gx, gy);
            if (g.a == 0 || x + gx >= img.width() || y + gy >= img.height()) continue;
            const eng::Color bg = img.getPixel(x + gx, y + gy).toColor();
            const eng::Color c = eng::Color::lerp(bg, g.toColor(), g.a / 255.0f);
            // The blend already accounts for the glyph's alpha, so the result is written opaque.
            img.setPixel(x + gx, y + gy, eng::Color32::from(c.withAlpha(1)));
        }
}

}  // namespace levelgen
