#pragma once
// The device screen the game runs on, in pixels. The platform sets it; tests choose it.

namespace eng {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void set(int width, int height, float dpi = 160);
};

}  // namespace eng
