/*
 * Draws its numbers from one shared generator with a fixed starting seed, so the same calls give
 * the same sequence until InitState sets another seed.
 */
#include "engine/Random.h"

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 gen(12345u);
    return gen;
}
void Random::InitState(std::uint32_t seed) {
    Engine().seed(seed);
}
int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns without a draw, leaving the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
}
float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Map a 24-bit draw onto [min, max] so both ends can come out.
    const std::uint32_t bits = Engine()() >> 8;
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    return minInclusive + (maxInclusive - minInclusive) * t;
}
float Random::value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
