#pragma once
// `tangram --play MODE PACK PUZZLE`: one puzzle to play with the mouse in the window, or with
// --autoplay solved through the touch path (in the window, or headless with --headless or
// --screenshot, which saves the frame after the completion walk).
#include "program/AppOptions.h"

int RunPlayMode(const AppOptions& options);
