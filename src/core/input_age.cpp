// The offset between the window system's input clock and ours, learnt from the events themselves.
#include "core/input_age.h"

namespace plavendo {

namespace {

// Differences of two wrapping 32-bit times, read as the nearer of the two ways round.
std::int32_t Signed(std::uint32_t difference) { return static_cast<std::int32_t>(difference); }

}  // namespace

void InputAge::Observe(std::uint32_t stamp, std::int64_t arrivedMs) {
    if (stamp == 0) return;
    const std::uint32_t gap = static_cast<std::uint32_t>(arrivedMs) - stamp;
    if (!offset_ || Signed(gap - *offset_) < 0) offset_ = gap;
}

bool InputAge::MadeBefore(std::uint32_t stamp, std::int64_t momentMs) const {
    if (stamp == 0 || !offset_) return false;
    const std::uint32_t made = stamp + *offset_;
    return Signed(static_cast<std::uint32_t>(momentMs) - made) > 0;
}

}  // namespace plavendo
