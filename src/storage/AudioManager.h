/*
 * The interface keeps music and short sounds on separate sources, which lets each have its own
 * volume while Pause and Stop act on both. Callers pass bare sound names, and LoadSound adds the
 * folder.
 */
#pragma once
// Background music in a loop, one short sound at a time, and the mute switch.
#include <string>

#include "app/BaseManager.h"
#include "engine/core/Handle.h"

namespace eng {
// Declared by name only, so code including this header does not need the engine's audio header.
class AudioSource;
class GameObject;
}  // namespace eng

class AudioManager : public BaseManager {
public:
    static inline const std::string Sound_Prefix = "Sounds/";
    static inline const std::string BGM = "bgm1";
    static inline const std::string Sound_PassLevel = "pass the level";
    static inline const std::string Sound_Put = "put";
    static inline const std::string Sound_Reset = "reset";
    static inline const std::string Sound_Rotate = "rotate";
    static inline const std::string Sound_Button = "Button";
    static inline const std::string Sound_Walk = "walk line";

    void OnInit() override;
    void OnDestroy() override;

    bool isMute() const { return _isMute; }
    void isMute(bool mute);

    void PlayBgSound(const std::string& soundName);
    void PlayNormalSound(const std::string& soundName);
    void PlaySound(eng::AudioSource& player, const std::string& clip, bool loop);
    std::string LoadSound(const std::string& soundName) const;
    void ChangeVolume(eng::AudioSource& player, float volume);
    void ChangeBGMVolume(float volume);
    void ChangeNormalVolume(float volume);
    void Pause();
    void Stop();
    void Resume();
    void MyAdStarted() {}
    void MyAdFinished() {}

    // Both accessors can return null, so test the result before each use.
    eng::AudioSource* bgAudioSource() const;
    eng::AudioSource* normalAudioSource() const;

private:
    // Handles are kept instead of raw pointers, and the pointer is looked up again on each use.
    eng::Handle<eng::AudioSource> bgAudioSource_;
    eng::Handle<eng::AudioSource> normalAudioSource_;
    bool _isMute = false;
};
