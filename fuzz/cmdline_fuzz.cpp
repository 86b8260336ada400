// Fuzz target: the command-line splitter and the -d= options on any bytes.
#include <string>
#include <string_view>

#include "core/cp932.h"
#include "core/errors.h"
#include "core/startup.h"
#include "fuzz/fuzz_check.h"

using namespace plavendo;
using plavendo::fuzz::Require;
using plavendo::fuzz::ValidUtf8;

namespace {

// What the parameters must add up to: the line without its quotes and unquoted blanks.
std::string Squeezed(std::string_view line) {
    std::string out;
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (quoted || static_cast<unsigned char>(c) > ' ')
            out += c;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> params = SplitCommandLine(line);
    std::string joined;
    std::size_t dirOptions = 0;
    for (const std::string& p : params) {
        Require(p.find('"') == std::string::npos, "a quote survived the split");
        joined += p;
        if (p.starts_with("-d=")) ++dirOptions;
    }
    Require(joined == Squeezed(line), "the split lost or invented bytes");

    std::vector<std::string> dirs;
    try {
        dirs = DirOptions(params);
    } catch (const EncodingError&) {
        return 0;  // a -d= option whose text has no code-page-932 form is refused as a whole
    }
    Require(dirs.size() == dirOptions, "a -d= option was lost or invented");
    for (const std::string& dir : dirs) {
        Require(ValidUtf8(dir), "a folder came out as invalid UTF-8");
        if (dir.find("\xEF\xBF\xBD") != std::string::npos) continue;  // a cut character
        Require(Utf8ToCp932(dir).size() <= 100, "a folder longer than 100 bytes");
    }
    return 0;
}
