/*
 * Draws all values from one shared generator, so a single seed fixes the sequence.
 */
#include "engine/core/Random.h"

namespace eng {

std::mt19937& Random::generator() {
    static std::mt19937 gen(12345u);
    return gen;
}

void Random::seed(uint32_t seed) { generator().seed(seed); }

float Random::value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator()); }

float Random::range(float min, float max) {
    // Reversed bounds are swapped.
    if (max < min) std::swap(min, max);
    return min + (max - min) * value();
}

int Random::range(int min, int maxExclusive) {
    // An empty range returns min without drawing; range(0, 3) gives 0, 1 or 2.
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(generator());
}

}  // namespace eng
