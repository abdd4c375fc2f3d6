#pragma once
// A generated picture with what the game needs to place it.
#include <optional>
#include <string>

#include "Image.h"

namespace assetgen {

// Nine-slice insets in pixels: the corners keep their size, the middle stretches.
struct Border {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Sprite {
    std::string name;
    Image image;
    std::optional<Border> border;
    // White art meant to be coloured by the game.
    bool tintable = false;
    // The point that marks the sprite's position, as fractions of its size (the tutorial
    // hand's fingertip); centre when absent.
    std::optional<Vec2> pivot;
};

}  // namespace assetgen
