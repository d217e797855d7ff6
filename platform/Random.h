#pragma once
// The process-wide pseudo-random generator that draws access-key codes. Tests
// install their own generator to pin the draws.
#include <cstdint>

namespace quorlen::platform {

class IRandom {
public:
    virtual ~IRandom() = default;
    // A number from 0 to range - 1 (0 when range <= 0).
    virtual int64_t Next(int64_t range) = 0;
    virtual void Seed(uint64_t seed) = 0;
};

IRandom& RandomGenerator();
// Installs a generator that the caller keeps alive; nullptr restores the default.
void SetRandomGenerator(IRandom* generator);
// Seeds the default generator from the system's entropy source.
void Randomize();

}  // namespace quorlen::platform
