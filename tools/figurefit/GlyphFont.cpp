/*
 * Opens a font face with FreeType and draws one glyph as a coverage mask in lattice units. render
 * loads the outline in font units, thickens it if asked, and draws it twice through rasterise:
 * first as a probe that measures area and centroid, then at its final place. The second mapping
 * needs the measurements of the first, so that order is fixed. A GlyphFont owns its own FreeType
 * library and face, and loading a glyph overwrites the face's single glyph slot.
 */
#include "figurefit/GlyphFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace figurefit {

struct GlyphFont::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes first because closing the library also destroys its faces. The null checks
    // cover an open that failed halfway.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

GlyphFont::GlyphFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
GlyphFont::~GlyphFont() = default;

std::unique_ptr<GlyphFont> GlyphFont::open(const std::string& path, int faceIndex) {
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) return nullptr;
    if (FT_New_Face(impl->library, path.c_str(), faceIndex, &impl->face) != 0) return nullptr;
    return std::unique_ptr<GlyphFont>(new GlyphFont(std::move(impl)));
}

bool GlyphFont::hasGlyph(uint32_t codepoint) const {
    // FreeType returns index 0 for a character the font does not map.
    return FT_Get_Char_Index(impl_->face, codepoint) != 0;
}

namespace {

// Rasterises `outline` with every point mapped by `map` (font units to cell units) into a
// width × height coverage raster, row 0 at the bottom.
template <typename Map>
std::vector<float> rasterise(FT_Library library, const FT_Outline& source, int width, int height,
                             Map map) {
    // Works on a copy because render maps the same source outline twice.
    FT_Outline outline;
    std::vector<float> cover(static_cast<size_t>(width) * static_cast<size_t>(height), 0.0f);
    // On failure the raster stays all zero, which render then reports as a glyph that draws
    // nothing.
    if (FT_Outline_New(library, static_cast<FT_UInt>(source.n_points),
                       static_cast<FT_Int>(source.n_contours), &outline) != 0)
        return cover;
    // Brings over the contour ends and point tags; the loop then replaces only the coordinates.
    FT_Outline_Copy(&source, &outline);
    for (int i = 0; i < outline.n_points; ++i) {
        double u = 0, v = 0;
        map(static_cast<double>(source.points[i].x), static_cast<double>(source.points[i].y), &u,
            &v);
        // FreeType outlines count in 1/64 of a cell, so 2.5 cells become 160.
        outline.points[i].x = static_cast<FT_Pos>(std::lround(u * 64.0));
        outline.points[i].y = static_cast<FT_Pos>(std::lround(v * 64.0));
    }
    // FreeType draws into the buffer it is given without clearing it, so it has to start at zero.
    std::vector<unsigned char> buffer(cover.size(), 0);
    FT_Bitmap bitmap{};
    bitmap.rows = static_cast<unsigned>(height);
    bitmap.width = static_cast<unsigned>(width);
    bitmap.pitch = width;
    bitmap.buffer = buffer.data();
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    bitmap.num_grays = 256;
    FT_Outline_Get_Bitmap(library, &outline, &bitmap);
    FT_Outline_Done(library, &outline);
    // The bitmap's first row is its top.
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            cover[static_cast<size_t>(height - 1 - r) * static_cast<size_t>(width) +
                  static_cast<size_t>(c)] =
                buffer[static_cast<size_t>(r) * static_cast<size_t>(width) +
                       static_cast<size_t>(c)] /
                255.0f;
    return cover;
}

}  // namespace

