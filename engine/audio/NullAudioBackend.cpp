/*
 * Stands in for a sound device by changing only its own fields. Loading makes a clip's name known,
 * and playing checks that name before it records a one-shot or sets the music track.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace eng {

bool NullAudioBackend::loadClip(const std::string& name, const std::string& wavPath) {
    clips_[name] = wavPath;
    return true;
}

bool NullAudioBackend::hasClip(const std::string& name) const { return clips_.count(name) > 0; }

void NullAudioBackend::playOneShot(const std::string& name, float volume) {
    if (!hasClip(name)) {
        Log::warning("audio: no clip named \"" + name + "\"");
        return;
    }
    played_.push_back({name, clamp01(volume)});
}

void NullAudioBackend::playMusic(const std::string& name, float volume) {
    // An unknown name leaves the current track and its state as they were.
    if (!hasClip(name)) {
        Log::warning("audio: no clip named \"" + name + "\"");
        return;
    }
    musicName_ = name;
    musicVolume_ = clamp01(volume);
    musicState_ = MusicState::Playing;
}

void NullAudioBackend::pauseMusic() {
    // A stopped track stays stopped, so a later resume cannot start music without a clip.
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void NullAudioBackend::resumeMusic() {
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

void NullAudioBackend::stopMusic() {
    musicState_ = MusicState::Stopped;
    musicName_.clear();
}

void NullAudioBackend::setMusicVolume(float volume) { musicVolume_ = clamp01(volume); }

void NullAudioBackend::stopAll() {
    stopOneShots();
    stopMusic();
}

}  // namespace eng
