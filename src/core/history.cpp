// Taking strokes back and redoing them.
#include "history.h"

namespace plavendo {

namespace {

// The stroke a press on `cell` makes, when it has exactly the length expected.
std::optional<Stroke> LineOf(const Board& board, TCellHome empty, BoardSize size, TCellHome cell,
                             std::size_t length) {
    Stroke stroke = LineMovesAt(board, empty, size, cell);
    if (stroke.empty() || stroke.size() != length) return std::nullopt;
    return stroke;
}

}  // namespace

std::optional<Stroke> MoveHistory::TakeBack(const Board& board, TCellHome empty, BoardSize size) {
    if (strokes_.empty()) return std::nullopt;
    const Stroke& last = strokes_.back();
    // The empty cell stands where the last panel of the stroke was; a press on the cell the
    // stroke began at, the empty cell then, slides the same panels back.
    if (last.back().from != empty) return std::nullopt;
    std::optional<Stroke> back = LineOf(board, empty, size, last.front().to, last.size());
    if (!back) return std::nullopt;
    undone_.push_back(last);
    strokes_.pop_back();
    return back;
}

std::optional<Stroke> MoveHistory::Redo(const Board& board, TCellHome empty, BoardSize size) {
    if (undone_.empty()) return std::nullopt;
    const Stroke& again = undone_.back();
    if (again.front().to != empty) return std::nullopt;
    std::optional<Stroke> stroke = LineOf(board, empty, size, again.back().from, again.size());
    if (!stroke) return std::nullopt;
    strokes_.push_back(*stroke);
    undone_.pop_back();
    return stroke;
}

}  // namespace plavendo
