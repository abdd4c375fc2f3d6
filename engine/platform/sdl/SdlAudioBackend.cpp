#include "engine/platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace eng {

namespace {
constexpr int kMusicChannel = 0;
constexpr int kShotGroup = 1;
int mixVolume(float v) { return static_cast<int>(std::lround(clamp01(v) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("audio: no sound device (") + SDL_GetError() +
                     "); playing silently");
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning(std::string("audio: no sound device (") + Mix_GetError() +
                     "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // channel 0 is the music's alone
    Mix_GroupChannels(1, kChannels - 1, kShotGroup);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : clips_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::loadClip(const std::string& name, const std::string& wavPath) {
    if (!open_) return silent_.loadClip(name, wavPath);
    SDL_RWops* file = SDL_RWFromFile(wavPath.c_str(), "rb");
    if (!file) {
        Log::error("audio: cannot load " + wavPath + ": " + SDL_GetError());
        return false;
    }
    // The file is closed here: the mixer leaks it on a format it does not know.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    if (!chunk) {
        Log::error("audio: cannot load " + wavPath + ": " + Mix_GetError());
        return false;
    }
    // The mixer converts in a buffer sized for the largest step of the conversion and keeps
    // all of it (a 32 s mono track holds 22 MB for 5.6 MB of sound); give the rest back. Its
    // own buffers come from SDL_malloc and go back through SDL_free.
    if (chunk->allocated && chunk->alen > 0)
        if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen))
            chunk->abuf = static_cast<Uint8*>(fitted);
    auto it = clips_.find(name);
    if (it != clips_.end()) {
        // Freeing a chunk halts the channels playing it, the music included.
        if (Mix_GetChunk(kMusicChannel) == it->second) musicState_ = MusicState::Stopped;
        Mix_FreeChunk(it->second);
    }
    clips_[name] = chunk;
    return true;
}

bool SdlAudioBackend::hasClip(const std::string& name) const {
    return open_ ? clips_.count(name) > 0 : silent_.hasClip(name);
}

Mix_Chunk* SdlAudioBackend::clip(const std::string& name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    Log::warning("audio: no clip named \"" + name + "\"");
    return nullptr;
}

void SdlAudioBackend::playOneShot(const std::string& name, float volume) {
    if (!open_) return silent_.playOneShot(name, volume);
    Mix_Chunk* chunk = clip(name);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(kShotGroup);
    if (channel < 0) {
        // Every channel busy: the oldest sound gives way to the new one.
        channel = Mix_GroupOldest(kShotGroup);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, mixVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

void SdlAudioBackend::stopOneShots() {
    if (!open_) return silent_.stopOneShots();
    Mix_HaltGroup(kShotGroup);
}

void SdlAudioBackend::playMusic(const std::string& name, float volume) {
    if (!open_) return silent_.playMusic(name, volume);
    Mix_Chunk* chunk = clip(name);
    if (!chunk) return;
    Mix_HaltChannel(kMusicChannel);
    Mix_Volume(kMusicChannel, mixVolume(volume));
    if (Mix_PlayChannel(kMusicChannel, chunk, -1) < 0) {
        Log::error("audio: cannot play music \"" + name + "\": " + Mix_GetError());
        musicState_ = MusicState::Stopped;
        return;
    }
    musicState_ = MusicState::Playing;
}

void SdlAudioBackend::pauseMusic() {
    if (!open_) return silent_.pauseMusic();
    if (musicState_ != MusicState::Playing) return;
    Mix_Pause(kMusicChannel);
    musicState_ = MusicState::Paused;
}

void SdlAudioBackend::resumeMusic() {
    if (!open_) return silent_.resumeMusic();
    if (musicState_ != MusicState::Paused) return;
    Mix_Resume(kMusicChannel);
    musicState_ = MusicState::Playing;
}

void SdlAudioBackend::stopMusic() {
    if (!open_) return silent_.stopMusic();
    Mix_HaltChannel(kMusicChannel);
    musicState_ = MusicState::Stopped;
}

void SdlAudioBackend::setMusicVolume(float volume) {
    if (!open_) return silent_.setMusicVolume(volume);
    Mix_Volume(kMusicChannel, mixVolume(volume));
}

MusicState SdlAudioBackend::musicState() const {
    return open_ ? musicState_ : silent_.musicState();
}

void SdlAudioBackend::setMute(bool mute) {
    if (!open_) return silent_.setMute(mute);
    muted_ = mute;
    Mix_MasterVolume(mute ? 0 : MIX_MAX_VOLUME);
}

bool SdlAudioBackend::isMuted() const { return open_ ? muted_ : silent_.isMuted(); }

void SdlAudioBackend::stopAll() {
    if (!open_) return silent_.stopAll();
    Mix_HaltChannel(-1);
    musicState_ = MusicState::Stopped;
}

}  // namespace eng
