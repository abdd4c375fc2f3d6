#pragma once
// A horizontal scroller that settles on fixed item positions. Positions are in 16.16 fixed
// point (pixels × 65536); each frame moves a quarter of the way to the aim, at most 650 pixels
// before the quarter.
#include <cstdint>

namespace VornikLib {

class RectMove {
public:
    static constexpr int32_t SELECT_MAX = 650;
    static constexpr int64_t kOne = 65536;

    void XMoveSet(int32_t num, int32_t num_max, int32_t step, bool isLoop);
    void XMoveInto() { x = x_aim; }
    void XMoveUpdate();
    // The release: the aim moves one item when the drag went past a seventh of an item or
    // ended with a quick step.
    void XMoveUp();
    void XMoveMove(int32_t delta);

    // Pixels of the position, rounded toward minus infinity.
    int32_t PositionPixels() const { return static_cast<int32_t>(x >> 16); }

    int64_t x = 0;
    int64_t x_aim = 0;
    int32_t x_v = 0;
    int32_t x_step = 0;
    int32_t x_num_max = 0;
    bool loop = false;
};

}  // namespace VornikLib
