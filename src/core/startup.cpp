// Start-up before any window: the -d= options, the data folder and the default media paths.
#include "startup.h"

#include <system_error>

#include "cp932.h"
#include "errors.h"
#include "fileio.h"
#include "paths.h"
#include "solver.h"
#include "version.h"

namespace plavendo {

std::string dataDir;
std::string mediaDir;
Trandom rnd;

namespace {

constexpr std::string_view kDirOption = "-d=";
constexpr std::size_t kDirOptionBytes = 100;  // the longest folder a -d= option passes on

}  // namespace

std::filesystem::path DataFile(std::string_view name) {
    return PathFromUtf8(dataDir) / PathFromUtf8(name);
}

std::string DefaultImageFile() {
    // japanese-only: the file's name on disk, the same in every language
    return Utf8FromPath(PathFromUtf8(dataDir) / "images" / PathFromUtf8("花.bmp"));
}

std::string DefaultBGMFile() {
    if (mediaDir.empty()) return "C:\\WINDOWS\\MEDIA\\TOWN.MID";
    return Utf8FromPath(PathFromUtf8(mediaDir) / "bgm.mid");
}

std::string DefaultSoundFile() {
    if (mediaDir.empty()) return "C:\\WINDOWS\\MEDIA\\TADA.WAV";
    return Utf8FromPath(PathFromUtf8(mediaDir) / "fanfare.wav");
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> params;
    std::size_t i = 0;
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (true) {
        while (i < commandLine.size() && blank(commandLine[i])) ++i;
        if (i >= commandLine.size()) break;
        std::string param;
        bool quoted = false;
        for (; i < commandLine.size() && (quoted || !blank(commandLine[i])); ++i) {
            if (commandLine[i] == '"')
                quoted = !quoted;
            else
                param += commandLine[i];
        }
        params.push_back(std::move(param));
    }
    return params;
}

std::vector<std::string> DirOptions(const std::vector<std::string>& params) {
    std::vector<std::string> dirs;
    for (const std::string& param : params) {
        // The prefix is ASCII, so it can be tested before the text is converted: a parameter
        // that is no -d= option is never refused for its characters.
        if (param.compare(0, kDirOption.size(), kDirOption) != 0) continue;
        const std::string bytes = Utf8ToCp932(param);
        const std::string_view folder =
            std::string_view(bytes).substr(kDirOption.size(), kDirOptionBytes);
        dirs.push_back(Cp932ToUtf8(folder));
    }
    return dirs;
}

InfoRequest FindInfoRequest(const std::vector<std::string>& params) {
    for (const std::string& param : params) {
        if (param == "--version") return InfoRequest::Version;
        if (param == "--help") return InfoRequest::Help;
    }
    return InfoRequest::None;
}

const char* ProgramVersion() { return PLAVENDO_VERSION; }

std::string InfoText(InfoRequest request, Translator translate) {
    switch (request) {
    case InfoRequest::None:
        break;
    case InfoRequest::Version:
        return "plavendo " PLAVENDO_VERSION "\n";
    case InfoRequest::Help:
        return Tr("command line",
                  "使い方: plavendo [-d=フォルダ]... [--version] [--help]\n"
                  "スライドパズル Plavendo を始めます。\n"
                  "\n"
                  "  -d=フォルダ  データフォルダを移してから始めます。何度でも指定でき、\n"
                  "               それぞれ前のフォルダから見た場所です。\n"
                  "  --version    バージョンを表示して終わります。\n"
                  "  --help       この説明を表示して終わります。\n"
                  "\n"
                  "ほかの引数は無視します。\n")
            .Shown(translate);
    }
    return {};
}

void RemoveLeftoverTempFiles() {
    RemoveStaleTempFiles(PathFromUtf8(dataDir));
    if (const std::filesystem::path cache = DefaultSolverCacheDir(); !cache.empty())
        RemoveStaleTempFiles(cache);
}

void ApplyDirOptions(const std::vector<std::string>& params) {
    // Every option is converted before the first change, so a refused one changes nothing.
    for (const std::string& dir : DirOptions(params)) {
        std::error_code ec;
        std::filesystem::current_path(PathFromUtf8(dir), ec);
        if (ec) {
            throw IoError(Tr("files", "フォルダ「%1」に移動できません: %2")
                              .With(dir)
                              .With(SystemErrorText(ec.value())));
        }
    }
    dataDir = Utf8FromPath(std::filesystem::current_path());
}

}  // namespace plavendo
