// The moves of a game, so that they can be taken back one by one. Taking a move back is a move
// like any other (it slides the same panel back, and counts), but it is not itself recorded:
// taking back again walks further back, to the position after the shuffle.
#pragma once

#include <optional>
#include <vector>

#include "puzzle.h"

namespace plavendo {

class MoveHistory {
public:
    void Record(const Move& move) { moves_.push_back(move); }
    void Clear() { moves_.clear(); }
    bool Empty() const { return moves_.empty(); }

    // The move that takes the last recorded one back, judged on the position as it is now, and
    // forgets it; nothing when there is no move to take back.
    std::optional<Move> TakeBack(const Board& board, TCellHome empty, BoardSize size);

private:
    std::vector<Move> moves_;
};

}  // namespace plavendo
