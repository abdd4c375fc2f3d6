/*
 * Keeps one process-wide screen size and density, replaced together by set(); until then it reads
 * 750 by 1334 at 160.
 */
#include "engine/core/Screen.h"

namespace eng {

namespace {
struct ScreenState {
    int width = 750;
    int height = 1334;
    float dpi = 160;
};
ScreenState& state() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
float Screen::dpi() { return state().dpi; }
void Screen::set(int width, int height, float dpi) {
    // Sizes stay at least 1: set(0, -5) stores 1 by 1.
    state().width = width > 0 ? width : 1;
    state().height = height > 0 ? height : 1;
    state().dpi = dpi > 0 ? dpi : 160;
}

}  // namespace eng
