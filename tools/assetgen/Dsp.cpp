/*
 * Computes filter coefficients and runs the filter and the reverb one sample at a time. Both carry
 * past samples from call to call, so samples must arrive in order and each channel needs an object
 * of its own. The reverb adds up parallel combs and then sends the sum through all-passes in
 * series.
 */
#include "Dsp.h"

#include <algorithm>

namespace assetgen {

// Replaces the coefficients but leaves the past samples alone, so a filter can be retuned in the
// middle of a sound. q divides, so it must be above zero.
void Biquad::set(double hz, double q) {
    // The limit stays below half the rate: at 44100 Hz it is 19845 Hz.
    double w = kTwoPi * std::clamp(hz, 10.0, rate_ * 0.45) / rate_;
    double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    double a0 = 1 + alpha;
    switch (kind_) {
        case Kind::LowPass:
            b0_ = (1 - c) / 2;
            b1_ = 1 - c;
            b2_ = (1 - c) / 2;
            break;
        case Kind::HighPass:
            b0_ = (1 + c) / 2;
            b1_ = -(1 + c);
            b2_ = (1 + c) / 2;
            break;
        case Kind::BandPass:
            b0_ = alpha;
            b1_ = 0;
            b2_ = -alpha;
            break;
    }
    // Dividing by a0 here lets process() leave the output term unscaled.
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
}

float Biquad::process(float x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

// A roomSize of 0.5 gives a feedback of 0.84; feedback has to stay below 1 or the echoes would not
// die away.
Reverb::Reverb(double sampleRate, float roomSize, float damping)
    : feedback_(0.7f + 0.28f * roomSize), damping_(damping) {
    // Mutually prime delays (tuned at 44.1 kHz) so the echoes do not pile up into a pitch.
    const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
    const int allPassLengths[] = {556, 441, 341};
    double scale = sampleRate / 44100.0;
    for (int n : combLengths) {
        Comb c;
        // Scaling keeps the delay time the same at other rates: 1116 samples become 558 at 22050
        // Hz.
        c.buffer.assign(static_cast<size_t>(n * scale), 0.0f);
        combs_.push_back(std::move(c));
    }
    for (int n : allPassLengths) {
        AllPass a;
        a.buffer.assign(static_cast<size_t>(n * scale), 0.0f);
        allPasses_.push_back(std::move(a));
    }
}

float Reverb::process(float x) {
    float in = x * 0.015f * 2.0f;
    float out = 0;
    for (Comb& c : combs_) {
        float y = c.buffer[c.pos];
        // A low-pass inside the loop: the larger the damping, the more treble an echo loses on
        // each round.
        c.store = y * (1 - damping_) + c.store * damping_;
        c.buffer[c.pos] = in + c.store * feedback_;
        c.pos = (c.pos + 1) % c.buffer.size();
        out += y;
    }
    for (AllPass& a : allPasses_) {
        float b = a.buffer[a.pos];
        a.buffer[a.pos] = out + b * 0.5f;
        a.pos = (a.pos + 1) % a.buffer.size();
        out = b - out;
    }
    return out;
}

}  // namespace assetgen
