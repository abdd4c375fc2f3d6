/*
 * Draws the white and grey interface pieces and returns them as tintable sprites. Flat shapes are
 * filled through Path, while the two light effects are computed pixel by pixel from a falloff
 * formula. paintAll fixes the sizes and picks nine-slice borders that must stay at least as wide
 * as the corners or tails drawn by the helpers.
 */
#include "UiPainter.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

Sprite tinted(const char* name, Image image, std::optional<Border> border = std::nullopt) {
    Sprite s;
    s.name = name;
    s.image = std::move(image);
    s.border = border;
    s.tintable = true;
    return s;
}

Image roundedGround(int size, float radius) {
    Image img(size, size);
    float side = static_cast<float>(size);
    img.fill(Path().roundRect(0, 0, side, side, radius), palette::kWhite);
    return img;
}

Image disc(int size) {
    Image img(size, size);
    float half = static_cast<float>(size) * 0.5f;
    // The radius stops one pixel short of the edge so the smoothed rim is not cut off: at size 128
    // it is 63 around 64.
    img.fill(Path().circle({half, half}, half - 1), palette::kWhite);
    return img;
}

// White light falling off smoothly to nothing at the rim.
Image glow(int size) {
    Image img(size, size);
    float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Vec2 d{static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half};
            float t = std::clamp(1.0f - d.length() / half, 0.0f, 1.0f);
            // Smoothstep times t, which dims the outer part further: halfway out, t is 0.5 and a
            // is 0.25. Beyond the rim t is clamped to 0, so the corners stay empty.
            float a = t * t * (3 - 2 * t) * t;
            img.setPixel(x, y, {a, a, a, a});
        }
    }
    return img;
}

// A slanted streak of light that sweeps across the title band.
Image specular(int width, int height) {
    Image img(width, height);
    const float slope = 0.2f;  // the streak leans to the right
    float cx = static_cast<float>(width) * 0.5f, cy = static_cast<float>(height) * 0.5f;
    // Takes off the sideways shift at the top and bottom plus a small margin, so the leaning
    // streak fits the picture: 64 - 25.6 - 2 = 36.4 for 128 by 256.
    float halfWidth = static_cast<float>(width) * 0.5f - slope * cy - 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float px = static_cast<float>(x) + 0.5f - cx, py = static_cast<float>(y) + 0.5f - cy;
            float across = std::fabs(px + py * slope) / halfWidth;
            float along = std::fabs(py) / cy;
            // The Gaussian alone would still be about 0.11 at the streak's edge; the linear factor
            // brings it to zero there.
            float a = std::exp(-across * across * 2.2f) * std::clamp(1.0f - across, 0.0f, 1.0f);
            // Full strength up to two thirds of the way from the middle, then a linear fade to the
            // top and bottom ends.
            a *= std::clamp((1.0f - along) * 3.0f, 0.0f, 1.0f) * 0.85f;
            img.setPixel(x, y, {a, a, a, a});
        }
    }
    return img;
}

// A band with folded swallow-tail ends; the folds are grey so tinting keeps them darker.
Image ribbon(int width, int height) {
    Image img(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float tail = 112, inset = 60, drop = 24, notch = 34;
    const float bandTop = 14, bandBottom = h - drop - 14;
    const float tailTop = bandTop + drop + 12, tailBottom = bandBottom + drop;
    Color tailGrey = Color::rgb(0xD9D9D9), foldGrey = Color::rgb(0xA6A6A6);
    for (int side = 0; side < 2; ++side) {
        // Mirrors x for the right-hand side, so both ends share one set of coordinates: 112
        // becomes 528 at width 640.
        auto X = [&](float x) { return side == 0 ? x : w - x; };
        float mid = (tailTop + tailBottom) * 0.5f;
        img.fill(Path().roundPolygon({{X(2), tailTop},
                                      {X(tail), tailTop},
                                      {X(tail), tailBottom},
                                      {X(2), tailBottom},
                                      {X(notch), mid}},
                                     3),
                 tailGrey);
        // The fold joins the band's lower edge to the tail behind it, starting one pixel higher so
        // no gap shows once the band is drawn over it.
        img.fill(
            Path().polygon(
                {{X(inset), bandBottom - 1}, {X(tail), bandBottom - 1}, {X(tail), tailBottom}}),
            foldGrey);
    }
    img.fill(Path().roundRect(inset, bandTop, w - 2 * inset, bandBottom - bandTop, 6),
             Image::linear({0, bandTop}, palette::kWhite, {0, bandBottom}, Color::rgb(0xF0F0F0)));
    return img;
}

}  // namespace

std::vector<Sprite> UiPainter::paintAll() {
    std::vector<Sprite> out;
    out.push_back(tinted("button_bg", roundedGround(96, 28), Border{32, 32, 32, 32}));
    out.push_back(tinted("panel_bg", roundedGround(128, 40), Border{48, 48, 48, 48}));
    out.push_back(tinted("circle", disc(128)));
    out.push_back(tinted("shine", glow(256)));
    out.push_back(tinted("specular", specular(128, 256)));
    // The 120 pixel sides contain the 112 pixel tails and their folds, so only the plain band
    // stretches.
    out.push_back(tinted("ribbon", ribbon(640, 160), Border{120, 0, 120, 0}));
    return out;
}

}  // namespace assetgen
