// The game's pseudo-random generator; all state arithmetic wraps modulo 2^32 in unsigned words.
#include "random.h"

#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

#include "errors.h"
#include "rounding.h"

namespace plavendo {

namespace {

constexpr std::array<std::uint8_t, 256> MakeByteReverseTable() {
    std::array<std::uint8_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned r = 0;
        for (unsigned bit = 0; bit < 8; ++bit) {
            // Bit i lands on bit 7 − i: b = 6 (bits 1 and 2) gives 0x40 | 0x20 = 0x60.
            if (b & (1u << bit)) r |= 0x80u >> bit;
        }
        table[b] = static_cast<std::uint8_t>(r);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kByteReverse = MakeByteReverseTable();

constexpr double kSecondsPerDay = 86400.0;

}  // namespace

std::uint32_t BitReverse(std::uint32_t v) {
    // Each byte is reversed by the table and the four change places end for end, so 1 becomes
    // 0x80000000.
    return (std::uint32_t{kByteReverse[v & 0xFFu]} << 24) |
           (std::uint32_t{kByteReverse[(v >> 8) & 0xFFu]} << 16) |
           (std::uint32_t{kByteReverse[(v >> 16) & 0xFFu]} << 8) |
           std::uint32_t{kByteReverse[v >> 24]};
}

std::int32_t SeedForTimeOfDay(double secondsSinceMidnight) {
    // A clock can only give 0..86400, but a value outside must not reach the conversion to int.
    if (!(secondsSinceMidnight > 0.0)) return 0;
    // Rounding can reach this value too: 86399.5 lies between an odd and an even number and goes
    // to 86400.
    if (secondsSinceMidnight >= kSecondsPerDay) return static_cast<std::int32_t>(kSecondsPerDay);
    return static_cast<std::int32_t>(RoundHalfEven(secondsSinceMidnight));
}

void Trandom::SetSeed(std::int32_t seed) {
    const auto s = static_cast<std::uint32_t>(seed);
    // Each half of the seed fills the upper 16 bits of one word; the lower 16 start the same for
    // every seed.
    highSeed = (s & 0xFFFF0000u) ^ 0x87ACD953u;
    lowSeed = ((s & 0x0000FFFFu) << 16) ^ 0x44AB9813u;
    // NextWord reads bits 8..23 only, so without these rounds the first output would miss the
    // upper byte of each seed half.
    for (int i = 0; i < 10; ++i) Advance();
}

void Trandom::SeedByClock() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // to_time_t drops the fraction; take the milliseconds from the same instant.
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    // The remainder keeps the sign of a time before the epoch: −250 becomes 750.
    if (ms < 0) ms += 1000;
    const long whole = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
    SetSeed(SeedForTimeOfDay(static_cast<double>(whole) + static_cast<double>(ms) / 1000.0));
}

void Trandom::Advance() {
    lowSeed *= 107u;
    highSeed *= 77u;
    // Uses highSeed already multiplied; the sum waits in t because the next line still needs the
    // multiplied lowSeed.
    const std::uint32_t t = BitReverse(highSeed - 1u) * 2u + lowSeed;
    highSeed += BitReverse(lowSeed - 1u) * 2u;
    lowSeed = t;
}

std::uint32_t Trandom::NextWord() {
    // Taken from the state before Advance, which prepares the next call.
    const std::uint32_t result = (((highSeed >> 8) & 0xFFFFu) << 16) | ((lowSeed >> 8) & 0xFFFFu);
    Advance();
    return result;
}

std::int32_t Trandom::NextInt(std::int32_t n) {
    // Refused before a word is drawn, so the sequence does not move; n = 1 gives 0 but still uses
    // one.
    if (n <= 0)
        throw RangeError(Tr("random", "乱数の範囲 %1 は正の数でなければなりません").With(n));
    return static_cast<std::int32_t>((NextWord() & 0x7FFFFFFFu) % static_cast<std::uint32_t>(n));
}

}  // namespace plavendo
