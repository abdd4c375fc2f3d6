/*
 * Draws a grid of labelled cells, one per fitted figure. drawReviewSheet lays out the grid, has
 * drawCell paint each picture, then blends the label below it. drawCell works in the figure's
 * frame: it scales pieces and target together to fit the cell, colours each pixel by sampling the
 * mask and the polygons at its centre, and traces the piece edges last so that the fills can't
 * cover them.
 */
#include "figurefit/ReviewSheet.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/TextRasterizer.h"

namespace figurefit {

namespace lg = levelgen;

namespace {

// Indexed by the numeric value of PieceKind, so the entries must follow the enum's order.
const std::array<eng::Color32, lg::kPieceKindCount> kColours = {{
    {222, 117, 1, 255},
    {94, 160, 72, 255},
    {66, 133, 190, 255},
    {214, 69, 65, 255},
    {150, 95, 180, 255},
}};

// A point is inside when it lies to the right of no edge, which holds only for convex polygons
// with counter-clockwise corners, y up. Points on an edge count as inside.
bool inside(const lg::Polygon& poly, double x, double y) {
    for (size_t i = 0; i < poly.size(); ++i) {
        const auto& a = poly[i];
        const auto& b = poly[(i + 1) % poly.size()];
        if ((b.dx() - a.dx()) * (y - a.dy()) - (b.dy() - a.dy()) * (x - a.dx()) < 0) return false;
    }
    return true;
}

eng::Color32 mix(eng::Color32 a, eng::Color32 b, double t) {
    auto m = [&](uint8_t x, uint8_t y) {
        // Rounds to the nearest level: from 255 to 150 at t = 0.5 gives 202.5, stored as 203.
        return static_cast<uint8_t>(std::lround(x + (y - x) * std::clamp(t, 0.0, 1.0)));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}

void drawCell(eng::Image& img, const ReviewItem& item, int left, int top, int size) {
    std::vector<lg::Polygon> polys;
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const auto& p : item.pieces) {
        polys.push_back(p.polygon());
        for (const auto& v : polys.back()) {
            minX = std::min(minX, v.dx()), maxX = std::max(maxX, v.dx());
            minY = std::min(minY, v.dy()), maxY = std::max(maxY, v.dy());
        }
    }
    const Mask* m = item.target;
    if (m) {  // the target's extent, in the figure's frame
        // The shift is subtracted because (tx, ty) leads from figure to target; the pixel loop
        // adds it back before looking up a mask cell.
        minX = std::min(minX, m->originX - item.tx);
        minY = std::min(minY, m->originY - item.ty);
        maxX = std::max(maxX, m->originX + m->width * m->pixel - item.tx);
        maxY = std::max(maxY, m->originY + m->height * m->pixel - item.ty);
    }
    const double span = std::max(maxX - minX, maxY - minY);
    // Leaves at least 4 pixels free on each side. A span of 6 units in a 200-pixel cell gives 192
    // / 6 = 32 pixels per unit.
    const double scale = (size - 8) / span;
    const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const double x = cx + (px + 0.5 - size / 2.0) / scale;
            // Image rows run downwards while lattice y runs up, hence the minus sign.
            const double y = cy - (py + 0.5 - size / 2.0) / scale;
            eng::Color32 c{255, 252, 244, 255};
            if (m) {
                const int i = static_cast<int>(std::floor((x + item.tx - m->originX) / m->pixel));
                const int j = static_cast<int>(std::floor((y + item.ty - m->originY) / m->pixel));
                // The picture is square, so samples may fall outside the mask; those keep the
                // paper colour.
                if (i >= 0 && j >= 0 && i < m->width && j < m->height)
                    c = mix(c, {150, 150, 150, 255}, m->at(i, j));
            }
            for (size_t k = 0; k < polys.size(); ++k)
                if (inside(polys[k], x, y)) {
                    // A partial mix lets the grey target show through, so a piece over the target
                    // looks darker than one that sticks out. Stopping at the first hit keeps a
                    // pixel on a shared edge from being tinted twice.
                    c = mix(c, kColours[static_cast<size_t>(item.pieces[k].kind())], 0.55);
                    break;
                }
            img.setPixel(left + px, top + py, c);
        }
    // Piece edges, dark, so the arrangement reads over the target.
    for (const auto& poly : polys)
        for (size_t e = 0; e < poly.size(); ++e) {
            const auto& a = poly[e];
            const auto& b = poly[(e + 1) % poly.size()];
            // Enough steps to draw an edge of up to 3 units without gaps: at 32 pixels per unit
            // that is 98 steps for 96 pixels.
            const int steps = static_cast<int>(scale * 3) + 2;
            for (int s = 0; s <= steps; ++s) {
                const double t = static_cast<double>(s) / steps;
                const double x = a.dx() + (b.dx() - a.dx()) * t;
                const double y = a.dy() + (b.dy() - a.dy()) * t;
                const int px = static_cast<int>((x - cx) * scale + size / 2.0);
                const int py = static_cast<int>(size / 2.0 - (y - cy) * scale);
                if (px >= 0 && py >= 0 && px < size && py < size)
                    img.setPixel(left + px, top + py, {60, 45, 35, 255});
            }
        }
}

}  // namespace

eng::Image drawReviewSheet(const std::vector<ReviewItem>& items, eng::TextRasterizer* text,
                           int cell, int columns) {
    const int label = 22;
    // Rounds up, so 7 items in 6 columns take 2 rows. An empty list still gets one row, and
    // columns must be above zero.
    const int rows = std::max(1, (static_cast<int>(items.size()) + columns - 1) / columns);
    eng::Image img(columns * (cell + 4), rows * (cell + label + 4), {240, 234, 220, 255});
    for (size_t n = 0; n < items.size(); ++n) {
        const int col = static_cast<int>(n) % columns, row = static_cast<int>(n) / columns;
        const int left = col * (cell + 4) + 2, top = row * (cell + label + 4) + 2;
        drawCell(img, items[n], left, top, cell);
        // Labels are optional: without a ready rasterizer the sheet keeps its layout and leaves
        // their strips blank.
        if (text && text->ready()) {
            const eng::Image t =
                text->rasterize(items[n].label, 14, eng::Color{0.2f, 0.15f, 0.1f, 1});
            // Cutting at the cell's width keeps a long label out of the next column.
            for (int y = 0; y < t.height(); ++y)
                for (int x = 0; x < t.width() && x < cell; ++x) {
                    const eng::Color32 g = t.getPixel(x, y);
                    if (g.a == 0) continue;
                    // Reads the pixel back and blends by the glyph's alpha, which keeps the
                    // letters' soft edges on the sheet's background.
                    img.setPixel(left + x, top + cell + 2 + y,
                                 mix(img.getPixel(left + x, top + cell + 2 + y), {50, 38, 30, 255},
                                     g.a / 255.0));
                }
        }
    }
    return img;
}

}  // namespace figurefit
