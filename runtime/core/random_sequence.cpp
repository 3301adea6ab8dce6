/*
 * Advances a 64-bit state and scrambles each old value into 32 bits, so equal seeds give equal
 * sequences.
 */
#include "random_sequence.h"

namespace form {

void RandomSequence::seed(std::uint64_t initialState) {
    // The reference seeding: one step, add the seed, one more step.
    m_state = 0;
    nextBits();
    m_state += initialState;
    nextBits();
}

std::uint32_t RandomSequence::nextBits() {
    const std::uint64_t old = m_state;
    m_state = old * multiplier + increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // At rotation 0 the mask makes the left shift 0 instead of 32, which would be undefined for 32
    // bits.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

float RandomSequence::next() {
    constexpr float twoToMinus24 = 1.0f / 16777216.0f;
    return static_cast<float>(nextBits() >> 8) * twoToMinus24;
}

} // namespace form
