// A fresh data folder per test for the stored-data tests, with helpers to read and forge its files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/data.h"

namespace plavendo::test_support {

using Bytes = std::vector<std::uint8_t>;

// Runs f, which must throw E, and gives the message so that a test can check what the player reads.
template <class E>
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    ADD_FAILURE() << "nothing was thrown";
    return {};
}

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Stores v little-endian at off, as the data files hold every number.
inline void SetI32(Bytes& b, std::size_t off, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (std::size_t i = 0; i < 4; ++i) b[off + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// Where the cell at row, col starts in the game file.
inline std::size_t CellOffset(int row, int col) {
    return 8 + static_cast<std::size_t>((row - 1) * 10 + col - 1) * 8;
}

// Each test gets its own folder as the data folder, the game state at its start values, and the
// media folder pointed at a place that does not exist, so the default music and effect are absent.
class DataFolderTest : public ::testing::Test {
protected:
    // prefix names the folder, so that one left behind tells which tests made it.
    explicit DataFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / (prefix_ + "-XXXXXX")).string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        savedDataDir_ = dataDir;
        savedMediaDir_ = mediaDir;
        dataDir = dir_.string();
        mediaDir = (dir_ / "media").string();
        setting = {};
        hiScore = {};
    }

    void TearDown() override {
        dataDir = savedDataDir_;
        mediaDir = savedMediaDir_;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::filesystem::path File(const std::string& name) const { return dir_ / name; }

    Bytes Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    void Write(const std::string& name, std::span<const std::uint8_t> bytes) const {
        std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good());
    }

    std::filesystem::path dir_;

private:
    std::string prefix_;
    std::string savedDataDir_;
    std::string savedMediaDir_;
};

}  // namespace plavendo::test_support
