// The one codec between the UTF-8 text the program works in and the code-page-932 bytes it stores.
#pragma once

#include <string>
#include <string_view>

namespace plavendo {

// Throws EncodingError, naming the text, when a character has no code-page-932 form.
std::string Utf8ToCp932(std::string_view utf8);

// Never fails: a byte sequence that is not valid code page 932 (such as a lead byte left alone by a
// cut) becomes U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);

}  // namespace plavendo
