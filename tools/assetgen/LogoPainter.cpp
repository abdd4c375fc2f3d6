/*
 * Builds each logo in layers on one transparent canvas: the emblem first, then the text's shadow,
 * the text itself and an underline. The emblem comes from cutting a square into seven polygons,
 * which are shrunk, turned about the square's middle, rounded and filled over a shared shadow. The
 * text is rendered as a mask, resized until its ink fits the space beside the emblem, and moved
 * into place. If the text cannot be rendered, the logo is returned with the emblem alone and the
 * reason goes to the warning.
 */
#include "LogoPainter.h"

#include <algorithm>

#include "FontRenderer.h"
#include "Rasterizer.h"

namespace assetgen {

namespace {

// One shade from each of the piece palettes, bright enough to read as "toy" colours.
const Color kPieceColors[] = {
    Color::rgb(0xF69125), Color::rgb(0x3BB66C), Color::rgb(0x1EB2E5), Color::rgb(0xFED24F),
    Color::rgb(0xD95041), Color::rgb(0x8164A5), Color::rgb(0xEA777A),
};

// Pulls every corner straight towards the average of the corners by gap pixels, which opens the
// seams between neighbours. A corner 25 from the centre with gap 3.2 is scaled by 21.8 / 25 =
// 0.872. Each corner must lie farther than gap from the centre, or it would cross to the other
// side.
std::vector<Vec2> shrunk(const std::vector<Vec2>& piece, float gap) {
    Vec2 centre;
    for (Vec2 p : piece) centre = centre + p;
    centre = centre / static_cast<float>(piece.size());
    std::vector<Vec2> out;
    for (Vec2 p : piece) {
        Vec2 d = p - centre;
        float l = d.length();
        out.push_back(centre + d * ((l - gap) / l));
    }
    return out;
}

}  // namespace

void LogoPainter::drawEmblem(Image& img, Vec2 centre, float side, float tilt) {
    Path shadow;
    std::vector<Path> pieces;
    for (const auto& piece : LogoPainter::tangramSquare(side)) {
        std::vector<Vec2> placed;
        // The gap and the corner radius are in pixels and do not scale with side, so a small
        // emblem looks looser and rounder than a large one.
        for (Vec2 p : shrunk(piece, 3.2f)) {
            placed.push_back((p - Vec2{side * 0.5f, side * 0.5f}).rotated(tilt) + centre);
        }
        Path one;
        one.roundPolygon(placed, 3.5f);
        shadow.add(one);
        pieces.push_back(std::move(one));
    }
    // All pieces share one shadow mask, painted before any of them, so no piece casts its shadow
    // on top of a neighbour.
    Mask soft = Rasterizer::coverage(shadow, img.width(), img.height()).blurred(4).shifted(2, 5);
    img.fill(soft, Color::rgb(0x533D30, 0.25f));
    for (size_t i = 0; i < pieces.size(); ++i) {
        Color c = kPieceColors[i % 7];
        Color light = Color::mix(c, palette::kWhite, 0.18f);
        // The gradient is placed by the emblem's centre, not by the piece, so the light falls
        // evenly over the whole square.
        img.fill(pieces[i], Image::linear(centre - Vec2{0, side * 0.6f}, light,
                                          centre + Vec2{0, side * 0.6f}, c));
    }
}

namespace {

// Renders the text so it fits maxWidth and maxHeight, trying a size and correcting it once.
std::optional<Mask> fitText(const std::string& font, const std::string& text, float maxWidth,
                            float maxHeight, std::string* error) {
    int size = static_cast<int>(maxHeight);
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto mask = FontRenderer::render(font, text, size, true, error);
        // Returned before the divisions below, since an empty mask has no width or height to
        // measure; the caller tells failure from empty text by the error string.
        if (!mask || mask->empty()) return mask;
        float w = static_cast<float>(mask->x1 - mask->x0);
        float h = static_cast<float>(mask->y1 - mask->y0);
        // The tighter limit wins: ink 500 wide where 386 is allowed gives 0.772, so size 92
        // becomes 71. Results within 3 percent either way are accepted, so the ink can slightly
        // exceed the limits.
        float scale = std::min(maxWidth / w, maxHeight / h);
        if (scale >= 0.97f && scale <= 1.03f) return mask;
        // On the last try, text that is too small is still good enough; text that is too large is
        // reduced and rendered once more below, without another check.
        if (attempt == 2 && scale >= 1.0f) return mask;
        size = std::max(8, static_cast<int>(static_cast<float>(size) * scale));
    }
    return FontRenderer::render(font, text, size, true, error);
}

// Copies the covered part of a text mask so its ink box has its top-left at (x, y).
Mask placed(const Mask& text, int width, int height, int x, int y) {
    Mask out(width, height);
    // Starts the box inside out so that min and max can grow it from the first pixel kept; if
    // every pixel falls off the canvas it stays empty.
    out.x0 = width;
    out.y0 = height;
    for (int ty = text.y0; ty < text.y1; ++ty) {
        for (int tx = text.x0; tx < text.x1; ++tx) {
            int px = x + tx - text.x0, py = y + ty - text.y0;
            if (px < 0 || py < 0 || px >= width || py >= height) continue;
            out.at(px, py) = text.at(tx, ty);
            out.x0 = std::min(out.x0, px);
            out.y0 = std::min(out.y0, py);
            out.x1 = std::max(out.x1, px + 1);
            out.y1 = std::max(out.y1, py + 1);
        }
    }
    return out;
}

Sprite paintLogo(const char* name, const std::string& font, const std::string& text,
                 float textHeight, std::string* warning) {
    Sprite s;
    s.name = name;
    s.image = Image(LogoPainter::kWidth, LogoPainter::kHeight);
    Image& img = s.image;
    const float emblemSide = 150;
    LogoPainter::drawEmblem(img, {100, 106}, emblemSide, -0.16f);

    const float left = 200, right = LogoPainter::kWidth - 14;
    std::string error;
    auto mask = fitText(font, text, right - left, textHeight, &error);
    if (!mask || mask->empty()) {
        if (warning) *warning = error.empty() ? "empty text" : error;
        return s;
    }
    int w = mask->x1 - mask->x0, h = mask->y1 - mask->y0;
    // Centres the ink between left and right, and around y = 96. Ink 300 wide and 92 high lands at
    // x = 243, y = 50, which puts the underline at 50 + 92 + 22 = 164.
    int x = static_cast<int>(left + (right - left - static_cast<float>(w)) * 0.5f);
    int y = static_cast<int>(96.0f - static_cast<float>(h) * 0.5f);
    Mask ink = placed(*mask, img.width(), img.height(), x, y);
    img.fill(ink.blurred(3).shifted(2, 4), Color::rgb(0x533D30, 0.22f));
    img.fill(ink, Image::linear({0, static_cast<float>(y)}, Color::rgb(0x6E5242),
                                {0, static_cast<float>(y + h)}, palette::kBrown));
    // An orange stroke under the name, the emphasis colour of the game.
    float lineY = static_cast<float>(y + h) + 22;
    img.fill(Path().capsule({static_cast<float>(x) + 24, lineY},
                            {static_cast<float>(x + w) - 24, lineY}, 9),
             palette::kOrange);
    return s;
}

}  // namespace

