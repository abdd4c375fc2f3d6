/*
 * Holds the process-wide sound backend and the players that drive it. A player asks
 * Audio::backend() on each call, so a new backend takes effect at once, and play() loads its clip
 * into it if needed. Looping players share the backend's one music track, the others its
 * one-shots.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Instances.h"
#include "engine/io/Resources.h"

namespace eng {

namespace {
std::shared_ptr<AudioBackend>& current() {
    static std::shared_ptr<AudioBackend> b = std::make_shared<NullAudioBackend>();
    return b;
}
}  // namespace

AudioBackend& Audio::backend() { return *current(); }
void Audio::setBackend(std::shared_ptr<AudioBackend> b) {
    // A null pointer selects the silent backend, so backend() still has an object to return.
    current() = b ? std::move(b) : std::make_shared<NullAudioBackend>();
}
void Audio::reset() { current() = std::make_shared<NullAudioBackend>(); }

// A run starts with the silent backend, as a new process does.
[[maybe_unused]] const bool kResetWithEveryRun = Instances::onEveryReset([] { Audio::reset(); });

bool AudioSource::ensureClip(const std::string& path) {
    AudioBackend& b = Audio::backend();
    if (b.hasClip(path)) return true;
    return b.loadClip(path, Resources::audioClipFile(path));
}

void AudioSource::play() {
    if (clip.empty()) return;
    ensureClip(clip);
    AudioBackend& b = Audio::backend();
    if (loop) {
        b.playMusic(clip, volume);
    } else {
        // This also cuts off one-shots started by other players.
        b.stopOneShots();
        b.playOneShot(clip, volume);
    }
    playing_ = true;
}

void AudioSource::pause() {
    if (loop) Audio::backend().pauseMusic();
    playing_ = false;
}

void AudioSource::unPause() {
    if (loop) {
        AudioBackend& b = Audio::backend();
        // A stopped track has no position to resume from, so it starts again from the beginning.
        if (b.musicState() == MusicState::Paused)
            b.resumeMusic();
        else if (b.musicState() == MusicState::Stopped)
            play();
    }
    playing_ = true;
}

void AudioSource::stop() {
    if (loop)
        Audio::backend().stopMusic();
    else
        Audio::backend().stopOneShots();
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    // The state is that of the shared track, whichever looping player started it.
    if (loop) return Audio::backend().musicState() == MusicState::Playing;
    return playing_;
}

void AudioSource::setVolume(float v) {
    volume = v < 0 ? 0 : (v > 1 ? 1 : v);
    if (loop) Audio::backend().setMusicVolume(volume);
}

}  // namespace eng
