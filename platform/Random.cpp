/*
 * Hands out draws through one swappable pointer, which starts at a built-in Mersenne Twister
 * engine.
 */
#include "platform/Random.h"

#include <random>

namespace quorlen::platform {

namespace {

class DefaultRandom final : public IRandom {
public:
    int64_t Next(int64_t range) override {
        if (range <= 0) return 0;
        // Both bounds are inclusive, hence range - 1: a range of 10 draws 0 to 9.
        return std::uniform_int_distribution<int64_t>(0, range - 1)(engine_);
    }
    void Seed(uint64_t seed) override { engine_.seed(seed); }

private:
    std::mt19937_64 engine_{std::random_device{}()};
};

DefaultRandom defaultRandom;
IRandom* current = &defaultRandom;

}  // namespace

IRandom& RandomGenerator() { return *current; }

void SetRandomGenerator(IRandom* generator) { current = generator ? generator : &defaultRandom; }

// Reseeds the default generator even while another is installed.
void Randomize() { defaultRandom.Seed((uint64_t{std::random_device{}()} << 32) | std::random_device{}()); }

}  // namespace quorlen::platform
