#pragma once
// The game in a desktop window: the boot scene, then the main scene, until the window closes.
#include <memory>
#include <optional>

#include "program/AppOptions.h"

namespace eng {
class SdlApp;
}

// The exit code, or nothing when no window could be opened (the caller falls back to the
// headless path).
std::optional<int> RunWindowGame(const AppOptions& options);

// Opens the game's window as the options ask, with the desktop stand-in for the phone's host
// plug-in (adverts, dialogs, vibration as a screen shake) and the interface font; nullptr when
// no window could be opened. The caller clears the font and the host after the window.
std::unique_ptr<eng::SdlApp> OpenGameWindow(const AppOptions& options);
