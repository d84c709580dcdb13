#pragma once
#include <cstdint>

namespace tk {

// The program's one pseudo-random generator (xoshiro256**), seeded from the
// clock at start; tests seed it with a fixed value.
class Random {
public:
    Random() { seed(0x6b6176617261ull); }
    void seed(uint64_t value);
    void seedFromClock();

    // Uniform integer 0..n-1; 0 when n <= 0. Multiply and shift: the bias
    // is below n / 2^32, far under anything a round can show.
    int below(int n)
    {
        if (n <= 0)
            return 0;
        return static_cast<int>((static_cast<uint64_t>(next32()) * static_cast<uint64_t>(n)) >> 32);
    }

private:
    uint32_t next32() { return static_cast<uint32_t>(next() >> 32); }
    uint64_t next();
    uint64_t s_[4] {};
};

} // namespace tk
