#pragma once
// An audio player on a scene object. A looping player plays the music track; others play
// their clip once, replacing the short sound still playing. Clips are resources by path
// ("Sounds/put"), loaded from the data folder on first use.
#include <string>

#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    std::string clip;  // resource path
    bool loop = false;
    float volume = 1;

    void play();
    void pause();
    void unPause();
    void stop();
    bool isPlaying() const;
    void setVolume(float v);

    // Makes sure the clip at a resource path is loaded into the backend.
    static bool ensureClip(const std::string& path);

private:
    bool playing_ = false;  // for one-shots: set until stopped (no end report from the mixer)
};

}  // namespace eng
