// How long a standard MIDI file lasts, read from its bytes: tempo changes, running status, time
// code, and the files that cannot be measured.
#include "core/midi.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "midi_files.h"

namespace plavendo {
namespace {

using namespace test_support;

// Builds small MIDI files in memory and checks the playing time computed from their bytes, or that
// none is given for input that cannot be measured. Short event strings are joined with delta times
// into tracks, wrapped in a file and passed to one call per case.
TEST(MidiLength, ReadsTheLengthOrRefuses) {
    const std::string note = Raw({0x90, 60, 100});
    const std::string off = Raw({0x80, 60, 0});
    const std::string slow = Raw({0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40});  // 1,000,000 µs a beat
    // The division is 480 ticks a beat, and with no tempo event a beat lasts 500,000 µs, so 480
    // ticks take 0.5 s.
    const std::string oneBeat =
        Smf(480, {Delta(0) + note + Delta(480) + off + Delta(0) + kEndOfTrack});

    struct Case {
        const char* what;
        std::string smf;
        std::optional<double> seconds;
    };
    // The tempo change gives 0.5 s for the first beat and 1 s for the second. Running status
    // leaves out the repeated 0x90, and its deltas 240 + 240 + 480 make two beats. In 0xE728 the
    // high byte is -25 and the low byte 40, so 1000 ticks pass a second and 500 take 0.5 s.
    const Case cases[] = {
        {"one beat at the default tempo", oneBeat, 0.5},
        {"tempo change midway",
         Smf(480,
             {Delta(0) + note + Delta(480) + slow + Delta(480) + off + Delta(0) + kEndOfTrack}),
         1.5},
        {"end of track after the last note counts",
         Smf(480, {Delta(0) + note + Delta(240) + off + Delta(720) + kEndOfTrack}), 1.0},
        {"running status and a program change",
         Smf(480,
             {Delta(0) + Raw({0xC0, 5}) + Delta(0) + note + Delta(240) + Raw({60, 0}) + Delta(240) +
              Raw({62, 90}) + Delta(480) + Raw({62, 0}) + Delta(0) + kEndOfTrack}),
         1.0},
        {"sysex and a long delta",
         Smf(480, {Delta(0) + Raw({0xF0, 0x03, 0x7E, 0x09, 0xF7}) + Delta(0) + note + Delta(20000) +
                   off + Delta(0) + kEndOfTrack}),
         20000 / 960.0},
        {"the tempo of the first track times the longest",
         Smf(480, {Delta(0) + slow + Delta(0) + kEndOfTrack,
                   Delta(0) + note + Delta(960) + off + Delta(0) + kEndOfTrack}),
         2.0},
        {"time code: 25 frames of 40 ticks",
         Smf(0xE728, {Delta(0) + note + Delta(500) + off + Delta(0) + kEndOfTrack}), 0.5},
        {"text file", "just some text, not a tune", std::nullopt},
        {"track longer than the file", oneBeat.substr(0, oneBeat.size() - 4), std::nullopt},
        {"data byte with no status", Smf(480, {Delta(0) + Raw({60, 100}) + Delta(0) + kEndOfTrack}),
         std::nullopt},
        {"no tracks", Smf(480, {}), std::nullopt},
        {"division zero", Smf(0, {Delta(0) + note + Delta(480) + off + Delta(0) + kEndOfTrack}),
         std::nullopt},
        {"nothing but an end", Smf(480, {Delta(0) + kEndOfTrack}), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<double> got = MidiLengthSeconds(c.smf);
        EXPECT_EQ(got.has_value(), c.seconds.has_value());
        // EXPECT_EQ does not stop the test, so both optionals are checked before being read.
        if (got && c.seconds) {
            EXPECT_NEAR(*got, *c.seconds, 1e-9);
        }
    }
}

}  // namespace
}  // namespace plavendo
