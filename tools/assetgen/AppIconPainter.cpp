#include "AppIconPainter.h"

#include "LogoPainter.h"

namespace assetgen {

namespace {
const Color kCream = Color::rgb(0xF6EBDD);
const Color kCreamLight = Color::rgb(0xFFF8EE);
}  // namespace

Sprite AppIconPainter::paint(const char* name, int size, bool maskable) {
    Sprite s;
    s.name = name;
    s.image = Image(size, size);
    const float n = static_cast<float>(size);
    const Vec2 centre{n * 0.5f, n * 0.5f};
    Paint cream = Image::radial(centre - Vec2{0, n * 0.2f}, n * 0.8f, kCreamLight, kCream);
    if (maskable) {
        s.image.paintAll(cream);
    } else {
        s.image.fill(Path().roundRect(n * 0.04f, n * 0.04f, n * 0.92f, n * 0.92f, n * 0.2f), cream);
    }
    // The turned square's corners reach 0.72 × its side from the centre: 0.5 × the side
    // fits a maskable icon's safe circle (radius 0.4 × the icon) with room to spare.
    const float side = n * (maskable ? 0.5f : 0.6f);
    LogoPainter::drawEmblem(s.image, centre, side, -0.16f);
    return s;
}

std::vector<Sprite> AppIconPainter::paintAll() {
    return {paint("icon-192", 192, false), paint("icon-512", 512, false),
            paint("icon-maskable-512", 512, true)};
}

}  // namespace assetgen
