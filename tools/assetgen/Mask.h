#pragma once
// A coverage map (0..1 per pixel) with the box that holds every non-zero value.
#include <cstddef>
#include <vector>

namespace assetgen {

struct Mask {
    int width = 0, height = 0;
    std::vector<float> cover;
    // Half-open bounds of the covered pixels; empty when x0 >= x1.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), cover(static_cast<size_t>(w) * h, 0.0f) {}
    float at(int x, int y) const { return cover[static_cast<size_t>(y) * width + x]; }
    float& at(int x, int y) { return cover[static_cast<size_t>(y) * width + x]; }
    bool empty() const { return x0 >= x1 || y0 >= y1; }

    // Box blur applied three times (close to a Gaussian of the given radius).
    Mask blurred(int radius) const;
    // Moves the coverage by whole pixels (for drop shadows).
    Mask shifted(int dx, int dy) const;
};

}  // namespace assetgen
