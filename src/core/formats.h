// The byte layouts of the three files, as pure functions: bytes in, a value or an error out.
// File access lives in data.cpp; these never touch the disk.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "data.h"
#include "text.h"

namespace plavendo {

constexpr std::size_t kSettingFileSize = 800;
constexpr std::size_t kGameFileSize = 820;
constexpr std::size_t kScoreFileSize = 256;

using SettingBytes = std::array<std::uint8_t, kSettingFileSize>;
using GameBytes = std::array<std::uint8_t, kGameFileSize>;
using ScoreBytes = std::array<std::uint8_t, kScoreFileSize>;

SettingBytes EncodeSetting(const TGameSetting& s);
TGameSetting DecodeSetting(const SettingBytes& bytes);
// Brings every value that would index a table to its nearest legal value.
void ClampSetting(TGameSetting& s);

GameBytes EncodeGame(const SavedGame& g);
// Why DecodeGame would refuse the bytes of g, in the player's words; nothing when they load.
std::optional<Text> GameFault(const SavedGame& g);
// Reads the first 820 bytes; a shorter file or values the board cannot hold raise FormatError.
SavedGame DecodeGame(std::span<const std::uint8_t> bytes);

ScoreBytes EncodeScore(const HiScore& h);
// Reads the first 256 bytes into h; returns false, leaving h alone, when fewer are given.
// A negative entry becomes 0 (never completed): no step count could ever beat it, so the board
// could never get a record again.
bool DecodeScore(std::span<const std::uint8_t> bytes, HiScore& h);

}  // namespace plavendo
