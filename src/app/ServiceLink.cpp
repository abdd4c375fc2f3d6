/*
 * Registers callbacks that pause and resume the music. Each looks up the root when called, does
 * nothing without it, and resuming is skipped while the root reports mute.
 */
#include "app/ServiceLink.h"

#include "app/GameFacade.h"
#include "services/GameLink.h"
#include "storage/AudioManager.h"

void RegisterServiceLink() {
    VornikLib::GameLink::Register({
        .pauseMusic =
            [] {
                GameFacade* root = GameFacade::Instance();
                if (root && root->audioManager()) root->audioManager()->Pause();
            },
        .resumeMusic =
            [] {
                GameFacade* root = GameFacade::Instance();
                if (root && !root->isMute() && root->audioManager()) root->audioManager()->Resume();
            },
    });
}
