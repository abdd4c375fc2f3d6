#include "engine/ui/Fonts.h"

namespace eng::ui {

namespace {
std::shared_ptr<TextRasterizer>& current() {
    static std::shared_ptr<TextRasterizer> r;
    return r;
}
}  // namespace

void Fonts::setRasterizer(std::shared_ptr<TextRasterizer> rasterizer) {
    current() = std::move(rasterizer);
}

TextRasterizer* Fonts::rasterizer() {
    auto& r = current();
    return r && r->ready() ? r.get() : nullptr;
}

}  // namespace eng::ui
