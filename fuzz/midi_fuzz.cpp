// Fuzz target: the MIDI length reader never reads past its bytes, and a length it gives is a
// real duration.
#include <cmath>
#include <string_view>

#include "core/midi.h"
#include "fuzz/fuzz_check.h"

using plavendo::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<double> seconds = plavendo::MidiLengthSeconds(bytes);
    if (seconds) Require(std::isfinite(*seconds) && *seconds > 0.0, "a length that is no duration");
    if (size < 14) Require(!seconds, "a file shorter than its header had a length");
    return 0;
}
