#pragma once
// Renders a line of text to a coverage mask through SDL2_ttf.
#include <optional>
#include <string>

#include "Mask.h"

namespace assetgen {

class FontRenderer {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // Coverage of the UTF-8 text at the given pixel size, bold when asked; nothing when the
    // font cannot be opened or the text cannot be rendered (the reason goes to *error).
    static std::optional<Mask> render(const std::string& fontFile, const std::string& utf8,
                                      int pixelSize, bool bold, std::string* error);
};

}  // namespace assetgen
