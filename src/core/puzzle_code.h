// Puzzle codes (問題コード): a board size and an arrangement as a short text that a player can
// copy, type or read aloud, so that two people can play the same board.
//
// The code, in the canonical form PuzzleCode writes, is one run of characters of the alphabet
//     0123456789ABCDEFGHJKMNPQRSTVWXYZ        (values 0..31; no I, L, O, U)
// in four fields:
//     P          the version mark of this format
//     W H        the width and the height, one character each, 3..9 or A for 10
//     arrangement the position as one number, in base 32, most significant first, padded with 0
//                to the width of the largest number of its size
//     check      one character over everything before it
// A reader ignores ASCII case, white space and '-', and reads I and L as 1 and O as 0, so a code
// may be grouped or lower-cased for reading aloud and still name the same board. The text is
// UTF-8, and the full-width letters, digits, hyphen and space that a Japanese input method types
// read as their ASCII forms.
//
// The arrangement number. Cells and homes are counted from 0 along the rows (cell (x, y) is
// (y − 1)·W + x − 1). The position is the permutation perm[cell] = home of the panel in it (the
// empty cell holds the home of the taken panel, which may be any home) and the empty cell e. With
// n = W·H and the Lehmer digits d[i] = how many cells j > i hold a smaller home than cell i
// (0 <= d[i] < n − i),
//     number = (((d[0]·(n − 1) + d[1])·(n − 2) + … + d[n − 1])·n + e,
// a number below n·n!: 5 characters for a 3 × 3, 10 for a 4 × 4, 107 for a 10 × 10. A number
// from n·n! up names no arrangement.
//
// The check character is c = α·s in GF(32) (polynomial x⁵ + x² + 1, α = x), where s starts at 0
// and takes s = α·s + v for each value v of the characters before it: the code's values weighted
// by distinct powers of α add up to zero. Any one mistyped character and any swap of two
// neighbouring different characters change that sum, so they are refused.
#pragma once

#include <string>
#include <string_view>

#include "board.h"

namespace plavendo {

// The longest code of any board size (a 10 × 10), in characters, as PuzzleCode writes it.
constexpr int kLongestPuzzleCode = 111;

// The canonical code of a position: upper case, no blanks. Raises RangeError for a size the game
// does not play, FormatError for a board that does not hold every home once or an empty cell off
// the board, UnsolvableError (solver.h) for one that cannot be completed: a code names only
// boards the game can play. A complete board has a code as well (P3300008J for the 3 × 3), so
// that every position reached in play can be written; ReadPuzzleCode refuses it.
std::string PuzzleCode(const Position& position);

// The position a code names. Raises FormatError, with a message for the player, for a code that
// is empty, holds a character outside the alphabet (named in the message), fails its check
// character, has another version mark, a size outside 3..10, the wrong length for its size, a
// number that names no arrangement or the complete board, which leaves nothing to play;
// UnsolvableError (a FormatError) for an arrangement that cannot be completed. Reads
// at most kLongestPuzzleCode characters of the code, however long the text.
Position ReadPuzzleCode(std::string_view text);

// Whether the first character the reader reads in `text` is this format's version mark: what
// tells a code mistyped further on from a text that is no code at all.
bool StartsLikePuzzleCode(std::string_view text);

// The check character that completes `body` (read as ReadPuzzleCode reads a code) into a code
// that passes its check; FormatError for a character outside the alphabet or a body longer than
// any code. For tools and tests that build codes by hand.
char PuzzleCodeCheck(std::string_view body);

}  // namespace plavendo
