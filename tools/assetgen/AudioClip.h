#pragma once
// A sound in float samples (-1..1), interleaved when it has more than one channel.
#include <cstddef>
#include <vector>

namespace assetgen {

struct AudioClip {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    AudioClip() = default;
    AudioClip(int rate, int channelCount, double seconds);

    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double seconds() const { return static_cast<double>(frames()) / sampleRate; }
    float peak() const;
    // Scales so the loudest sample sits at the given level in dB below full scale.
    void normalizePeak(float dbfs);
    // Linear ramps from and to silence, so playback starts and stops without a click.
    void fadeIn(double seconds);
    void fadeOut(double seconds);
};

}  // namespace assetgen
