// When was an input event made, on our own clock? Window systems stamp input with their own
// millisecond clock (X's server time, a compositor's time), whose origin we do not know and
// which wraps every 49.7 days. The gap between our clock and theirs is learnt from the events
// themselves: an event can arrive no sooner than it was made, so the smallest gap seen between
// its arrival and its stamp is the offset of the two clocks plus the shortest delivery time.
// That is what tells a key pressed while the window was busy (the start pause, the shown
// shuffle, a slide) from one pressed after it.
#pragma once

#include <cstdint>
#include <optional>

namespace plavendo {

class InputAge {
public:
    // An event stamped `stamp` arrived at `arrivedMs` on our clock. A stamp of 0 means the
    // event carries no time (made by a program, not by the window system) and teaches nothing.
    void Observe(std::uint32_t stamp, std::int64_t arrivedMs);

    // Whether the event stamped `stamp` was made before `momentMs` on our clock; false when it
    // carries no time or before any event has taught the offset.
    bool MadeBefore(std::uint32_t stamp, std::int64_t momentMs) const;

private:
    // Our clock minus theirs, modulo 2^32, as small as any event has shown it.
    std::optional<std::uint32_t> offset_;
};

}  // namespace plavendo
