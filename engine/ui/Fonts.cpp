/*
 * Holds one process-wide table of rasterisers by font name; setRasterizer fills or clears entries,
 * and rasterizer returns a ready one, trying the empty name second.
 */
#include "engine/ui/Fonts.h"

#include <map>

namespace eng::ui {

namespace {
std::map<std::string, std::shared_ptr<TextRasterizer>>& fonts() {
    // A function-local static is built on first use, so registration also works during static
    // initialisation.
    static std::map<std::string, std::shared_ptr<TextRasterizer>> f;
    return f;
}

TextRasterizer* usable(const std::string& font) {
    auto it = fonts().find(font);
    return it != fonts().end() && it->second && it->second->ready() ? it->second.get() : nullptr;
}
}  // namespace

void Fonts::setRasterizer(std::shared_ptr<TextRasterizer> rasterizer, const std::string& font) {
    if (rasterizer)
        fonts()[font] = std::move(rasterizer);
    else
        fonts().erase(font);
}

TextRasterizer* Fonts::rasterizer(const std::string& font) {
    if (TextRasterizer* r = usable(font)) return r;
    return font.empty() ? nullptr : usable("");
}

}  // namespace eng::ui
