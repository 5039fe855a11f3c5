#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's one random generator. Seed it for repeatable runs.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : generator_(seed) {}
    void seed(std::uint64_t seed) { generator_.seed(seed); }

    // A whole number from [a, b): never b. Returns a when the range is empty.
    int range(int a, int b);
    // A float from [a, b]: both ends can come up.
    float range(float a, float b);

private:
    std::uint64_t below(std::uint64_t bound);  // uniform in [0, bound), bound > 0

    std::mt19937_64 generator_;
};

}  // namespace engine
