// The English of the programs' texts for where the toolkit's catalogue is not at hand: the
// command-line tool, and the game's answers to --help and --version, given before the toolkit
// starts. The table is written at build time from the same catalogue the game loads.
#pragma once

#include <cstddef>
#include <string>

#include "text.h"

namespace plavendo {

struct CatalogueEntry {
    const char* context;
    const char* source;
    const char* english;
};

extern const CatalogueEntry kEnglishCatalogue[];
extern const std::size_t kEnglishCatalogueSize;

// The English of source in context; source itself where the catalogue has none.
std::string EnglishText(const char* context, const char* source);

// Whether the environment asks for Japanese: the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty, as the C library picks the language of messages, names ja (ja, ja_JP.UTF-8).
bool EnvironmentIsJapanese();

// The translator for a command line's answers: none (the Japanese they are written in) where
// the environment is Japanese, English otherwise.
Translator CommandLineTranslator();

}  // namespace plavendo
