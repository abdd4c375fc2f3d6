#pragma once
// The title wordmarks: a tangram square of the seven pieces beside the game's name.
#include <string>
#include <vector>

#include "Sprite.h"

namespace assetgen {

class LogoPainter {
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 220;

    // logo_en and logo_zh. Without the font the pieces are drawn alone and *warning says why.
    static std::vector<Sprite> paintAll(const std::string& fontFile, std::string* warning);
    // The seven pieces of a tangram square with its top-left corner at the origin.
    static std::vector<std::vector<Vec2>> tangramSquare(float side);
    // The seven pieces, a little apart and turned by `tilt` radians, with a soft shadow: the
    // emblem of the logos and the application icons.
    static void drawEmblem(Image& img, Vec2 centre, float side, float tilt);
};

}  // namespace assetgen
