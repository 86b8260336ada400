// The program's strings are UTF-8; paths are made from them, and back, explicitly here, so that
// Windows builds never read them in the ANSI code page.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace plavendo {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

}  // namespace plavendo
