#include <gtest/gtest.h>

#include "app/GameFacade.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "services/GameLink.h"
#include "storage/AudioManager.h"
#include "support/Sim.h"

using testing_support::Sim;

namespace {

// The service library pauses and resumes the game's music (around adverts, the splash, the
// app going to the background) only through the calls the root registers.
TEST(ServiceLinkTest, MusicCallsReachTheRootAndKeepTheMuteSetting) {
    struct Case {
        const char* name;
        bool muted;
        bool pauseFirst;  // the service library paused the music before the call under test
        void (*call)();
        eng::MusicState music;
    };
    const Case cases[] = {
        {"pause while playing", false, false, VornikLib::GameLink::PauseMusic,
         eng::MusicState::Paused},
        {"resume after a pause", false, true, VornikLib::GameLink::ResumeMusic,
         eng::MusicState::Playing},
        {"resume while muted stays silent", true, true, VornikLib::GameLink::ResumeMusic,
         eng::MusicState::Paused},
        {"pause while muted", true, false, VornikLib::GameLink::PauseMusic,
         eng::MusicState::Paused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto backend = std::make_shared<eng::NullAudioBackend>();
        Sim sim;
        eng::Audio::setBackend(backend);
        GameFacade& root = *sim.facade();
        root.audioManager()->PlayBgSound("bgm1");
        root.SetMute(c.muted);
        if (c.pauseFirst) VornikLib::GameLink::PauseMusic();
        c.call();
        EXPECT_EQ(backend->musicState(), c.music);
        EXPECT_EQ(root.isMute(), c.muted);
    }
}

}  // namespace
