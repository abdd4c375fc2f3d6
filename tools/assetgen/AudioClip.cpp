/*
 * Allocates interleaved samples and scales them in place, either by one gain for the whole clip or
 * by a ramp that gives all channels of a frame the same gain.
 */
#include "AudioClip.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Rounds to whole frames before multiplying by the channels: 0.5 s at 44100 Hz in stereo gives
// 22050 frames, so 44100 samples.
AudioClip::AudioClip(int rate, int channelCount, double seconds)
    : sampleRate(rate),
      channels(channelCount),
      samples(static_cast<size_t>(std::llround(seconds * rate)) * channelCount, 0.0f) {}

float AudioClip::peak() const {
    float p = 0;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

void AudioClip::normalizePeak(float dbfs) {
    float p = peak();
    // Silence has no peak to scale and would divide by zero.
    if (p <= 0) return;
    float gain = std::pow(10.0f, dbfs / 20.0f) / p;
    for (float& s : samples) s *= gain;
}

void AudioClip::fadeIn(double seconds) {
    size_t n = std::min(frames(), static_cast<size_t>(seconds * sampleRate));
    for (size_t f = 0; f < n; ++f) {
        float g = static_cast<float>(f) / static_cast<float>(n);
        for (int c = 0; c < channels; ++c) samples[f * channels + c] *= g;
    }
}

void AudioClip::fadeOut(double seconds) {
    size_t total = frames();
    size_t n = std::min(total, static_cast<size_t>(seconds * sampleRate));
    for (size_t i = 0; i < n; ++i) {
        // Counts back from the end, so the last frame gets gain 0.
        size_t f = total - 1 - i;
        float g = static_cast<float>(i) / static_cast<float>(n);
        for (int c = 0; c < channels; ++c) samples[f * channels + c] *= g;
    }
}

}  // namespace assetgen
