// Standard MIDI files built byte by byte, for the tests of what measures them and what plays them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace plavendo::test_support {

// v in `count` bytes, most significant first, as every number of a MIDI file is stored.
inline std::string BigEndianBytes(std::uint32_t v, int count) {
    std::string out;
    for (int i = count - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// A standard MIDI file from raw track bodies (each without its chunk header).
inline std::string Smf(std::uint16_t division, std::initializer_list<std::string> tracks,
                       std::uint16_t format = 1) {
    std::string smf = "MThd" + BigEndianBytes(6, 4) + BigEndianBytes(format, 2) +
                      BigEndianBytes(static_cast<std::uint32_t>(tracks.size()), 2) +
                      BigEndianBytes(division, 2);
    for (const std::string& body : tracks) {
        smf += "MTrk" + BigEndianBytes(static_cast<std::uint32_t>(body.size()), 4) + body;
    }
    return smf;
}

// A delta time as a variable-length quantity.
inline std::string Delta(std::uint32_t ticks) {
    std::string out(1, static_cast<char>(ticks & 0x7F));
    for (ticks >>= 7; ticks != 0; ticks >>= 7) {
        out.insert(out.begin(), static_cast<char>(0x80 | (ticks & 0x7F)));
    }
    return out;
}

// Event bytes written as numbers.
inline std::string Raw(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

inline const std::string kEndOfTrack = Raw({0xFF, 0x2F, 0x00});

}  // namespace plavendo::test_support
