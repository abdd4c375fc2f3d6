#pragma once
// Anti-aliased coverage of a path: 16 sub-scanlines per pixel row, each with exact
// fractional coverage along x, under the non-zero winding rule.
#include "Mask.h"
#include "Path.h"

namespace assetgen {

class Rasterizer {
public:
    static constexpr int kSubScanlines = 16;
    static Mask coverage(const Path& path, int width, int height);
};

}  // namespace assetgen
