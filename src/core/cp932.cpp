// Conversion between UTF-8 and code page 932 through glibc iconv.
#include "cp932.h"

#include <iconv.h>

#include <cerrno>
#include <string>
#include <vector>

#include "errors.h"

namespace plavendo {

namespace {

// "SHIFT_JIS" would turn 0x5C into the yen sign and break every Windows path, so only this name.
constexpr const char* kCp932 = "CP932";
constexpr const char* kUtf8 = "UTF-8";
constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw EncodingError(Tr("text encoding", "文字コードの変換(%1 → %2)を準備できません")
                                    .With(from)
                                    .With(to));
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much of [in, in+left) as it can, appending to out. Returns the errno that
    // stopped it (0 when all was converted); in and left point past what was consumed.
    int Convert(const char*& in, std::size_t& left, std::string& out) {
        char buffer[256];
        while (left > 0) {
            char* src = const_cast<char*>(in);
            char* dst = buffer;
            std::size_t room = sizeof buffer;
            std::size_t r = iconv(cd_, &src, &left, &dst, &room);
            int err = (r == static_cast<std::size_t>(-1)) ? errno : 0;
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            in = src;
            if (err == E2BIG) continue;
            if (err != 0) return err;
        }
        return 0;
    }

    void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t cd_;
};

}  // namespace

std::string Utf8ToCp932(std::string_view utf8) {
    Converter conv(kCp932, kUtf8);
    std::string out;
    out.reserve(utf8.size());
    const char* in = utf8.data();
    std::size_t left = utf8.size();
    // iconv stores some characters outside the code page as a look-alike (¥ as \, ‾ as ~), which
    // would name another file than the one chosen: refuse them like any other such character.
    if (conv.Convert(in, left, out) != 0 || Cp932ToUtf8(out) != utf8) {
        throw EncodingError(
            Tr("text encoding", "「%1」はこの文字コード(CP932)で保存できない文字を含みます")
                .With(std::string(utf8)));
    }
    return out;
}

std::string Cp932ToUtf8(std::string_view cp932) {
    Converter conv(kUtf8, kCp932);
    std::string out;
    out.reserve(cp932.size() * 2);
    const char* in = cp932.data();
    std::size_t left = cp932.size();
    while (left > 0) {
        if (conv.Convert(in, left, out) == 0) break;
        // A byte that starts no valid character (or a lead byte cut off from its trail byte):
        // replace that one byte and go on, so that the rest of the text survives.
        out += kReplacement;
        ++in;
        --left;
        conv.Reset();
    }
    return out;
}

}  // namespace plavendo
