/*
 * Paints catalogue figures into images, one cell per figure, with captions under the cells.
 * drawCatalogueFigure scales the piece polygons to the cell, fills them and then draws the seams,
 * while drawCatalogueSheet places these pictures in a grid and runs the validity checks that
 * choose the caption colours. Polygons are kept with y pointing up and are flipped at the moment a
 * pixel is read or written, so the fill and seam helpers must use the same flip.
 */
#include "levelgen/CatalogueSheet.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/TextRasterizer.h"

namespace levelgen {

namespace {

const eng::Color32 kPaper{250, 244, 228, 255};
const eng::Color32 kCellPaper{255, 251, 240, 255};
const eng::Color32 kInk{83, 61, 48, 255};
const eng::Color32 kSilhouette{40, 34, 30, 255};

// One colour per piece kind, the game's warm palette.
const std::array<eng::Color32, kPieceKindCount> kKindColours = {{
    {222, 117, 1, 255},   // large triangles
    {94, 160, 72, 255},   // medium triangle
    {66, 133, 190, 255},  // small triangles
    {214, 69, 65, 255},   // square
    {150, 95, 180, 255},  // parallelogram
}};

struct PointD {
    double x, y;
};

// Takes the cross product of every edge with the point and rejects the point at the first negative
// one. For the edge (0,0) to (4,0), the point (1,1) gives 4 and stays, while (1,-1) gives -4 and
// is outside. Points on an edge count as inside. The corners must run counter-clockwise, or inner
// points would be rejected.
bool insideConvex(const std::vector<PointD>& poly, double x, double y) {
    for (size_t i = 0; i < poly.size(); ++i) {
        const PointD& a = poly[i];
        const PointD& b = poly[(i + 1) % poly.size()];
        if ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) < 0) return false;
    }
    return true;
}

// Fills a counter-clockwise convex polygon (y up in poly, image y down) with 4 × 4 coverage.
void fillConvex(eng::Image& img, const std::vector<PointD>& poly, eng::Color32 colour) {
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const auto& p : poly) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(img.width() - 1, static_cast<int>(std::ceil(maxX)));
    // The flip swaps the ends: the top row comes from the largest y. In an image 180 high, a
    // polygon from y 20 to 100 covers rows 80 to 160. Clamping keeps the loops inside the image.
    const int y0 = std::max(0, static_cast<int>(std::floor(img.height() - maxY)));
    const int y1 = std::min(img.height() - 1, static_cast<int>(std::ceil(img.height() - minY)));
    for (int py = y0; py <= y1; ++py)
        for (int px = x0; px <= x1; ++px) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += insideConvex(poly, px + (sx + 0.5) / 4.0,
                                         img.height() - (py + (sy + 0.5) / 4.0));
            if (hits == 0) continue;
            // The share of the 16 sample points inside is the blend weight: 4 hits mix in a
            // quarter of the colour, which smooths slanted edges.
            const float t = hits / 16.0f;
            const eng::Color c =
                eng::Color::lerp(img.getPixel(px, py).toColor(), colour.toColor(), t);
            img.setPixel(px, py, eng::Color32::from(c.withAlpha(1)));
        }
}

// Thin seams between pieces, so two pieces of one kind read as two.
void strokeConvex(eng::Image& img, const std::vector<PointD>& poly, eng::Color32 colour) {
    for (size_t i = 0; i < poly.size(); ++i) {
        const PointD& a = poly[i];
        const PointD& b = poly[(i + 1) % poly.size()];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        // About two samples per pixel of length, so the line has no gaps: a side of 10 pixels
        // takes 20 steps. The minimum of 1 avoids dividing by zero on a very short side.
        const int steps = std::max(1, static_cast<int>(len * 2));
        for (int k = 0; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            const int px = static_cast<int>(a.x + (b.x - a.x) * t);
            const int py = static_cast<int>(img.height() - (a.y + (b.y - a.y) * t));
            img.setPixel(px, py, colour);
        }
    }
}

// Draws nothing without a ready rasterizer, so a sheet can be made with no captions at all.
void drawText(eng::Image& img, eng::TextRasterizer* text, const std::string& s, int size,
              eng::Color32 colour, int y, int left, int width) {
    if (!text || !text->ready() || s.empty()) return;
    eng::Image glyphs = text->rasterize(s, size, colour.toColor());
    // Centres the text in width. In a width of 180, glyphs 100 wide start 40 in; glyphs 200 wide
    // start at left and are cut off at 180 by the loop below, so they do not run into the next
    // cell.
    const int x = left + std::max(0, (width - glyphs.width()) / 2);
    for (int gy = 0; gy < glyphs.height(); ++gy)
        for (int gx = 0; gx < glyphs.width() && gx < width; ++gx) {
            const eng::Color32 g = glyphs.getPixel(gx, gy);
            if (g.a == 0) continue;
            const eng::Color bg = img.getPixel(x + gx, y + gy).toColor();
            const eng::Color c = eng::Color::lerp(bg, g.toColor(), g.a / 255.0f);
            img.setPixel(x + gx, y + gy, eng::Color32::from(c.withAlpha(1)));
        }
}

}  // namespace

