/*
 * Sound runs through two audio sources on one engine object, so a short clip can start without
 * replacing the looping music. OnInit creates both, registers the advert callbacks and starts the
 * music, so it comes before any other call. Later calls fetch a source through its handle and do
 * nothing when that yields null. OnDestroy unregisters the callbacks, which hold a pointer to this
 * object, and stops the music.
 */
#include "storage/AudioManager.h"

#include "ads/AdsManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void AudioManager::OnInit() {
    eng::Log::info("AudioManager: creating the audio object");
    eng::GameObject& o = eng::Engine::get().createObject("AudioSource");
    bgAudioSource_ = o.addComponent<eng::AudioSource>().handle<eng::AudioSource>();
    normalAudioSource_ = o.addComponent<eng::AudioSource>().handle<eng::AudioSource>();
    VornikLib::AdsManager& ads = VornikLib::AdsManager::instance();
    ads.SetAdStarted([this] { MyAdStarted(); });
    ads.SetAdFinished([this] { MyAdFinished(); });
    PlayBgSound(BGM);
}

void AudioManager::OnDestroy() {
    // The ad manager outlives this manager: it must not keep handlers bound to it.
    if (VornikLib::AdsManager::exists()) {
        VornikLib::AdsManager::instance().SetAdStarted(nullptr);
        VornikLib::AdsManager::instance().SetAdFinished(nullptr);
    }
    if (auto* bg = bgAudioSource()) bg->stop();
}

eng::AudioSource* AudioManager::bgAudioSource() const { return bgAudioSource_.get(); }
eng::AudioSource* AudioManager::normalAudioSource() const { return normalAudioSource_.get(); }

// The flag is stored before the source is looked up, so PlayNormalSound obeys it even when there
// is no music source. Only the music is paused here; a short sound that is already playing is left
// alone.
void AudioManager::isMute(bool mute) {
    _isMute = mute;
    eng::AudioSource* bg = bgAudioSource();
    if (!bg) return;
    if (mute && bg->isPlaying()) bg->pause();
    if (!mute && !bg->isPlaying()) bg->unPause();
}

void AudioManager::PlayBgSound(const std::string&) {
    if (auto* bg = bgAudioSource()) PlaySound(*bg, LoadSound(BGM), true);
}

void AudioManager::PlayNormalSound(const std::string& soundName) {
    if (_isMute) return;
    if (auto* n = normalAudioSource()) PlaySound(*n, LoadSound(soundName), false);
}

// The clip and loop flag are set before play() so that playback starts with the new values, not
// those of the previous sound.
void AudioManager::PlaySound(eng::AudioSource& player, const std::string& clip, bool loop) {
    player.clip = clip;
    player.loop = loop;
    player.play();
}

// Turns a bare name into a clip path: "rotate" becomes "Sounds/rotate".
std::string AudioManager::LoadSound(const std::string& soundName) const {
    return Sound_Prefix + soundName;
}

void AudioManager::ChangeVolume(eng::AudioSource& player, float volume) {
    player.setVolume(volume);
}

void AudioManager::ChangeBGMVolume(float volume) {
    if (auto* bg = bgAudioSource()) ChangeVolume(*bg, volume);
}

void AudioManager::ChangeNormalVolume(float volume) {
    if (auto* n = normalAudioSource()) ChangeVolume(*n, volume);
}

// Leaves _isMute unchanged, so isMute() does not report a pause made here.
void AudioManager::Pause() {
    if (auto* bg = bgAudioSource()) bg->pause();
    if (auto* n = normalAudioSource()) n->pause();
}

void AudioManager::Stop() {
    if (auto* bg = bgAudioSource()) bg->stop();
    if (auto* n = normalAudioSource()) n->stop();
}

void AudioManager::Resume() {
    if (auto* bg = bgAudioSource()) bg->unPause();
}
