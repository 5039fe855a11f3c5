#include "engine/services/Random.h"

#include <limits>

namespace engine {

std::uint64_t Random::below(std::uint64_t bound) {
    // Rejection keeps every value equally likely; the standard distributions
    // differ between library versions, and runs must repeat exactly.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
    std::uint64_t x;
    do {
        x = generator_();
    } while (x >= limit);
    return x % bound;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - static_cast<std::int64_t>(a));
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(below(span)));
}

float Random::range(float a, float b) {
    // 2^24 + 1 equally spaced steps from a to b, both included.
    constexpr std::uint64_t steps = 1u << 24;
    const double t = static_cast<double>(below(steps + 1)) / static_cast<double>(steps);
    return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

}  // namespace engine
