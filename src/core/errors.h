// The errors the program raises; each carries a message the player can read (Japanese, UTF-8).
#pragma once

#include <stdexcept>
#include <string>

namespace plavendo {

// Base of every error the application's handler shows in a message box.
class PlavendoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
