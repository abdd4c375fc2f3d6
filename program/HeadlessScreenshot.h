#pragma once
// The game with no window for a number of frames, then its frame saved as a PNG.
#include "program/AppOptions.h"

int RunHeadlessScreenshot(const AppOptions& options);
