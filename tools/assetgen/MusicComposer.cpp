#include "MusicComposer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Dsp.h"

namespace assetgen {

namespace {

constexpr int kRest = 0;
constexpr int kSlotsPerBar = 8;  // eighth notes
constexpr double kRate = MusicComposer::kRate;
constexpr int kFramesPerSlot = MusicComposer::kFramesPerBeat / 2;

struct Bar {
    int bass;                            // MIDI note of the root
    std::array<int, 4> chord;            // pad voicing
    std::array<int, kSlotsPerBar> tune;  // melody, kRest for silence
};

// C major pentatonic over a gentle I - vi - IV - V cycle; the last bar breathes out so the
// loop point is quiet.
const Bar kScore[MusicComposer::kBars] = {
    {48, {60, 64, 67, 74}, {76, 0, 79, 0, 81, 0, 79, 0}},
    {45, {57, 60, 64, 67}, {76, 0, 74, 0, 72, 0, 0, 0}},
    {41, {57, 60, 65, 67}, {69, 0, 72, 0, 74, 0, 72, 74}},
    {43, {55, 62, 67, 69}, {76, 0, 0, 0, 74, 0, 0, 0}},
    {48, {60, 64, 67, 74}, {79, 0, 81, 0, 84, 0, 81, 0}},
    {40, {55, 59, 62, 64}, {79, 0, 76, 0, 74, 0, 0, 0}},
    {41, {57, 60, 65, 69}, {72, 0, 74, 0, 76, 0, 79, 0}},
    {43, {55, 62, 67, 69}, {81, 0, 79, 0, 0, 0, 0, 0}},
    {45, {57, 60, 64, 69}, {76, 0, 79, 0, 81, 0, 84, 0}},
    {41, {57, 60, 65, 67}, {81, 0, 79, 0, 76, 0, 74, 0}},
    {43, {55, 60, 64, 67}, {76, 0, 74, 0, 72, 0, 0, 0}},
    {43, {55, 60, 62, 67}, {74, 0, 0, 0, 0, 0, 0, 0}},
};

// Fades the last 50 ms of a note's tail so cutting it short leaves no step.
double tailTaper(size_t i, size_t length) {
    const double taper = 0.05 * kRate;
    return std::min(1.0, static_cast<double>(length - i) / taper);
}

class LoopBuffer {
public:
    explicit LoopBuffer(size_t frames) : samples_(frames, 0.0f) {}
    void add(size_t frame, float value) { samples_[frame % samples_.size()] += value; }
    std::vector<float>& samples() { return samples_; }

private:
    std::vector<float> samples_;
};

// A soft FM pluck (carrier and modulator at the same pitch): bright at the start,
// mellowing as the modulation fades.
void pluck(LoopBuffer& out, size_t start, double midi, double amp, double brightness, double tau) {
    const double hz = noteHz(midi);
    const size_t length = static_cast<size_t>((tau * 5 + 0.01) * kRate);
    for (size_t i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / kRate;
        double index = brightness * std::exp(-t / 0.14) + 0.12;
        double mod = index * std::sin(kTwoPi * hz * t);
        double s = std::sin(kTwoPi * hz * t + mod);
        out.add(start + i,
                static_cast<float>(amp * pluckEnvelope(t, 0.006, tau) * tailTaper(i, length) * s));
    }
}

void bass(LoopBuffer& out, size_t start, double midi, double amp) {
    const double hz = noteHz(midi);
    const double tau = 0.9;
    const size_t length = static_cast<size_t>(tau * 5 * kRate);
    for (size_t i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / kRate;
        double s = std::sin(kTwoPi * hz * t) + 0.18 * std::sin(kTwoPi * 2 * hz * t);
        out.add(start + i,
                static_cast<float>(amp * pluckEnvelope(t, 0.025, tau) * tailTaper(i, length) * s));
    }
}

// Two slightly detuned voices with a slow swell, held for `hold` seconds, then released.
void pad(LoopBuffer& out, size_t start, double midi, double amp, double hold) {
    const double hz = noteHz(midi);
    const double attack = 0.9, release = 0.6;
    const size_t length = static_cast<size_t>((hold + release * 5) * kRate);
    for (size_t i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = t < attack ? 0.5 - 0.5 * std::cos(3.141592653589793 * t / attack) : 1.0;
        if (t > hold) env *= std::exp(-(t - hold) / release);
        double s = std::sin(kTwoPi * hz * 0.9965 * t) + std::sin(kTwoPi * hz * 1.0035 * t) +
                   0.12 * std::sin(kTwoPi * hz * 3 * t);
        out.add(start + i, static_cast<float>(amp * env * tailTaper(i, length) * s));
    }
}

}  // namespace

AudioClip MusicComposer::compose() {
    const size_t barFrames = static_cast<size_t>(kFramesPerBeat) * kBeatsPerBar;
    const size_t total = barFrames * kBars;
    LoopBuffer dry(total);
    Noise feel(71);
    const double barSeconds = static_cast<double>(barFrames) / kRate;

    for (int b = 0; b < kBars; ++b) {
        const Bar& bar = kScore[b];
        const size_t barStart = barFrames * static_cast<size_t>(b);
        const bool last = b == kBars - 1;
        for (int s = 0; s < kSlotsPerBar; ++s) {
            size_t at = barStart + static_cast<size_t>(s) * kFramesPerSlot;
            if (bar.tune[s] != kRest) {
                double velocity = 0.85 + 0.15 * feel.unit();
                pluck(dry, at, bar.tune[s], 0.42 * velocity, 1.1, last ? 0.45 : 0.6);
            }
            // Off-beat chord tones, an octave down, walking up the voicing.
            if (s % 2 == 1 && !(last && s > 3)) {
                double note = bar.chord[(s / 2) % 4];
                pluck(dry, at, note, 0.16 + 0.04 * feel.unit(), 0.6, 0.35);
            }
        }
        bass(dry, barStart, bar.bass, 0.30);
        if (!last) bass(dry, barStart + barFrames / 2, bar.bass + 7, 0.18);
        for (int note : bar.chord) {
            pad(dry, barStart, note, 0.035, last ? barSeconds * 0.35 : barSeconds * 0.95);
        }
    }

    // Two passes of the room around the circle: the first fills the echoes, the second keeps
    // them, so the reverb at the start already carries the tail of the end.
    Reverb room(kRate, 0.7f, 0.4f);
    std::vector<float>& in = dry.samples();
    AudioClip clip;
    clip.sampleRate = kRate;
    clip.channels = 1;
    clip.samples.assign(total, 0.0f);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < total; ++i) {
            float wet = room.process(in[i]);
            if (pass == 1) clip.samples[i] = in[i] + 0.45f * wet;
        }
    }
    clip.normalizePeak(kPeakDb);
    // The ends are already quiet; short ramps make the very first and last samples silent.
    clip.fadeIn(0.004);
    clip.fadeOut(0.004);
    return clip;
}

}  // namespace assetgen
