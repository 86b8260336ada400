// A text the player reads, kept as its Japanese source and the values put into it, so that the
// windows can show it in the player's language long after the core wrote it. The core writes
// every such text in Japanese, with %1, %2, ... where its values go; the same numbers stand in
// the translations, in whatever order their language wants them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plavendo {

// Gives the text of source in the player's language; context is the group the catalogue keeps
// it under. A translator that knows no better gives source back.
using Translator = std::string (*)(const char* context, const char* source);

class Text {
public:
    // A value that is not language: a number, a file name, a size. Shown as it is.
    Text(std::string value);  // NOLINT(google-explicit-constructor): a value is a text as it is
    Text(const char* value) : Text(std::string(value)) {}  // NOLINT(google-explicit-constructor)

    // The next of %1, %2, ... in the source.
    Text& With(Text value) &;
    Text&& With(Text value) &&;
    Text& With(long long number) & { return With(std::to_string(number)); }
    Text&& With(long long number) && { return std::move(With(std::to_string(number))); }

    // The text in the words translate gives, its values too; without a translator, the source.
    std::string Shown(Translator translate = nullptr) const;

    // The context and source it was marked with; null for a value.
    const char* context() const { return context_; }
    const char* source() const { return source_; }

private:
    friend Text Tr(const char* context, const char* source);
    Text(const char* context, const char* source) : context_(context), source_(source) {}

    const char* context_ = nullptr;
    const char* source_ = nullptr;
    std::string value_;
    std::vector<Text> values_;
};

// Marks source, a literal, for the catalogue under context (the build collects every Tr of the
// sources, so both must be literals) and makes a text of it.
inline Text Tr(const char* context, const char* source) { return Text(context, source); }

// Puts values into a template: %1 .. %9 stand for the values in order; "%%" is a "%"; any other
// "%" stays as it is.
std::string Filled(std::string_view pattern, const std::vector<std::string>& values);

}  // namespace plavendo
