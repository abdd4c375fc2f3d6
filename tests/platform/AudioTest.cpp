/*
 * Checks that the silent backend and the SDL one answer the same calls with the same music states,
 * and that the SDL one drives SDL_mixer as expected. A shared sequence of play, pause, resume and
 * stop runs against both, with the SDL backend tried without a device, with music on a mixer
 * channel and with music streamed from a file. The SDL tests choose the driver through an
 * environment variable, which has to be set before the backend is constructed. They write their
 * own WAV files and then ask SDL_mixer directly what is playing, how loud and whether it is
 * paused.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "TempDir.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlAudioBackend.h"

namespace eng {
namespace {

// A short mono 16-bit WAV of a square wave.
void writeWav(const std::string& path, int samples = 22050) {
    // Both helpers take the value by copy so that its bytes can be written straight out. The bytes
    // go in the machine's own order, which matches WAV's little-endian fields on a little-endian
    // host.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    uint32_t dataBytes = static_cast<uint32_t>(samples) * 2;
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. The default 22050 samples give 44100 data bytes, so 44136 is
    // written here.
    u32(o, 36 + dataBytes);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);  // PCM
    u16(o, 1);  // mono
    u32(o, 22050);
    u32(o, 22050 * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, dataBytes);
    // The sign flips every 50 samples, so one wave takes 100 samples, about 220 Hz at this rate.
    for (int i = 0; i < samples; ++i) u16(o, (i / 50) % 2 ? 8000 : static_cast<uint16_t>(-8000));
}

enum class Op { Play, Pause, Resume, Stop, StopAll };

// The music's state after each call, the same for every backend.
void checkMusicStates(AudioBackend& audio) {
    // The caller must have loaded "bgm1" and have no music running, since the first two steps
    // expect pause and resume to do nothing when stopped. Later steps repeat a resume while
    // playing and a pause while paused, which must change nothing. The last step stops everything,
    // so callers get the backend back stopped.
    struct Step {
        Op op;
        MusicState expected;
    } steps[] = {
        {Op::Pause, MusicState::Stopped},  {Op::Resume, MusicState::Stopped},
        {Op::Play, MusicState::Playing},   {Op::Resume, MusicState::Playing},
        {Op::Pause, MusicState::Paused},   {Op::Pause, MusicState::Paused},
        {Op::Resume, MusicState::Playing}, {Op::Stop, MusicState::Stopped},
        {Op::Play, MusicState::Playing},   {Op::StopAll, MusicState::Stopped},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        switch (s.op) {
            case Op::Play:
                audio.playMusic("bgm1", 0.5f);
                break;
            case Op::Pause:
                audio.pauseMusic();
                break;
            case Op::Resume:
                audio.resumeMusic();
                break;
            case Op::Stop:
                audio.stopMusic();
                break;
            case Op::StopAll:
                audio.stopAll();
                break;
        }
        EXPECT_EQ(audio.musicState(), s.expected);
    }
}

TEST(NullAudio, RecordsWhatPlaysAndKeepsMusicState) {
    NullAudioBackend audio;
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_TRUE(audio.loadClip("bgm1", "Sounds/bgm1.wav"));
    EXPECT_TRUE(audio.loadClip("Button", "Sounds/Button.wav"));
    checkMusicStates(audio);

    audio.playOneShot("Button", 0.8f);
    audio.playOneShot("Button", 3.0f);  // clamped
    audio.setMute(true);
    EXPECT_TRUE(audio.isMuted());
    audio.playOneShot("Button", 1.0f);
    using P = NullAudioBackend::PlayedSound;
    // The music played by the shared steps is absent: this list holds one-shots only. The third
    // entry was played while muted and still appears at its own volume, so muting does not alter
    // the record.
    EXPECT_EQ(audio.played(),
              (std::vector<P>{{"Button", 0.8f}, {"Button", 1.0f}, {"Button", 1.0f}}));

    LogCapture log;
    audio.playOneShot("missing", 1);
    audio.playMusic("missing", 1);
    EXPECT_EQ(log.count("no clip named \"missing\""), 2);
    EXPECT_EQ(audio.played().size(), 3u);
    // The shared steps left the music stopped, and a request for an unknown clip must not change
    // that.
    EXPECT_EQ(audio.musicState(), MusicState::Stopped);
}

class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // The value is copied because a later setenv may invalidate the pointer from getenv. The
        // flag beside it tells an unset variable from an empty one, so that TearDown can restore
        // either case.
        saved_ = old ? old : "";
        hadValue_ = old != nullptr;
    }
    void TearDown() override {
        if (hadValue_)
            setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::string saved_;
    bool hadValue_ = false;
};

TEST_F(SdlAudio, WithoutADeviceLogsOneLineAndActsAsTheNullBackend) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Capturing starts before the backend is constructed, so a line logged by the constructor
    // counts towards the single line expected below.
    LogCapture log;
    SdlAudioBackend audio;
    EXPECT_FALSE(audio.hasDevice());
    // Without a device the clip is accepted by name although its path does not exist, so later
    // calls by that name log nothing.
    EXPECT_TRUE(audio.loadClip("bgm1", "/nowhere/bgm1.wav"));
    EXPECT_TRUE(audio.hasClip("bgm1"));
    checkMusicStates(audio);
    audio.playOneShot("bgm1", 1);
    audio.setMute(true);
    EXPECT_TRUE(audio.isMuted());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("no sound device"));
}

TEST_F(SdlAudio, DummyDevicePlaysOnMixerChannels) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platformtest::TempDir dir;
    writeWav(dir.file("tone.wav"));
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.hasDevice());
    ASSERT_TRUE(audio.loadClip("bgm1", dir.file("tone.wav")));
    ASSERT_TRUE(audio.loadClip("Button", dir.file("tone.wav")));
    checkMusicStates(audio);

    audio.playMusic("bgm1", 0.5f);
    EXPECT_EQ(Mix_Playing(0), 1);
    // A volume of -1 only queries. The requested 0.5 must arrive as half of the mixer's maximum,
    // 64 of 128.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    audio.pauseMusic();
    EXPECT_EQ(Mix_Paused(0), 1);
    audio.resumeMusic();
    EXPECT_EQ(Mix_Paused(0), 0);

    audio.playOneShot("Button", 1);
    audio.playOneShot("Button", 1);
    EXPECT_EQ(Mix_Playing(-1), 3);  // the music and two sounds mixed together
    audio.stopOneShots();
    EXPECT_EQ(Mix_Playing(-1), 1);  // the music goes on

    // More sounds than channels: the oldest give way, the music keeps its channel.
    for (int i = 0; i < SdlAudioBackend::kChannels + 4; ++i) audio.playOneShot("Button", 1);
    // Channel 0 is held by the music, which leaves kChannels - 1 for sounds. Of the kChannels + 4
    // requests, five sounds therefore have to be replaced, and the total stays at kChannels.
    EXPECT_EQ(Mix_Playing(-1), SdlAudioBackend::kChannels);
    EXPECT_EQ(Mix_Playing(0), 1);

    audio.setMute(true);
    // Muting turns the master volume down instead of stopping anything, so the music keeps its
    // position and is heard again on unmuting.
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    EXPECT_EQ(Mix_Playing(0), 1);
    audio.setMute(false);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
    audio.stopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// A long track is not decoded: played as music it streams from its file, with the same states,
// volume and mute as the music channel; played once it is decoded then.
TEST_F(SdlAudio, ALongTrackStreamsAsMusic) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platformtest::TempDir dir;
    writeWav(dir.file("long.wav"), 22050 * 15);  // 15 s, 660 KB
    writeWav(dir.file("short.wav"));
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.hasDevice());
    ASSERT_TRUE(audio.loadClip("bgm1", dir.file("long.wav")));
    ASSERT_TRUE(audio.loadClip("Button", dir.file("short.wav")));
    checkMusicStates(audio);

    audio.playMusic("bgm1", 0.5f);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(0), 0) << "the reserved channel is free";
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio.pauseMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio.resumeMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    audio.setMute(true);
    // The mixer's master volume does not reach streamed music, so muting has to zero the music
    // volume itself and unmuting has to bring back the 0.5 asked for earlier.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    audio.setMute(false);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio.playOneShot("Button", 1);
    // Channel counts leave out the stream, so only the button sound is counted here.
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.stopOneShots();
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the music goes on";

    // The short music plays on its channel again; the stream stops.
    ASSERT_TRUE(audio.loadClip("bgm2", dir.file("short.wav")));
    audio.playMusic("bgm2", 1);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_Playing(0), 1);
    audio.playOneShot("bgm1", 1);  // decoded now
    // One channel carries "bgm2" as music, the other the long track as a one-shot.
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.stopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(audio.musicState(), MusicState::Stopped);
}

TEST_F(SdlAudio, BadClipsAreLoggedWithTheirPath) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platformtest::TempDir dir;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // clip is loaded.
    std::ofstream(dir.file("junk.wav")) << "not a sound";
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.hasDevice());
    {
        // A long file that is not a sound is refused as a short one is.
        std::ofstream big(dir.file("junk-long.wav"), std::ios::binary);
        // The size lies just above the streaming threshold, so the file cannot be refused merely
        // by decoding it as a short clip.
        big << std::string(SdlAudioBackend::kStreamedBytes + 100, 'x');
    }
    for (const std::string& path :
         {dir.file("missing.wav"), dir.file("junk.wav"), dir.file("junk-long.wav")}) {
        SCOPED_TRACE(path);
        // A fresh capture for each path keeps one file's message from satisfying the check for
        // another.
        LogCapture log;
        EXPECT_FALSE(audio.loadClip("x", path));
        EXPECT_TRUE(log.contains(path));
    }
    EXPECT_FALSE(audio.hasClip("x"));
    LogCapture log;
    audio.playOneShot("x", 1);
    EXPECT_TRUE(log.contains("no clip named \"x\""));
}

TEST_F(SdlAudio, ReloadingThePlayingMusicStopsIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platformtest::TempDir dir;
    writeWav(dir.file("a.wav"));
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.hasDevice());
    ASSERT_TRUE(audio.loadClip("bgm1", dir.file("a.wav")));
    audio.playMusic("bgm1", 1);
    // Loading again under the same name replaces the clip that channel 0 is playing. The backend
    // must both report the music as stopped and free the channel, and it starts again only on the
    // next playMusic.
    ASSERT_TRUE(audio.loadClip("bgm1", dir.file("a.wav")));
    EXPECT_EQ(audio.musicState(), MusicState::Stopped);
    EXPECT_EQ(Mix_Playing(0), 0);
    audio.playMusic("bgm1", 1);
    EXPECT_EQ(Mix_Playing(0), 1);
}

}  // namespace
}  // namespace eng
