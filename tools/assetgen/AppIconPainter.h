#pragma once
// The application icons of the installable web app (and any launcher): the tangram emblem on
// the game's cream, as a rounded tile at 192 and 512 pixels, and a maskable 512 whose cream
// fills the square and whose emblem keeps inside the central safe circle (80 % of the side),
// so a launcher may cut it to any shape.
#include <vector>

#include "Sprite.h"

namespace assetgen {

class AppIconPainter {
public:
    // icon-192, icon-512 and icon-maskable-512.
    static std::vector<Sprite> paintAll();
    static Sprite paint(const char* name, int size, bool maskable);
};

}  // namespace assetgen
