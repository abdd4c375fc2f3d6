#pragma once
// The game in a desktop window: the boot scene, then the main scene, until the window closes.
#include <optional>

#include "app/AppOptions.h"

namespace eng {
class SdlApp;
}

// The exit code, or nothing when no window could be opened (the caller falls back to the
// headless path).
std::optional<int> RunWindowGame(const AppOptions& options);

// The desktop stand-in for the phone's host plug-in (adverts, dialogs, vibration as a screen
// shake), with its settings from the data folder.
void InstallDesktopHost(eng::SdlApp& app);
