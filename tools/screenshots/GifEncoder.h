#pragma once
// Writes frames of the game as one looping animated GIF through giflib: one palette for the
// whole animation (median cut over every frame, so a colour keeps its index from frame to
// frame), and after the first frame only the rectangle that changed.
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace screens {

// All frames must have the first frame's size. False, with the reason, when they do not or the
// file cannot be written.
bool WriteAnimatedGif(const std::vector<eng::Image>& frames, int delayCentiseconds,
                      const std::string& path, std::string& error);

}  // namespace screens
