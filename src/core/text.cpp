// A player's text made: its values put into its source, or into the source's translation.
#include "text.h"

#include <utility>

namespace plavendo {

Text::Text(std::string value) : value_(std::move(value)) {}

Text& Text::With(Text value) & {
    values_.push_back(std::move(value));
    return *this;
}

// Here *this is an lvalue, so the inner call picks the & overload and does not recurse. The result
// refers to the same object, so a temporary must be copied or moved from within its full
// expression.
Text&& Text::With(Text value) && { return std::move(With(std::move(value))); }

std::string Text::Shown(Translator translate) const {
    // A plain value skips Filled, so a "%1" inside a file name stays as it is.
    if (!source_) return value_;
    const std::string pattern = translate ? translate(context_, source_) : std::string(source_);
    std::vector<std::string> shown;
    shown.reserve(values_.size());
    for (const Text& v : values_) shown.push_back(v.Shown(translate));
    return Filled(pattern, shown);
}

// One pass over the pattern, so a "%" inside an inserted value is not read again. Only one digit
// counts: "%12" with the single value "a" gives "a2".
std::string Filled(std::string_view pattern, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            const char next = pattern[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (next >= '1' && next <= '9') {
                const std::size_t index = static_cast<std::size_t>(next - '1');
                // A number with no value behind it vanishes from the text.
                if (index < values.size()) out += values[index];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace plavendo