bool GlyphFont::render(uint32_t codepoint, const GlyphPlacement& placement, Mask* out) const {
    FT_Face face = impl_->face;
    const FT_UInt index = FT_Get_Char_Index(face, codepoint);
    if (index == 0) return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return false;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
    // Thickening comes before any measuring, so the area and centroid include the wider strokes.
    // At 0.09 and 2048 units per em the strength is 184 units. The glyph is loaded afresh in each
    // call, so the effect does not build up.
    if (placement.embolden > 0) {
        const auto strength =
            static_cast<FT_Pos>(std::lround(placement.embolden * face->units_per_EM));
        FT_Outline_EmboldenXY(&face->glyph->outline, strength, strength);
    }
    const FT_Outline& outline = face->glyph->outline;
    if (outline.n_points < 3) return false;
    FT_BBox box;
    FT_Outline_Get_BBox(const_cast<FT_Outline*>(&outline), &box);
    const double bw = static_cast<double>(box.xMax - box.xMin);
    const double bh = static_cast<double>(box.yMax - box.yMin);
    if (bw <= 0 || bh <= 0) return false;

    // A large probe drawing gives the glyph's area and centroid in font units.
    constexpr int kProbe = 512;
    // The longer side fills 508 cells, leaving a two-cell margin all round. A box of 1016 by 508
    // units gets scale 0.5 and a probe of 512 by 258 cells.
    const double probeScale = (kProbe - 4) / std::max(bw, bh);
    const int pw = static_cast<int>(std::ceil(bw * probeScale)) + 4;
    const int ph = static_cast<int>(std::ceil(bh * probeScale)) + 4;
    const auto probe =
        rasterise(impl_->library, outline, pw, ph, [&](double x, double y, double* u, double* v) {
            *u = (x - static_cast<double>(box.xMin)) * probeScale + 2;
            *v = (y - static_cast<double>(box.yMin)) * probeScale + 2;
        });
    double sum = 0, sx = 0, sy = 0;
    for (int j = 0; j < ph; ++j)
        for (int i = 0; i < pw; ++i) {
            const double c =
                probe[static_cast<size_t>(j) * static_cast<size_t>(pw) + static_cast<size_t>(i)];
            sum += c;
            sx += c * (i + 0.5);
            sy += c * (j + 0.5);
        }
    // Less than one covered cell is too little to measure, and a zero sum would break the
    // divisions below.
    if (sum < 1) return false;
    // Undoes the probe mapping: margin off, scale out, box corner back on. With scale 0.5 and xMin
    // 100, a mean of 256 cells gives 608 units.
    const double cx = (sx / sum - 2) / probeScale + static_cast<double>(box.xMin);
    const double cy = (sy / sum - 2) / probeScale + static_cast<double>(box.yMin);
    // A probe cell covers 1/scale² square units, which is 4 at scale 0.5.
    const double areaUnits = sum / (probeScale * probeScale);

    // Font units to lattice units: centred, scaled to the area, mirrored, turned.
    const double k = std::sqrt(placement.area / areaUnits);
    const double rad = placement.degrees * M_PI / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    // The centroid lands on the lattice origin. Stretch acts along the glyph's own axes because it
    // comes before the turn.
    auto toLattice = [&](double x, double y, double* lx, double* ly) {
        // Width is multiplied and height divided by the same root, so the area holds: a stretch of
        // 4 doubles the width and halves the height. The stretch must be above zero.
        const double sx = std::sqrt(placement.stretch);
        double dx = (x - cx) * k * sx, dy = (y - cy) * k / sx;
        if (placement.mirrored) dx = -dx;
        *lx = cs * dx - sn * dy;
        *ly = sn * dx + cs * dy;
    };
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    // Off-curve control points count too. A curve stays within the hull of its control points, so
    // these bounds may be loose but never cut the shape.
    for (int i = 0; i < outline.n_points; ++i) {
        double lx = 0, ly = 0;
        toLattice(static_cast<double>(outline.points[i].x),
                  static_cast<double>(outline.points[i].y), &lx, &ly);
        minX = std::min(minX, lx);
        maxX = std::max(maxX, lx);
        minY = std::min(minY, ly);
        maxY = std::max(maxY, ly);
    }
    Mask mask;
    mask.pixel = placement.pixel;
    // The origin is a whole multiple of the pixel size, so masks of equal pixel size share one
    // grid. With pixel 0.25 and x from -1.1 to 1.1, the origin is -1.75 and the width 14 cells.
    mask.originX = (std::floor(minX / mask.pixel) - 2) * mask.pixel;
    mask.originY = (std::floor(minY / mask.pixel) - 2) * mask.pixel;
    mask.width = static_cast<int>(std::ceil((maxX - mask.originX) / mask.pixel)) + 2;
    mask.height = static_cast<int>(std::ceil((maxY - mask.originY) / mask.pixel)) + 2;
    mask.cover = rasterise(impl_->library, outline, mask.width, mask.height,
                           [&](double x, double y, double* u, double* v) {
                               double lx = 0, ly = 0;
                               toLattice(x, y, &lx, &ly);
                               *u = (lx - mask.originX) / mask.pixel;
                               *v = (ly - mask.originY) / mask.pixel;
                           });
    // out is written only on success, so a failed call leaves the caller's mask as it was.
    if (mask.area() <= 0) return false;
    *out = std::move(mask);
    return true;
}

}  // namespace figurefit
