#pragma once
// Sound through SDL_mixer: one reserved channel loops the music, the others mix one-shots.
// Without an audio device it logs one line and behaves as the null backend.
#include <map>
#include <string>

#include "engine/audio/NullAudioBackend.h"

struct Mix_Chunk;

namespace eng {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 16;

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
    Mix_Chunk* clip(const std::string& name) const;

    bool open_ = false;
    NullAudioBackend silent_;  // stands in when there is no device
    std::map<std::string, Mix_Chunk*> clips_;
    MusicState musicState_ = MusicState::Stopped;
    bool muted_ = false;
};

}  // namespace eng
