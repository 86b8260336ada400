// Taking moves back.
#include "history.h"

namespace plavendo {

std::optional<Move> MoveHistory::TakeBack(const Board& board, TCellHome empty, BoardSize size) {
    if (moves_.empty()) return std::nullopt;
    const Move last = moves_.back();
    // The panel that moved last stands where the empty cell was; it slides back into the cell
    // it came from, which is the empty cell now. A position that disagrees (changed behind the
    // history's back) gives nothing, and the history is kept.
    if (last.from != empty) return std::nullopt;
    std::optional<Move> back = MoveAt(board, empty, size, last.to);
    if (back) moves_.pop_back();
    return back;
}

}  // namespace plavendo
