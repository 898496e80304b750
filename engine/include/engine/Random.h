#pragma once
// The one seeded random source of the engine: game code, tweens and effects draw from it,
// so a run with the same seed and input reproduces itself.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // Integer range excludes `maxExclusive` (min..max-1); returns min when max <= min.
    static int Range(int minInclusive, int maxExclusive);
    // Float range includes both ends.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    static float value();
    static std::mt19937& Engine();
};

}  // namespace engine
