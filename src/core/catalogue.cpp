// The English of a text looked up in the table written at build time, sorted by context and source.
#include "catalogue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace plavendo {

std::string EnglishText(const char* context, const char* source) {
    const CatalogueEntry* begin = kEnglishCatalogue;
    const CatalogueEntry* end = kEnglishCatalogue + kEnglishCatalogueSize;
    // Source only breaks ties between equal contexts; the table must be sorted in this same strcmp
    // order, or the search misses entries.
    auto before = [](const CatalogueEntry& e, const std::pair<const char*, const char*>& key) {
        const int byContext = std::strcmp(e.context, key.first);
        return byContext != 0 ? byContext < 0 : std::strcmp(e.source, key.second) < 0;
    };
    const auto* found = std::lower_bound(begin, end, std::pair{context, source}, before);
    // The search may stop at end or at another text's entry, so both strings are compared again.
    if (found != end && std::strcmp(found->context, context) == 0 &&
        std::strcmp(found->source, source) == 0) {
        return found->english;
    }
    return source;
}

bool EnvironmentIsJapanese() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first filled variable decides alone: LC_ALL=C gives false even with
        // LANG=ja_JP.UTF-8.
        if (!value || !*value) continue;
        const std::string_view language(value);
        // The size test keeps language[2] inside the text; a longer code such as jav is refused.
        return language.substr(0, 2) == "ja" && (language.size() == 2 || language[2] == '_' ||
                                                 language[2] == '.' || language[2] == '@');
    }
    return false;
}

Translator CommandLineTranslator() { return EnvironmentIsJapanese() ? nullptr : &EnglishText; }

}  // namespace plavendo
