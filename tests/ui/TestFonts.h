#pragma once
// The shipped font, set once as the interface's rasteriser for every test that draws text.
#include <memory>

#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/ui/Fonts.h"

namespace uitest {

inline std::shared_ptr<eng::SdlTextRasterizer> useTestFont() {
    static auto font = std::make_shared<eng::SdlTextRasterizer>();
    eng::ui::Fonts::setRasterizer(font);
    return font;
}

}  // namespace uitest
