#pragma once
// The interface icons: each drawn once in its own colours (dark brown controls, orange
// emphasis) and once in white for buttons on a coloured ground and for tinting.
#include <string>
#include <vector>

#include "Sprite.h"

namespace assetgen {

// The two colours an icon is painted with; details are cut out, so one colour reads too.
struct Ink {
    Color main;
    Color accent;
};

class IconPainter {
public:
    static constexpr int kIconSize = 128;
    static constexpr int kHandSize = 160;

    static std::vector<Sprite> paintAll();
    // The icon names, without the white variants.
    static std::vector<std::string> names();
    // One icon in the given colours; an empty image for an unknown name.
    static Image paint(const std::string& name, const Ink& ink);
};

}  // namespace assetgen
