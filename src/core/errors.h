// The errors the program raises; each carries a message the player can read: what() is its
// Japanese (UTF-8), text() the same message for the windows to show in the player's language.
#pragma once

#include <stdexcept>
#include <string>

#include "text.h"

namespace plavendo {

// Base of every error the application's handler shows in a message box.
class PlavendoError : public std::runtime_error {
public:
    explicit PlavendoError(Text message)
        : std::runtime_error(message.Shown()), text_(std::move(message)) {}

    const Text& text() const { return text_; }

private:
    Text text_;
};

// A file could not be opened, created, read, written, renamed or closed.
class IoError : public PlavendoError {
public:
    using PlavendoError::PlavendoError;
};

// A file was read whole but holds values the game cannot use.
class FormatError : public PlavendoError {
public:
    using PlavendoError::PlavendoError;
};

// An index into the board, the panels or the score table was out of range.
class RangeError : public PlavendoError {
public:
    using PlavendoError::PlavendoError;
};

// Text that cannot be stored in code page 932.
class EncodingError : public PlavendoError {
public:
    using PlavendoError::PlavendoError;
};

// The media player could not open or play a file.
class MediaError : public PlavendoError {
public:
    using PlavendoError::PlavendoError;
};

}  // namespace plavendo
