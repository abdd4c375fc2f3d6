#pragma once
// A small deterministic generator (SplitMix64). Unlike the standard distributions its
// draws are the same on every platform and library, so content is reproducible from a seed.
#include <cstdint>
#include <vector>

namespace levelgen {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n); n > 0.
    uint32_t below(uint32_t n) {
        return static_cast<uint32_t>((static_cast<unsigned __int128>(next()) * n) >> 64);
    }
    int range(int lo, int hiInclusive) {
        return lo + static_cast<int>(below(static_cast<uint32_t>(hiInclusive - lo + 1)));
    }
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    bool chance(double p) { return uniform() < p; }

    template <typename T>
    void shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[below(static_cast<uint32_t>(i))]);
    }

    // A seed for an independent stream, derived from a parent seed and labels.
    static uint64_t derive(uint64_t seed, uint64_t a, uint64_t b = 0, uint64_t c = 0) {
        Rng r(seed ^ (a * 0xD1B54A32D192ED03ull) ^ (b * 0xABC98388FB8FAC03ull) ^
              (c * 0x8CB92BA72F3D8DD7ull));
        r.next();
        return r.next();
    }

private:
    uint64_t state_;
};

}  // namespace levelgen