eng::Image drawCatalogueFigure(const CatalogueFigure& figure, int size, bool silhouette) {
    eng::Image img(size, size, kCellPaper);
    if (figure.pieces.empty()) return img;
    std::vector<std::vector<PointD>> polys;
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const auto& piece : figure.pieces) {
        std::vector<PointD> poly;
        for (const auto& p : cataloguePolygon(piece)) {
            poly.push_back({p.dx(), p.dy()});
            minX = std::min(minX, p.dx()), maxX = std::max(maxX, p.dx());
            minY = std::min(minY, p.dy()), maxY = std::max(maxY, p.dy());
        }
        polys.push_back(std::move(poly));
    }
    // A whole set spans about 4 to 6 legs; keep one scale for figures up to 7 legs wide so
    // sizes compare across the sheet, and shrink only larger ones.
    const double span = std::max({maxX - minX, maxY - minY, 1e-9});
    // The 12 leaves 6 pixels free on either side. At size 180 a one-set figure spanning 5 is drawn
    // at 168 / 6.5, about 25.8 pixels per unit, and one spanning 8 at 168 / 8 = 21.
    const double scale = (size - 12) / std::max(span, figure.sets > 1 ? 9.0 : 6.5);
    // Centres the bounding box: the first part is the free space on one side, the second moves
    // minX to zero. With size 180, scale 25 and x from 2 to 6, ox is 40 - 50 = -10, so the figure
    // runs from 40 to 140.
    const double ox = (size - (maxX - minX) * scale) / 2 - minX * scale;
    const double oy = (size - (maxY - minY) * scale) / 2 - minY * scale;
    for (size_t i = 0; i < polys.size(); ++i) {
        for (auto& p : polys[i]) p = {p.x * scale + ox, p.y * scale + oy};
        // polys was filled in the order of figure.pieces, so the same index finds the kind, whose
        // number picks the entry in kKindColours.
        const auto kind = static_cast<size_t>(figure.pieces[i].kind);
        fillConvex(img, polys[i], silhouette ? kSilhouette : kKindColours[kind]);
    }
    // Seams wait until all the fills are done, since a neighbour filled later would paint over
    // part of them. A silhouette gets none, as they would give away the pieces.
    if (!silhouette)
        for (const auto& poly : polys) strokeConvex(img, poly, kCellPaper);
    return img;
}

eng::Image drawCatalogueSheet(const std::vector<CatalogueFigure>& figures,
                              eng::TextRasterizer* text, const CatalogueSheetOptions& options) {
    const int gap = 8, label = 58;
    const int cols = std::max(1, options.columns);
    // Rounds up, so 13 figures in 6 columns take 3 rows; an empty list still gets one row.
    const int rows = std::max(1, static_cast<int>((figures.size() + cols - 1) / cols));
    eng::Image sheet(gap + cols * (options.cell + gap), gap + rows * (options.cell + label + gap),
                     kPaper);
    for (size_t i = 0; i < figures.size(); ++i) {
        const CatalogueFigure& f = figures[i];
        // With a cell of 180 and 6 columns, figure 7 is in column 1 of row 1, at x = 8 + 188 = 196
        // and y = 8 + 246 = 254.
        const int x = gap + static_cast<int>(i % cols) * (options.cell + gap);
        const int y = gap + static_cast<int>(i / cols) * (options.cell + label + gap);
        sheet.blit(drawCatalogueFigure(f, options.cell, options.silhouette), x, y);
        Figure figure;
        std::string why = checkFigure(f, &figure);
        if (why.empty()) why = checkPlayable(figure);
        // An invalid figure has its id in red, and the reason takes the place of the Chinese name
        // in smaller type.
        const eng::Color32 idColour = why.empty() ? kInk : eng::Color32{200, 30, 30, 255};
        drawText(sheet, text, f.id, 13, idColour, y + options.cell + 2, x, options.cell);
        drawText(sheet, text, f.en, 15, kInk, y + options.cell + 18, x, options.cell);
        drawText(sheet, text, why.empty() ? f.zh : why, why.empty() ? 15 : 11,
                 why.empty() ? kInk : idColour, y + options.cell + 37, x, options.cell);
    }
    return sheet;
}

}  // namespace levelgen
