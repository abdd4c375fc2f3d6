#pragma once
// The text rasteriser every interface text uses; the platform sets it at start-up. Without
// one, texts take no room and draw nothing.
#include <memory>

#include "engine/render/TextRasterizer.h"

namespace eng::ui {

class Fonts {
public:
    static void setRasterizer(std::shared_ptr<TextRasterizer> rasterizer);
    // nullptr when none is set or the one set has no font.
    static TextRasterizer* rasterizer();
};

}  // namespace eng::ui
