/*
 * Expands one 64-bit seed into four state words, which next() scrambles on every draw, so equal
 * seeds give equal sequences.
 */
#include "Random.h"

#include <chrono>

namespace tk {

namespace {
uint64_t splitmix(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}
} // namespace

void Random::seed(uint64_t value)
{
    // splitmix advances value by reference, so the four words differ; an all-zero state would make
    // next() return 0 forever.
    for (auto& s : s_)
        s = splitmix(value);
}

void Random::seedFromClock()
{
    seed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

uint64_t Random::next()
{
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

} // namespace tk
