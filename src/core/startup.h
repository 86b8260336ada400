// What start-up settles before any window exists: the data folder, the generator, and where the
// program's own default media lie.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.h"  // the translators InfoText takes, CommandLineTranslator among them
#include "random.h"

namespace plavendo {

extern std::string dataDir;   // the current directory after the -d= options (UTF-8)
extern std::string mediaDir;  // folder of the default music and effect; empty: the Windows paths
extern Trandom rnd;

// dataDir joined with a file name by the platform's separator.
std::filesystem::path DataFile(std::string_view name);

std::string DefaultImageFile();  // dataDir/images/花.bmp
std::string DefaultBGMFile();
std::string DefaultSoundFile();

// Splits a command line at blanks; double quotes group blanks into one parameter and are dropped.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The folders named by the parameters that begin exactly with "-d=": bytes 4..103 of each
// parameter's code-page-932 text, in order, as UTF-8.
std::vector<std::string> DirOptions(const std::vector<std::string>& params);

// What the program is asked to print instead of playing. Only the exact parameters --version and
// --help count; the first of them given decides. Every other parameter is left to the game.
enum class InfoRequest { None, Version, Help };
InfoRequest FindInfoRequest(const std::vector<std::string>& params);

// The program's version, as the build was told it: "1.1.0".
const char* ProgramVersion();

// The text printed for a request, ending in a newline: "plavendo 1.1.0" or the usage, in the
// words of translate; the game passes CommandLineTranslator(), since it answers before the
// toolkit and its language option are there.
std::string InfoText(InfoRequest request, Translator translate = nullptr);

// Removes what writes killed mid-way left in the data folder and in the solver's cache folder
// (their temporary files), once dataDir is fixed. Raises nothing.
void RemoveLeftoverTempFiles();

// Enters each folder named by a -d= option in turn (each relative to the one before), then fixes
// dataDir. A folder that cannot be entered raises IoError naming it.
void ApplyDirOptions(const std::vector<std::string>& params);

}  // namespace plavendo
