// Whole-file reads and crash-safe writes, with errors the player can read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace plavendo {

// The reason for a failed system call, in the player's words.
std::string SystemErrorText(int err);

// Up to maxBytes from the start of the file, opened for reading only. Raises IoError when it
// cannot be opened or read.
std::vector<std::uint8_t> ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes);

// Writes to a temporary file beside the file that path finally names (through any symlinks)
// and renames it over that file, keeping its mode and, where allowed, its owner, so a failure at
// any point leaves the old file whole. Where no temporary file can be made or swapped in there
// (a folder the user cannot write, a file they can), the file is rewritten in place instead.
// Raises IoError naming path.
void WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace plavendo
