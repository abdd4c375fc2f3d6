#include "SoundBank.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"
#include "MusicComposer.h"

namespace assetgen {

namespace {

constexpr double kRate = SoundBank::kEffectRate;

// A decaying sine partial added into the clip from time start (seconds).
void addPartial(AudioClip& clip, double start, double hz, double amp, double attack, double tau,
                double glideTo = 0, double glideTau = 0) {
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t last =
        std::min(clip.frames(), first + static_cast<size_t>((attack + tau * 9) * kRate));
    double phase = 0;
    for (size_t i = first; i < last; ++i) {
        double t = static_cast<double>(i - first) / kRate;
        double f = hz;
        if (glideTo > 0) f = glideTo + (hz - glideTo) * std::exp(-t / glideTau);
        phase += kTwoPi * f / kRate;
        clip.samples[i] +=
            static_cast<float>(amp * pluckEnvelope(t, attack, tau) * std::sin(phase));
    }
}

// Mixes a reverb of the clip into itself for a sense of room.
void addRoom(AudioClip& clip, float wet, float size, float damping) {
    Reverb reverb(kRate, size, damping);
    for (float& s : clip.samples) s = s + wet * reverb.process(s);
}

void finish(AudioClip& clip, double fadeInSeconds, double fadeOutSeconds) {
    clip.normalizePeak(SoundBank::kEffectPeakDb);
    clip.fadeIn(fadeInSeconds);
    clip.fadeOut(fadeOutSeconds);
}

}  // namespace

std::vector<std::string> SoundBank::names() {
    return {MusicComposer::kName, "pass the level", "put", "reset", "rotate", "Button",
            "walk line"};
}

AudioClip SoundBank::make(const std::string& name) {
    if (name == MusicComposer::kName) return MusicComposer::compose();
    if (name == "pass the level") return passLevel();
    if (name == "put") return put();
    if (name == "reset") return reset();
    if (name == "rotate") return rotate();
    if (name == "Button") return button();
    if (name == "walk line") return walkLine();
    return {};
}

// A crisp, short click: a bright ping over a tiny noise transient.
AudioClip SoundBank::button() {
    AudioClip clip(kEffectRate, 1, 0.09);
    addPartial(clip, 0.0, 1500, 1.0, 0.0008, 0.009, 1150, 0.02);
    addPartial(clip, 0.0, 3100, 0.35, 0.0005, 0.004);
    addPartial(clip, 0.0, 620, 0.45, 0.001, 0.012);
    Noise noise(17);
    Biquad high(Biquad::Kind::HighPass, kRate);
    high.set(3500, 0.7);
    for (size_t i = 0; i < clip.frames(); ++i) {
        double t = static_cast<double>(i) / kRate;
        clip.samples[i] += static_cast<float>(0.35 * pluckEnvelope(t, 0.0004, 0.0022)) *
                           high.process(noise.next());
    }
    finish(clip, 0.0005, 0.015);
    return clip;
}

// A soft wooden tap: a few damped modes of a small block and a muffled knock.
AudioClip SoundBank::put() {
    AudioClip clip(kEffectRate, 1, 0.26);
    addPartial(clip, 0.0, 540, 1.0, 0.0015, 0.040, 500, 0.03);
    addPartial(clip, 0.0, 1480, 0.40, 0.0012, 0.017);
    addPartial(clip, 0.0, 2890, 0.16, 0.0010, 0.008);
    addPartial(clip, 0.0, 190, 0.55, 0.0025, 0.028, 150, 0.04);
    Noise noise(23);
    Biquad band(Biquad::Kind::BandPass, kRate);
    band.set(1900, 1.4);
    for (size_t i = 0; i < clip.frames(); ++i) {
        double t = static_cast<double>(i) / kRate;
        clip.samples[i] +=
            static_cast<float>(0.9 * pluckEnvelope(t, 0.0008, 0.004)) * band.process(noise.next());
    }
    addRoom(clip, 0.35, 0.25, 0.5);
    finish(clip, 0.001, 0.06);
    return clip;
}

// A soft whoosh falling in pitch with a low blip under it: the piece flies home.
AudioClip SoundBank::reset() {
    AudioClip clip(kEffectRate, 1, 0.55);
    Noise noise(31);
    Biquad band(Biquad::Kind::BandPass, kRate);
    Biquad low(Biquad::Kind::LowPass, kRate);
    low.set(5000, 0.7);
    for (size_t i = 0; i < clip.frames(); ++i) {
        double t = static_cast<double>(i) / kRate;
        if (i % 32 == 0) band.set(2600 * std::exp(-t / 0.16) + 380, 1.6);
        clip.samples[i] +=
            static_cast<float>(0.9 * bump(t, 0.11, 0.42)) * low.process(band.process(noise.next()));
    }
    addPartial(clip, 0.04, 460, 0.38, 0.012, 0.085, 215, 0.07);
    addPartial(clip, 0.04, 920, 0.06, 0.012, 0.05, 430, 0.07);
    addRoom(clip, 0.4, 0.35, 0.45);
    finish(clip, 0.004, 0.08);
    return clip;
}

// A short rising swish ending in a light tick: a quarter turn of a piece.
AudioClip SoundBank::rotate() {
    AudioClip clip(kEffectRate, 1, 0.24);
    Noise noise(41);
    Biquad band(Biquad::Kind::BandPass, kRate);
    for (size_t i = 0; i < clip.frames(); ++i) {
        double t = static_cast<double>(i) / kRate;
        if (i % 32 == 0) band.set(1100 + 3600 * std::min(1.0, t / 0.14), 2.2);
        clip.samples[i] +=
            static_cast<float>(0.85 * bump(t, 0.08, 0.15)) * band.process(noise.next());
    }
    addPartial(clip, 0.115, 2650, 0.22, 0.0008, 0.007);
    addPartial(clip, 0.115, 1320, 0.14, 0.0008, 0.012);
    addRoom(clip, 0.3, 0.2, 0.5);
    finish(clip, 0.003, 0.05);
    return clip;
}

// A bright rising arpeggio that lands on a ringing major chord.
AudioClip SoundBank::passLevel() {
    AudioClip clip(kEffectRate, 1, 2.1);
    struct Note {
        double time, midi, amp;
    };
    const Note notes[] = {
        {0.00, 72, 0.55}, {0.09, 76, 0.55}, {0.18, 79, 0.6}, {0.27, 84, 0.65},
        {0.40, 84, 0.5},  {0.40, 88, 0.45}, {0.40, 91, 0.4}, {0.40, 60, 0.35},
    };
    for (const Note& n : notes) {
        double hz = noteHz(n.midi);
        // Bell-like partials: a clean fundamental with a few quickly fading overtones.
        addPartial(clip, n.time, hz, n.amp, 0.003, 0.55);
        addPartial(clip, n.time, hz * 2.0, n.amp * 0.30, 0.002, 0.25);
        addPartial(clip, n.time, hz * 3.01, n.amp * 0.12, 0.002, 0.12);
        addPartial(clip, n.time, hz * 4.2, n.amp * 0.06, 0.001, 0.07);
    }
    // A short sparkle over the final chord.
    Noise pick(53);
    const double sparkle[] = {96, 100, 103, 108};
    for (int i = 0; i < 6; ++i) {
        double t = 0.42 + 0.06 * i + 0.02 * pick.unit();
        addPartial(clip, t, noteHz(sparkle[i % 4]), 0.10, 0.002, 0.09);
    }
    addRoom(clip, 0.6, 0.55, 0.35);
    finish(clip, 0.002, 0.35);
    return clip;
}

// Tiny high bell pings scattered over a moment, swelling and fading: a sparkle.
AudioClip SoundBank::walkLine() {
    AudioClip clip(kEffectRate, 1, 1.4);
    Noise pick(61);
    const double scale[] = {96, 98, 100, 103, 105, 108};  // pentatonic, octave 7
    const int pings = 16;
    for (int i = 0; i < pings; ++i) {
        double t = 0.9 * i / pings + 0.03 * pick.unit();
        double midi = scale[static_cast<int>(pick.unit() * 5.99f)];
        double amp = 0.25 + 0.75 * bump(t + 0.01, 0.3, 0.95);
        addPartial(clip, t, noteHz(midi), amp * 0.5, 0.002, 0.11);
        addPartial(clip, t, noteHz(midi) * 2.01, amp * 0.12, 0.001, 0.05);
    }
    Noise air(67);
    Biquad band(Biquad::Kind::BandPass, kRate);
    band.set(7000, 1.0);
    for (size_t i = 0; i < clip.frames(); ++i) {
        double t = static_cast<double>(i) / kRate;
        clip.samples[i] +=
            static_cast<float>(0.035 * bump(t, 0.35, 1.0)) * band.process(air.next());
    }
    addRoom(clip, 0.8, 0.6, 0.3);
    finish(clip, 0.003, 0.3);
    return clip;
}

}  // namespace assetgen
