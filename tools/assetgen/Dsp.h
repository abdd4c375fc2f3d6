#pragma once
// Small signal-processing blocks for the sound recipes: a repeatable noise source, an
// RBJ biquad filter and a Schroeder-style reverb.
#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen {

constexpr double kTwoPi = 6.283185307179586;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Attack ramp then exponential decay with time constant tau; zero before t = 0.
inline double pluckEnvelope(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// A raised-cosine bump from 0 up to 1 at the peak and back to 0 at the end.
inline double bump(double t, double peak, double end) {
    if (t <= 0 || t >= end) return 0;
    if (t < peak) return 0.5 - 0.5 * std::cos(3.141592653589793 * t / peak);
    return 0.5 + 0.5 * std::cos(3.141592653589793 * (t - peak) / (end - peak));
}

class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    // Uniform in -1..1.
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    // Uniform in 0..1.
    float unit() { return 0.5f * (next() + 1.0f); }

private:
    uint32_t state_;
};

class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, double sampleRate) : kind_(kind), rate_(sampleRate) {}
    void set(double hz, double q);
    float process(float x);

private:
    Kind kind_;
    double rate_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class Reverb {
public:
    Reverb(double sampleRate, float roomSize, float damping);
    // The wet signal for one input sample.
    float process(float x);

private:
    struct Comb {
        std::vector<float> buffer;
        size_t pos = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> buffer;
        size_t pos = 0;
    };
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
    float feedback_, damping_;
};

}  // namespace assetgen
