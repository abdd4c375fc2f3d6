#include "engine/platform/sdl/SdlHostSystem.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

bool SdlHostSystem::openUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warning(std::string("host: the system could not open the address: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlHostSystem::share(const std::string& /*title*/, const std::string& text, ShareDone done) {
    // The clipboard needs SDL's video part (a window); without one the copy fails, logged.
    bool copied = SDL_SetClipboardText(text.c_str()) == 0;
    if (!copied) Log::warning(std::string("host: nothing copied: ") + SDL_GetError());
    if (done) done(copied ? ShareResult::Copied : ShareResult::Failed);
}

}  // namespace eng
