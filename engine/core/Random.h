#pragma once
// The one source of randomness. Tests seed it.
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    static void seed(uint32_t seed);
    static float value();                      // 0..1 inclusive
    static float range(float min, float max);  // min..max inclusive
    static int range(int min, int maxExclusive);
    static std::mt19937& generator();
};

}  // namespace eng
