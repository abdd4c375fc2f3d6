#pragma once
// White interface pieces the game tints: button and card grounds (nine-slice), a disc,
// soft glows and the level-complete band.
#include <vector>

#include "Sprite.h"

namespace assetgen {

class UiPainter {
public:
    static std::vector<Sprite> paintAll();
};

}  // namespace assetgen
