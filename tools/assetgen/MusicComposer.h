#pragma once
// The background tune: a calm pentatonic piece of soft plucks over a warm pad. It is
// rendered on a circle, so note tails and echoes from the end ring on into the start and
// the file loops without a seam.
#include "AudioClip.h"

namespace assetgen {

class MusicComposer {
public:
    static constexpr const char* kName = "bgm1";
    static constexpr int kRate = 22050;
    static constexpr int kBars = 12;
    static constexpr int kBeatsPerBar = 4;
    static constexpr int kFramesPerBeat = 14700;  // 90 beats a minute at 22050 Hz
    static constexpr float kPeakDb = -9.0f;

    static AudioClip compose();
};

}  // namespace assetgen
