// The length of a standard MIDI file, read from its bytes: the last event of any track, through
// the tempo changes.
#include "midi.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plavendo {

namespace {

// count bytes at pos, most significant first; the caller has checked that they are there.
std::uint32_t BigEndian(std::string_view b, std::size_t pos, int count) {
    std::uint32_t v = 0;
    // The cast comes before the OR because char may be signed, and a byte of 0x80 or more would
    // then spread ones over the higher bits. The bytes 01 E0 give 480.
    for (int i = 0; i < count; ++i) v = (v << 8) | static_cast<std::uint8_t>(b[pos + i]);
    return v;
}

// A cursor over part of the whole file's bytes. Reads stop at end_, the end of one track's chunk,
// so a damaged track cannot run into the next one. The caller must give pos <= end <=
// bytes.size(); from then on pos_ never passes end_.
class ByteReader {
public:
    ByteReader(std::string_view bytes, std::size_t pos, std::size_t end)
        : bytes_(bytes), pos_(pos), end_(end) {}

    bool AtEnd() const { return pos_ >= end_; }
    std::size_t Pos() const { return pos_; }
    std::string_view Bytes() const { return bytes_; }

    std::optional<std::uint8_t> Byte() {
        if (pos_ >= end_) return std::nullopt;
        return static_cast<std::uint8_t>(bytes_[pos_++]);
    }

    // A variable-length quantity: seven bits a byte, at most four bytes.
    std::optional<std::uint32_t> VarLen() {
        std::uint32_t value = 0;
        // The high bit says that another byte follows: 0x81 0x48 gives (1 << 7) | 0x48 = 200. Four
        // bytes fill at most 28 bits, so value cannot overflow.
        for (int i = 0; i < 4; ++i) {
            auto b = Byte();
            if (!b) return std::nullopt;
            value = (value << 7) | (*b & 0x7Fu);
            if ((*b & 0x80u) == 0) return value;
        }
        // The fourth byte still asked for another one.
        return std::nullopt;
    }

    bool Skip(std::size_t n) {
        // Comparing with what is left, instead of adding n to pos_, keeps a huge length from
        // overflowing the sum.
        if (end_ - pos_ < n) return false;
        pos_ += n;
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t pos_;
    std::size_t end_;
};

struct TempoChange {
    std::uint64_t tick;
    std::uint32_t microsPerQuarter;
};

// One record gathers all the tracks: endTick is the latest tick of any of them, and tempos holds
// their changes track after track, so it is not in tick order until it is sorted.
struct TrackScan {
    std::uint64_t endTick = 0;
    std::vector<TempoChange> tempos;
};

// Walks one track's events; false when the track is malformed.
bool ScanTrack(ByteReader& r, TrackScan& scan) {
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    while (!r.AtEnd()) {
        auto delta = r.VarLen();
        // A delta that fails leaves first empty too, so one test covers both reads.
        auto first = delta ? r.Byte() : std::nullopt;
        if (!first) return false;
        tick += *delta;
        std::uint8_t status = *first;
        bool haveData = false;
        // A byte below 0x80 is data: the event leaves out its status and repeats that of the last
        // channel event. Without such an event its length is unknown.
        if (status < 0x80) {
            if (running == 0) return false;
            status = running;
            haveData = true;  // the byte just read was the first data byte
        }
        if (status == 0xFF) {
            auto type = r.Byte();
            auto len = type ? r.VarLen() : std::nullopt;
            if (!len) return false;
            // The place is kept before the skip so that the tempo can be read back afterwards,
            // when Skip has shown that its bytes are there.
            const std::size_t at = r.Pos();
            if (!r.Skip(*len)) return false;
            if (*type == 0x51 && *len == 3)
                scan.tempos.push_back({tick, BigEndian(r.Bytes(), at, 3)});
            // Meta events count as well, so silence before the end-of-track mark is part of the
            // length.
            scan.endTick = std::max(scan.endTick, tick);
            if (*type == 0x2F) return true;
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            auto len = r.VarLen();
            if (!len || !r.Skip(*len)) return false;
            running = 0;
            scan.endTick = std::max(scan.endTick, tick);
            continue;
        }
        running = status;
        const std::uint8_t kind = status & 0xF0;
        const std::size_t dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        // After running status 0x90, the bytes 3C 40 need a skip of one, since 3C has already been
        // read as first.
        if (!r.Skip(dataBytes - (haveData ? 1 : 0))) return false;
        scan.endTick = std::max(scan.endTick, tick);
    }
    // A chunk that runs out between two events is accepted without an end-of-track mark.
    return true;
}

}  // namespace

std::optional<double> MidiLengthSeconds(std::string_view b) {
    if (b.size() < 14 || b.substr(0, 4) != "MThd") return std::nullopt;
    const std::uint32_t headerLen = BigEndian(b, 4, 4);
    // The upper bound keeps pos within the file, so b.size() - pos below cannot wrap.
    if (headerLen < 6 || headerLen > b.size() - 8) return std::nullopt;
    const std::uint32_t trackCount = BigEndian(b, 10, 2);
    const std::uint32_t division = BigEndian(b, 12, 2);
    if (division == 0) return std::nullopt;

    TrackScan scan;
    std::uint32_t tracks = 0;
    std::size_t pos = 8 + headerLen;
    // Chunks of other kinds are passed over and not counted. A file with fewer tracks than its
    // header says is measured by those it has.
    while (tracks < trackCount && b.size() - pos >= 8) {
        const std::uint32_t len = BigEndian(b, pos + 4, 4);
        if (len > b.size() - pos - 8) return std::nullopt;
        if (b.substr(pos, 4) == "MTrk") {
            ByteReader r(b, pos + 8, pos + 8 + len);
            if (!ScanTrack(r, scan)) return std::nullopt;
            ++tracks;
        }
        pos += 8 + len;
    }
    if (tracks == 0) return std::nullopt;

    double seconds = 0.0;
    // With division 0xE728 the high byte is -25 and the low byte 40, which makes 1000 ticks a
    // second.
    if (division & 0x8000u) {
        // Time code: frames a second (as a negative byte) and ticks a frame.
        const int fps = -static_cast<std::int8_t>(division >> 8);
        const int ticksPerFrame = static_cast<int>(division & 0xFFu);
        if (fps <= 0 || ticksPerFrame == 0) return std::nullopt;
        const double framesPerSecond = fps == 29 ? 29.97 : fps;
        seconds = static_cast<double>(scan.endTick) / (framesPerSecond * ticksPerFrame);
    } else {
        // Changes at the same tick keep their file order, so the last one read takes effect; those
        // before it cover no ticks.
        std::stable_sort(
            scan.tempos.begin(), scan.tempos.end(),
            [](const TempoChange& a, const TempoChange& c) { return a.tick < c.tick; });
        double micros = 500000.0;  // 120 beats a minute until a tempo event says otherwise
        std::uint64_t lastTick = 0;
        for (const auto& change : scan.tempos) {
            if (change.tick > scan.endTick) break;
            // At 480 ticks a quarter, a change at tick 960 adds 960 * 0.5 / 480 = 1 second under
            // the tempo that held until then.
            seconds += static_cast<double>(change.tick - lastTick) * micros / 1e6 / division;
            lastTick = change.tick;
            micros = change.microsPerQuarter;
        }
        // The last tempo holds to the end. Each tempo event also raised endTick, so the
        // subtraction cannot go below zero.
        seconds += static_cast<double>(scan.endTick - lastTick) * micros / 1e6 / division;
    }
    if (!(seconds > 0.0)) return std::nullopt;
    return seconds;
}

}  // namespace plavendo
