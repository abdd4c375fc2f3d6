/*
 * Plays named clips through SDL_mixer. A clip is loaded either as a decoded chunk or as a stream
 * from disk, and music playback picks its route by which of the two is there. One-shots share a
 * group of channels, while music loops on channel 0 or on the mixer's separate music stream, so
 * pausing, stopping and volume must reach the route in use. Whether a device is open is settled in
 * the constructor; without one, clip and playback calls go to the silent backend. A clip must be
 * loaded before it can be played by name.
 */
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
        // Undoes the audio start above. With open_ still false the destructor returns at once, so
        // nothing is closed twice.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // channel 0 is the music's alone
    // With 16 channels the group spans 1 to 15, so at most fifteen one-shots sound together and
    // none can take the music's channel.
    Mix_GroupChannels(1, kChannels - 1, kShotGroup);
}

// Playback stops first, then the clips are freed, and the mixer closes last, since the clips
// belong to it.
SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, c] : clips_) freeClip(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

// A file that cannot be opened gives -1, which is below the streaming limit, so loadClip goes on
// to decodeWav and the failure is logged there.
long fileSize(const std::string& path) {
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) return -1;
    Sint64 size = SDL_RWsize(f);
    SDL_RWclose(f);
    return static_cast<long>(size);
}

Mix_Chunk* decodeWav(const std::string& wavPath) {
    SDL_RWops* file = SDL_RWFromFile(wavPath.c_str(), "rb");
    if (!file) {
        Log::error("audio: cannot load " + wavPath + ": " + SDL_GetError());
        return nullptr;
    }
    // The file is closed here: the mixer leaks it on a format it does not know.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    if (!chunk) {
        Log::error("audio: cannot load " + wavPath + ": " + Mix_GetError());
        return nullptr;
    }
    // The mixer converts in a buffer sized for the largest step of the conversion and keeps
    // all of it; give the rest back. Its own buffers come from SDL_malloc and go back through
    // SDL_free.
    if (chunk->allocated && chunk->alen > 0)
        if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen))
            chunk->abuf = static_cast<Uint8*>(fitted);
    return chunk;
}

}  // namespace

// Releases the mixer's data but leaves the map entry to the caller. The music is recognised by the
// clip's address, which holds because map entries do not move.
void SdlAudioBackend::freeClip(Clip& c) {
    if (musicClip_ == &c) {
        // Freeing what plays as the music stops it.
        if (streaming_) Mix_HaltMusic();
        musicState_ = MusicState::Stopped;
        musicClip_ = nullptr;
        streaming_ = false;
    }
    // Both can be set: a streamed clip also gains a chunk once it has been played as a one-shot.
    if (c.chunk) Mix_FreeChunk(c.chunk);
    if (c.stream) Mix_FreeMusic(c.stream);
    c.chunk = nullptr;
    c.stream = nullptr;
}

// The new data is loaded completely before an existing clip of that name is touched, so a failed
// load leaves the old one playable.
bool SdlAudioBackend::loadClip(const std::string& name, const std::string& wavPath) {
    if (!open_) return silent_.loadClip(name, wavPath);
    Clip loaded;
    loaded.path = wavPath;
    // A long track would take several times its file in memory once decoded (and far more
    // while the mixer converts it): it stays on disk and streams.
    if (fileSize(wavPath) > kStreamedBytes) {
        loaded.stream = Mix_LoadMUS(wavPath.c_str());
        if (!loaded.stream) {
            Log::error("audio: cannot load " + wavPath + ": " + Mix_GetError());
            return false;
        }
    } else {
        loaded.chunk = decodeWav(wavPath);
        if (!loaded.chunk) return false;
    }
    auto it = clips_.find(name);
    if (it != clips_.end()) {
        // Freeing a chunk halts the channels playing it, the music included.
        if (Mix_GetChunk(kMusicChannel) == it->second.chunk && it->second.chunk)
            musicState_ = MusicState::Stopped;
        freeClip(it->second);
        it->second = loaded;
    } else {
        clips_[name] = loaded;
    }
    return true;
}

bool SdlAudioBackend::hasClip(const std::string& name) const {
    return open_ ? clips_.count(name) > 0 : silent_.hasClip(name);
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        Log::warning("audio: no clip named \"" + name + "\"");
        return nullptr;
    }
    // The decoded chunk stays in the clip, so later one-shots of a long track do not read the file
    // again.
    if (!it->second.chunk) it->second.chunk = decodeWav(it->second.path);
    return it->second.chunk;
}

