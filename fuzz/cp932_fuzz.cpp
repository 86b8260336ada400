// Fuzz target: the code-page-932 codec in both directions on any bytes.
#include <string>
#include <string_view>

#include "core/cp932.h"
#include "core/errors.h"
#include "fuzz/fuzz_check.h"

using namespace plavendo;
using plavendo::fuzz::Require;
using plavendo::fuzz::ValidUtf8;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Stored bytes always decode, to valid UTF-8, and what decodes whole can be stored again.
    const std::string text = Cp932ToUtf8(bytes);
    Require(ValidUtf8(text), "decoding gave invalid UTF-8");
    Require(text.size() >= size, "decoding dropped bytes");
    if (text.find("\xEF\xBF\xBD") == std::string::npos) {
        std::string again;
        try {
            again = Utf8ToCp932(text);
        } catch (const EncodingError&) {
            fuzz::Fail("text decoded from stored bytes cannot be stored again");
        }
        Require(Cp932ToUtf8(again) == text, "storing decoded text changed it");
    }

    // Text the codec accepts comes back unchanged: a path is never stored as another path.
    std::string stored;
    try {
        stored = Utf8ToCp932(bytes);
    } catch (const EncodingError&) {
        return 0;
    }
    Require(Cp932ToUtf8(stored) == bytes, "stored text does not decode to what was given");
    return 0;
}
