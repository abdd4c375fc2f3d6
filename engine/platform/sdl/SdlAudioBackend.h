#pragma once
// Sound through SDL_mixer: one reserved channel loops the music, the others mix one-shots.
// Long clips (a music track) are not decoded into memory: played as music they stream from
// their file (the mixer's music stream, not the reserved channel), and only a one-shot of one
// decodes it. Without an audio device it logs one line and behaves as the null backend.
#include <map>
#include <string>

#include "engine/audio/NullAudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 16;
    // Files larger than this stream when played as music.
    static constexpr long kStreamedBytes = 512 * 1024;

    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool hasDevice() const override { return open_; }
    bool loadClip(const std::string& name, const std::string& wavPath) override;
    bool hasClip(const std::string& name) const override;
    void playOneShot(const std::string& name, float volume) override;
    void stopOneShots() override;
    void playMusic(const std::string& name, float volume) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    MusicState musicState() const override;
    void setMute(bool mute) override;
    bool isMuted() const override;
    void stopAll() override;

private:
    struct Clip {
        Mix_Chunk* chunk = nullptr;   // decoded (short clips, or a long one played as a one-shot)
        Mix_Music* stream = nullptr;  // long clips
        std::string path;
    };
    // The decoded clip, decoded now if it streams; nullptr (logged) when there is none.
    Mix_Chunk* chunk(const std::string& name);
    void freeClip(Clip& clip);
    void applyMusicVolume();

    bool open_ = false;
    NullAudioBackend silent_;  // stands in when there is no device
    std::map<std::string, Clip> clips_;
    MusicState musicState_ = MusicState::Stopped;
    bool streaming_ = false;  // the music plays from a stream, not the reserved channel
    const Clip* musicClip_ = nullptr;
    float musicVolume_ = 1;
    bool muted_ = false;
};

}  // namespace eng
