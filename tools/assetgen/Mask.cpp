/*
 * Softens and moves coverage masks, as needed for drop shadows. Both operations leave the source
 * untouched and return a mask of the same size, with the box adjusted to match and cut off at the
 * canvas edges.
 */
#include "Mask.h"

#include <algorithm>

namespace assetgen {

namespace {

// Slides a window of 2 * radius + 1 samples along each line, adding the entering sample and
// dropping the leaving one, so the cost does not grow with the radius. With radius 1, a lone 1
// becomes three values of 1/3. Samples beyond the ends count as zero. The strides select rows or
// columns, and in and out must be different buffers because old samples are read again.
void boxPass(const std::vector<float>& in, std::vector<float>& out, int length, int stride,
             int count, int lineStride, int radius) {
    float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int line = 0; line < count; ++line) {
        size_t base = static_cast<size_t>(line) * lineStride;
        auto sample = [&](int i) {
            return (i < 0 || i >= length) ? 0.0f : in[base + static_cast<size_t>(i) * stride];
        };
        float sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += sample(i);
        for (int i = 0; i < length; ++i) {
            out[base + static_cast<size_t>(i) * stride] = sum * scale;
            sum += sample(i + radius + 1) - sample(i - radius);
        }
    }
}

}  // namespace

Mask Mask::blurred(int radius) const {
    Mask out(width, height);
    if (radius <= 0) return *this;
    std::vector<float> a = cover, b(cover.size());
    for (int pass = 0; pass < 3; ++pass) {
        // Rows go from a to b and columns back to a, so a holds the result after every pass.
        boxPass(a, b, width, 1, height, width, radius);
        boxPass(b, a, height, width, width, 1, radius);
    }
    out.cover = std::move(a);
    // Each pass spreads coverage by radius, so radius 4 widens the box by 12 on every side.
    out.x0 = std::max(0, x0 - 3 * radius);
    out.y0 = std::max(0, y0 - 3 * radius);
    out.x1 = std::min(width, x1 + 3 * radius);
    out.y1 = std::min(height, y1 + 3 * radius);
    return out;
}

Mask Mask::shifted(int dx, int dy) const {
    Mask out(width, height);
    for (int y = y0; y < y1; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= height) continue;
        for (int x = x0; x < x1; ++x) {
            int tx = x + dx;
            if (tx >= 0 && tx < width) out.at(tx, ty) = at(x, y);
        }
    }
    // Clamping both ends makes the box empty when the shape moves fully off the canvas.
    out.x0 = std::clamp(x0 + dx, 0, width);
    out.x1 = std::clamp(x1 + dx, 0, width);
    out.y0 = std::clamp(y0 + dy, 0, height);
    out.y1 = std::clamp(y1 + dy, 0, height);
    return out;
}

}  // namespace assetgen
