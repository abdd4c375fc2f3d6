/*
 * Holds a position and an aim: a drag shifts the position, the release picks the aim, and each
 * update closes part of the gap. Later items lie at more negative values, item 2 at -2 steps.
 */
#include "widgets/RectMove.h"

#include <algorithm>

namespace VornikLib {

void RectMove::XMoveSet(int32_t num, int32_t num_max, int32_t step, bool isLoop) {
    x_step = step;
    x_num_max = num_max;
    loop = isLoop;
    int64_t aim = static_cast<int64_t>(num) * step;
    aim = std::min(aim, static_cast<int64_t>(num_max) * step);
    x_aim = aim * kOne;
    // Half an item short of the aim, so updates slide it in unless XMoveInto follows.
    x = x_aim - static_cast<int64_t>(step) * kOne / 2;
}

void RectMove::XMoveUpdate() {
    // A gap of 1220 pixels is cut to 650, which moves the position by 162.5.
    int64_t d = std::clamp(x_aim - x, -SELECT_MAX * kOne, SELECT_MAX * kOne);
    x += d >> 2;
}

void RectMove::XMoveMove(int32_t delta) {
    x -= static_cast<int64_t>(delta) * kOne;
    x_v = delta;
}

void RectMove::XMoveUp() {
    // For a step of 1220 the threshold is 174 pixels.
    int64_t b = static_cast<int64_t>(x_step / 7) * kOne;
    int64_t step = static_cast<int64_t>(x_step) * kOne;
    if (x - x_aim > b || x_v < -10)
        x_aim += step;
    else if (x - x_aim < -b || x_v > 10)
        x_aim -= step;
    if (!loop) {
        // Three items of 1220 keep the aim within -2440 and 0.
        int64_t lowest = -static_cast<int64_t>(std::max(x_num_max - 1, 0)) * step;
        x_aim = std::clamp(x_aim, std::min(lowest, int64_t{0}), int64_t{0});
    }
    x_v = 0;
}

}  // namespace VornikLib
