#pragma once
// The screen background: warm paper tones with a few large, faint tangram pieces.
#include "Sprite.h"

namespace assetgen {

class BackgroundPainter {
public:
    static constexpr int kWidth = 750;
    static constexpr int kHeight = 1334;
    static Sprite paint();
};

}  // namespace assetgen