void SdlAudioBackend::playOneShot(const std::string& name, float volume) {
    if (!open_) return silent_.playOneShot(name, volume);
    Mix_Chunk* c = chunk(name);
    if (!c) return;
    int channel = Mix_GroupAvailable(kShotGroup);
    if (channel < 0) {
        // Every channel busy: the oldest sound gives way to the new one.
        channel = Mix_GroupOldest(kShotGroup);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    // A channel keeps the volume of its previous sound, so it is set anew for each one.
    Mix_Volume(channel, mixVolume(volume));
    Mix_PlayChannel(channel, c, 0);
}

void SdlAudioBackend::stopOneShots() {
    if (!open_) return silent_.stopOneShots();
    Mix_HaltGroup(kShotGroup);
}

void SdlAudioBackend::applyMusicVolume() {
    // The mixer's master volume leaves its music stream alone.
    Mix_Volume(kMusicChannel, mixVolume(musicVolume_));
    Mix_VolumeMusic(muted_ ? 0 : mixVolume(musicVolume_));
}

void SdlAudioBackend::playMusic(const std::string& name, float volume) {
    if (!open_) return silent_.playMusic(name, volume);
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        Log::warning("audio: no clip named \"" + name + "\"");
        return;
    }
    // The earlier track may have used either route, so both are halted; otherwise a stream could
    // go on under a new chunk. An unknown name has returned by now and leaves the current music
    // alone.
    Mix_HaltChannel(kMusicChannel);
    Mix_HaltMusic();
    musicVolume_ = volume;
    applyMusicVolume();
    Clip& c = it->second;
    streaming_ = c.stream != nullptr;
    int played =
        streaming_ ? Mix_PlayMusic(c.stream, -1) : Mix_PlayChannel(kMusicChannel, c.chunk, -1);
    if (played < 0) {
        Log::error("audio: cannot play music \"" + name + "\": " + Mix_GetError());
        musicState_ = MusicState::Stopped;
        musicClip_ = nullptr;
        streaming_ = false;
        return;
    }
    musicClip_ = &c;
    musicState_ = MusicState::Playing;
}

void SdlAudioBackend::pauseMusic() {
    if (!open_) return silent_.pauseMusic();
    // Only playing music can be paused and only paused music resumed, so a resume after stopMusic
    // does nothing.
    if (musicState_ != MusicState::Playing) return;
    if (streaming_)
        Mix_PauseMusic();
    else
        Mix_Pause(kMusicChannel);
    musicState_ = MusicState::Paused;
}

void SdlAudioBackend::resumeMusic() {
    if (!open_) return silent_.resumeMusic();
    if (musicState_ != MusicState::Paused) return;
    if (streaming_)
        Mix_ResumeMusic();
    else
        Mix_Resume(kMusicChannel);
    musicState_ = MusicState::Playing;
}

void SdlAudioBackend::stopMusic() {
    if (!open_) return silent_.stopMusic();
    Mix_HaltChannel(kMusicChannel);
    Mix_HaltMusic();
    musicState_ = MusicState::Stopped;
    musicClip_ = nullptr;
    streaming_ = false;
}

void SdlAudioBackend::setMusicVolume(float volume) {
    if (!open_) return silent_.setMusicVolume(volume);
    // The volume is remembered even while muted, and setMute(false) brings it back through
    // applyMusicVolume.
    musicVolume_ = volume;
    applyMusicVolume();
}

MusicState SdlAudioBackend::musicState() const {
    return open_ ? musicState_ : silent_.musicState();
}

void SdlAudioBackend::setMute(bool mute) {
    if (!open_) return silent_.setMute(mute);
    muted_ = mute;
    Mix_MasterVolume(mute ? 0 : MIX_MAX_VOLUME);
    applyMusicVolume();
}

bool SdlAudioBackend::isMuted() const { return open_ ? muted_ : silent_.isMuted(); }

void SdlAudioBackend::stopAll() {
    if (!open_) return silent_.stopAll();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    musicState_ = MusicState::Stopped;
    musicClip_ = nullptr;
    streaming_ = false;
}

}  // namespace eng
