// The game's own pseudo-random generator: every shuffle and every taken panel comes from it,
// so that a seed always gives the same game.
#pragma once

#include <cstdint>

namespace plavendo {

// The bits of v in reverse order (bit 0 becomes bit 31), through a byte table.
std::uint32_t BitReverse(std::uint32_t v);

// The seed for a time of day: seconds since local midnight (fraction allowed), rounded half to
// even.
std::int32_t SeedForTimeOfDay(double secondsSinceMidnight);

class Trandom {
public:
    std::uint32_t lowSeed = 0;   // gives the low 16 bits of each output
    std::uint32_t highSeed = 0;  // gives the high 16 bits of each output

    void SetSeed(std::int32_t seed);
    void SeedByClock();  // local time of day, see SeedForTimeOfDay
    void Advance();
    std::uint32_t NextWord();
    std::int32_t NextInt(std::int32_t n);  // 0 .. n-1; n must be positive
};

}  // namespace plavendo
