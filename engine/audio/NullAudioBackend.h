#pragma once
// An audio backend without a device: it keeps the state a real one would (clips, music
// state, mute) and records what was asked to play, for tests and machines without sound.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

class NullAudioBackend : public AudioBackend {
public:
    struct PlayedSound {
        std::string name;
        float volume;
        bool operator==(const PlayedSound&) const = default;
    };

    bool hasDevice() const override { return false; }
    // Remembers the path without reading it, so tests need no sound files.
    bool loadClip(const std::string& name, const std::string& wavPath) override;
    bool hasClip(const std::string& name) const override;
    void playOneShot(const std::string& name, float volume) override;
    void stopOneShots() override {}
    void playMusic(const std::string& name, float volume) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    MusicState musicState() const override { return musicState_; }
    void setMute(bool mute) override { muted_ = mute; }
    bool isMuted() const override { return muted_; }
    void stopAll() override;

    // One-shots played, in order, including those played while muted.
    const std::vector<PlayedSound>& played() const { return played_; }
    void clearPlayed() { played_.clear(); }
    const std::string& musicName() const { return musicName_; }
    float musicVolume() const { return musicVolume_; }

private:
    std::map<std::string, std::string> clips_;
    std::vector<PlayedSound> played_;
    std::string musicName_;
    float musicVolume_ = 1;
    MusicState musicState_ = MusicState::Stopped;
    bool muted_ = false;
};

}  // namespace eng
