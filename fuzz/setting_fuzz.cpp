// Fuzz target: the settings reader on any 800 bytes, and the clamp that follows it.
#include <cstring>

#include "core/formats.h"
#include "fuzz/fuzz_check.h"

using namespace plavendo;
using plavendo::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The program reads the first 800 bytes; a shorter file only overlays a record it already
    // holds, so the rest of the record is zero here.
    SettingBytes in{};
    std::memcpy(in.data(), data, std::min(size, in.size()));

    TGameSetting s = DecodeSetting(in);
    // The record keeps every byte it read except the five flags, which become 0 or 1.
    SettingBytes expected = in;
    for (std::size_t flag : {8u, 9u, 28u, 29u, 30u}) expected[flag] = in[flag] != 0;
    Require(EncodeSetting(s) == expected, "re-encoding a decoded setting changed its bytes");

    // The paths decode to text without failing, whatever their bytes.
    for (const ShortString* field : {&s.imageFile, &s.BGMFile, &s.soundFile}) {
        Require(field->Cp932().size() == field->bytes[0], "a short string lost its length");
        (void)field->Utf8();
    }

    ClampSetting(s);
    Require(s.NX >= 3 && s.NX <= 10 && s.NY >= 3 && s.NY <= 10, "board size left out of range");
    Require(s.speed >= 1 && s.speed <= 7, "speed left out of range");
    Require(s.sizeIndex >= 0 && s.sizeIndex <= 2, "sizeIndex left out of range");
    return 0;
}
