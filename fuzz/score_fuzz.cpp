// Fuzz target: the high-score reader; a short file changes nothing, a long one no negative entry.
#include <algorithm>

#include "core/formats.h"
#include "fuzz/fuzz_check.h"

using namespace plavendo;
using plavendo::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HiScore h;
    h.entries.fill(12345);
    const HiScore before = h;
    const bool read = DecodeScore({data, size}, h);
    Require(read == (size >= kScoreFileSize), "the length decided wrongly whether to read");
    if (!read) {
        Require(h.entries == before.entries, "a refused score file changed the table");
        return 0;
    }
    const ScoreBytes out = EncodeScore(h);
    for (std::size_t i = 0; i < h.entries.size(); ++i) {
        Require(h.entries[i] >= 0, "a negative entry was kept");
        // A non-negative entry is kept exactly, so writing it back gives its four bytes again.
        const bool negative = (data[i * 4 + 3] & 0x80) != 0;
        Require(
            negative ? h.entries[i] == 0 : std::equal(&out[i * 4], &out[i * 4 + 4], &data[i * 4]),
            "an entry was not kept as read");
    }
    return 0;
}
