// Whole-file reads and crash-safe writes, with errors the player can read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "text.h"

namespace plavendo {

// The reason for a failed system call, in the player's words.
Text SystemErrorText(int err);

// Up to maxBytes from the start of the file, opened for reading only. Raises IoError when it
// cannot be opened or read.
std::vector<std::uint8_t> ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes);

// Writes to a temporary file beside the file that path finally names (through any symlinks)
// and renames it over that file, keeping its mode and, where allowed, its owner, so a failure at
// any point leaves the old file whole. Where no temporary file can be made or swapped in there
// (a folder the user cannot write, a file they can), the file is overwritten in place instead,
// never truncated first. Raises IoError naming path.
void WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Removes the temporary files that WriteFileAtomic left in folder (named <name>.<pid>.<n>.tmp)
// when their writer was killed before it could remove them; a file whose pid names a running
// process is kept, since that copy of the game may still be writing it. Raises nothing: a file
// that cannot be removed is only clutter.
void RemoveStaleTempFiles(const std::filesystem::path& folder);

// Whether pid names a process that is running now (one of another user's included).
bool ProcessRunning(long long pid);

// A lock between copies of the game that share a data folder: a file at lockPath, made only if
// absent and holding the holder's process id, removed when the lock is released. One left by a
// copy that is gone is taken over. Where the folder takes no new file, no copy can hold a lock
// there, and none is taken. Raises IoError naming forPath when another running copy keeps the
// lock for waitMs.
class FileLock {
public:
    FileLock(const std::filesystem::path& lockPath, const std::filesystem::path& forPath,
             int waitMs = 10000);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return held_; }

private:
    std::filesystem::path lockPath_;
    bool held_ = false;
};

}  // namespace plavendo
