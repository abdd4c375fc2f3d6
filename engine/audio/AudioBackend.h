#pragma once
// Sound output: short clips played once, and one looping music track. Clips are loaded once
// under a name and then played by that name. Volumes run 0..1. Failures are logged; nothing
// throws, and a missing clip plays nothing.
#include <string>

namespace eng {

enum class MusicState { Stopped, Playing, Paused };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // True when sound really reaches a device.
    virtual bool hasDevice() const = 0;

    // Loads (or reloads) the WAV file at path under name. False on failure (logged).
    virtual bool loadClip(const std::string& name, const std::string& wavPath) = 0;
    virtual bool hasClip(const std::string& name) const = 0;

    // Plays the clip once, mixed over whatever else is playing.
    virtual void playOneShot(const std::string& name, float volume) = 0;
    // Stops every one-shot still playing; the music goes on.
    virtual void stopOneShots() = 0;

    // Starts the clip as the looping music track from its beginning, replacing any other.
    virtual void playMusic(const std::string& name, float volume) = 0;
    virtual void pauseMusic() = 0;
    // Continues a paused track from where it paused.
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual MusicState musicState() const = 0;

    // Silences all output without stopping anything; unmuting lets playing sounds be heard.
    virtual void setMute(bool mute) = 0;
    virtual bool isMuted() const = 0;

    // Stops the music and every one-shot.
    virtual void stopAll() = 0;
};

}  // namespace eng
