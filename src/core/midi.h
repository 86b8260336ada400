// The one fact the media player needs from a MIDI file before playing it: how long it lasts.
#pragma once

#include <optional>
#include <string_view>

namespace plavendo {

// Length in seconds up to the last event of any track of a standard MIDI file, or nothing when
// the bytes are not one that can be measured.
std::optional<double> MidiLengthSeconds(std::string_view bytes);

}  // namespace plavendo
