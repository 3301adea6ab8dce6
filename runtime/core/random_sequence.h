// The program's random sequence: PCG32 (O'Neill, pcg-random.org), small and well studied.
#pragma once

#include <cstdint>

namespace form {

class RandomSequence final {
public:
    // Unseeded, every program start draws the same sequence.
    RandomSequence() { seed(defaultSeed); }

    void seed(std::uint64_t initialState);

    // A single strictly inside [0, 1): the top 24 bits of the next output, which a float holds
    // exactly, so rounding can never reach 1.
    float next();

private:
    std::uint32_t nextBits();

    static constexpr std::uint64_t defaultSeed = 0x853c49e6748fea9bULL;
    static constexpr std::uint64_t multiplier = 6364136223846793005ULL;
    static constexpr std::uint64_t increment = 0xda3e39cb94b95bdfULL; // odd: a full period
    std::uint64_t m_state = 0;
};

} // namespace form
