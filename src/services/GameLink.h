#pragma once
// Everything the service library asks of the game it serves. The library is built without the
// game, so these calls are the only way back: the game registers them when its root wakes
// (app/ServiceLink.cpp). Until it does (the launch and splash scenes, a run without the game's
// root) each call does nothing, as it would with no game to call.
#include <functional>

namespace VornikLib::GameLink {

struct Calls {
    // Pauses the game's background music; the player's mute setting is not touched.
    std::function<void()> pauseMusic;
    // Resumes the background music unless the player has muted the game.
    std::function<void()> resumeMusic;
};

// The game's calls, replacing any registered before; a call left empty does nothing.
void Register(Calls calls);

void PauseMusic();
void ResumeMusic();

}  // namespace VornikLib::GameLink
