#pragma once
// The game's sound clips, synthesised from scratch. Names are the clip names the game
// plays ("Sounds/" + name).
#include <string>
#include <vector>

#include "AudioClip.h"

namespace assetgen {

class SoundBank {
public:
    static constexpr int kEffectRate = 44100;
    static constexpr float kEffectPeakDb = -3.0f;

    static std::vector<std::string> names();
    // An empty clip for an unknown name.
    static AudioClip make(const std::string& name);

    static AudioClip button();
    static AudioClip put();
    static AudioClip reset();
    static AudioClip rotate();
    static AudioClip passLevel();
    static AudioClip walkLine();
};

}  // namespace assetgen
