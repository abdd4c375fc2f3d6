#pragma once
// The text rasterisers interface texts use, by font name; the platform sets them at start-up.
// A text whose font has no rasteriser of its own uses the default one (the empty name).
// Without any, texts take no room and draw nothing.
#include <memory>
#include <string>

#include "engine/render/TextRasterizer.h"

namespace eng::ui {

class Fonts {
public:
    static void setRasterizer(std::shared_ptr<TextRasterizer> rasterizer,
                              const std::string& font = "");
    // nullptr when neither the font nor the default has a rasteriser with a usable font.
    static TextRasterizer* rasterizer(const std::string& font = "");
};

}  // namespace eng::ui
