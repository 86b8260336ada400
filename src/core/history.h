// The strokes of a game (a move, or a line slide of several), so that they can be taken back one
// by one and then redone. Taking a stroke back is a stroke like any other (it slides the same
// panels back, and counts), but it is not itself recorded: taking back again walks further back,
// to the position where play began. Redoing plays again what was last taken back, counted too;
// any stroke of the player's empties what can be redone.
#pragma once

#include <optional>
#include <vector>

#include "puzzle.h"

namespace plavendo {

class MoveHistory {
public:
    void Record(const Stroke& stroke) {
        strokes_.push_back(stroke);
        undone_.clear();
    }
    void Clear() {
        strokes_.clear();
        undone_.clear();
    }
    bool Empty() const { return strokes_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }

    // The stroke that takes the last recorded one back, judged on the position as it is now, and
    // keeps that one to redo; nothing when there is no stroke to take back, or when the position
    // is not the one the stroke left (changed behind the history's back).
    std::optional<Stroke> TakeBack(const Board& board, TCellHome empty, BoardSize size);
    // The stroke last taken back, played again on the position as it is now, recorded again;
    // nothing when there is none, or the position is not the one it was taken back to.
    std::optional<Stroke> Redo(const Board& board, TCellHome empty, BoardSize size);

private:
    std::vector<Stroke> strokes_;
    std::vector<Stroke> undone_;
};

}  // namespace plavendo
