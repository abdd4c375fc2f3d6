#pragma once
// The game in a desktop window: the boot scene, then the main scene, until the window closes.
#include <optional>

#include "app/AppOptions.h"

// The exit code, or nothing when no window could be opened (the caller falls back to the
// headless path).
std::optional<int> RunWindowGame(const AppOptions& options);
