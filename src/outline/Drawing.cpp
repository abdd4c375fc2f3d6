#include "outline/Drawing.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/ImmediateDraw.h"

namespace {

// A soft line is a three-texel strip (transparent, opaque, transparent) stretched across the
// line's thickness and filtered. The immediate pass draws flat quads, so the strip is drawn as
// three bands carrying the filtered profile's mean alpha: a triangle peaking mid-line, whose
// thirds average 1/8, 3/4 and 1/8.
struct Band {
    float from, to, alpha;
};
constexpr Band kHardBands[] = {{0, 1, 1}};
constexpr Band kSoftBands[] = {
    {0, 1 / 3.0f, 0.125f}, {1 / 3.0f, 2 / 3.0f, 0.75f}, {2 / 3.0f, 1, 0.125f}};

}  // namespace

void Drawing::DrawLine(eng::Vec2 pointA, eng::Vec2 pointB, eng::Color color, float width,
                       bool antiAlias, float blurry) {
    float dx = pointB.x - pointA.x;
    float dy = pointB.y - pointA.y;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len < 0.001f) return;
    if (antiAlias) width *= blurry;
    float wdx = width * dy / len;
    float wdy = width * dx / len;

    // The unit square (u along the line, v across it) mapped onto the line's quad, then from
    // GUI pixels (y down) to the pass's screen pixels (y up).
    float screenHeight = static_cast<float>(eng::Screen::height());
    auto map = [&](float u, float v) {
        float x = dx * u - wdx * v + pointA.x + 0.5f * wdx;
        float y = dy * u + wdy * v + pointA.y - 0.5f * wdy;
        return eng::Vec2{x, screenHeight - y};
    };
    auto draw = [&](const auto& bands) {
        for (const Band& b : bands)
            eng::ImmediateDraw::quad(map(0, b.from), map(1, b.from), map(1, b.to), map(0, b.to),
                                     color.withAlpha(color.a * b.alpha));
    };
    if (antiAlias)
        draw(kSoftBands);
    else
        draw(kHardBands);
}