// The areas add up to the whole square: two large triangles of 1/4, two small ones of 1/16, and
// 1/8 each for the medium triangle, square and parallelogram. The order of the pieces also picks
// their colours in drawEmblem.
std::vector<std::vector<Vec2>> LogoPainter::tangramSquare(float s) {
    const float h = s * 0.5f, q = s * 0.25f, t = s * 0.75f;
    return {
        {{0, 0}, {s, 0}, {h, h}},          // large triangle
        {{0, 0}, {h, h}, {0, s}},          // large triangle
        {{s, h}, {s, s}, {h, s}},          // medium triangle
        {{h, h}, {t, q}, {t, t}},          // small triangle
        {{0, s}, {q, t}, {h, s}},          // small triangle
        {{h, h}, {t, t}, {h, s}, {q, t}},  // square
        {{t, q}, {s, 0}, {s, h}, {t, t}},  // parallelogram
    };
}

// Both logos write to the same warning, so if both fail the second message replaces the first.
std::vector<Sprite> LogoPainter::paintAll(const std::string& fontFile, std::string* warning) {
    std::vector<Sprite> out;
    out.push_back(paintLogo("logo_en", fontFile, "TANGRAM", 92, warning));
    out.push_back(
        paintLogo("logo_zh", fontFile, "\xE4\xB8\x83\xE5\xB7\xA7\xE6\x9D\xBF", 112, warning));
    return out;
}

}  // namespace assetgen
