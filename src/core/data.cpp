// The stored-data module: the settings and high-score globals, and the three files.
#include "data.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "cp932.h"
#include "errors.h"
#include "fileio.h"
#include "formats.h"
#include "paths.h"
#include "startup.h"

namespace plavendo {

TGameSetting setting;
HiScore hiScore;

namespace {

// False only when the system says the file is not there. Any other doubt (a folder we may not
// look into) counts as present, so that the read that follows reports the real reason instead
// of our writing defaults over a file we could not see.
bool MayExist(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::status(path, ec).type() != std::filesystem::file_type::not_found;
}

bool IsFile(const ShortString& stored) {
    const std::string utf8 = stored.Utf8();
    if (utf8.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(PathFromUtf8(utf8), ec);
}

// A default path that has no code-page-932 form cannot be stored; an empty field is the honest
// value then, and the player can choose another file in the dialogs.
void AssignOrEmpty(ShortString& field, const std::string& utf8) {
    try {
        field.AssignUtf8(utf8);
    } catch (const EncodingError&) {
        field.AssignCp932({});
    }
}

// Where text longer than a field is cut: after the last whole character that fits. A trail byte
// can take a lead byte's value, so characters are counted from the start, never from the end.
std::size_t WholeCharactersWithin(std::string_view cp932, std::size_t limit) {
    if (cp932.size() <= limit) return cp932.size();
    std::size_t end = 0;
    while (true) {
        const auto b = static_cast<std::uint8_t>(cp932[end]);
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        const std::size_t next = end + (lead ? 2 : 1);
        if (next > limit) return end;
        end = next;
    }
}

}  // namespace

std::string ShortString::Cp932() const {
    return std::string(reinterpret_cast<const char*>(bytes.data() + 1), bytes[0]);
}

void ShortString::AssignCp932(std::string_view cp932) {
    // Only the length byte and the text change; the bytes after the text stay as they were read.
    const std::size_t n = WholeCharactersWithin(cp932, bytes.size() - 1);
    bytes[0] = static_cast<std::uint8_t>(n);
    std::copy_n(cp932.begin(), n, bytes.begin() + 1);
}

std::string ShortString::Utf8() const { return Cp932ToUtf8(Cp932()); }

void ShortString::AssignUtf8(std::string_view utf8) { AssignCp932(Utf8ToCp932(utf8)); }

std::int32_t& HiScore::at(int nx, int ny) { return entries[SizeSlot(nx, ny)]; }

std::int32_t HiScore::at(int nx, int ny) const { return entries[SizeSlot(nx, ny)]; }

void SetDefaults() {
    setting.NX = 3;
    setting.NY = 3;
    setting.numPanel = false;
    setting.pickup = false;
    setting.shuffle = true;
    setting.BGColor = 0x008000;
    setting.speed = 2;
    setting.sizeIndex = 1;
    AssignOrEmpty(setting.imageFile, DefaultImageFile());
    AssignOrEmpty(setting.BGMFile, DefaultBGMFile());
    AssignOrEmpty(setting.soundFile, DefaultSoundFile());
    setting.BGMOn = IsFile(setting.BGMFile);
    setting.soundOn = IsFile(setting.soundFile);
}

void LoadSetting() {
    const std::filesystem::path file = DataFile(kSettingFileName);
    if (!MayExist(file)) {
        SetDefaults();
        SaveSetting();
        return;
    }
    // A short file replaces only the bytes it holds, as one block read into the record would;
    // the defaults then cover the fields they set and the rest keep what was read.
    const std::vector<std::uint8_t> prefix = ReadFilePrefix(file, kSettingFileSize);
    SettingBytes record = EncodeSetting(setting);
    std::copy(prefix.begin(), prefix.end(), record.begin());
    setting = DecodeSetting(record);
    if (prefix.size() < kSettingFileSize) SetDefaults();
    ClampSetting(setting);
}

void SaveSetting() { WriteSettingFile(setting); }

void WriteSettingFile(const TGameSetting& s) {
    WriteFileAtomic(DataFile(kSettingFileName), EncodeSetting(s));
}

void SaveGame(const SavedGame& game) {
    // A file the loader refuses would cost the player the saved game it replaces.
    if (const std::optional<Text> fault = GameFault(game))
        throw FormatError(Tr("saved game", "このゲームは保存できません: %1").With(*fault));
    WriteFileAtomic(DataFile(kGameFileName), EncodeGame(game));
}

std::optional<SavedGame> LoadGame() {
    const std::filesystem::path file = DataFile(kGameFileName);
    if (!MayExist(file)) return std::nullopt;
    return DecodeGame(ReadFilePrefix(file, kGameFileSize));
}

void ClearHiScore() { hiScore.entries.fill(0); }

void LoadHiScore() {
    const std::filesystem::path file = DataFile(kScoreFileName);
    if (!MayExist(file)) {
        ClearHiScore();
        SaveHiScore();
        return;
    }
    if (!DecodeScore(ReadFilePrefix(file, kScoreFileSize), hiScore)) ClearHiScore();
}

void SaveHiScore() { WriteFileAtomic(DataFile(kScoreFileName), EncodeScore(hiScore)); }

TRecordResult RecordScore(std::int32_t s) { return RecordScore({setting.NX, setting.NY}, s); }

TRecordResult RecordScore(BoardSize size, std::int32_t s) { return RecordScore(hiScore, size, s); }

TRecordResult RecordScore(HiScore& table, BoardSize size, std::int32_t s) {
    std::int32_t& slot = table.at(size.nx, size.ny);
    TRecordResult result = rcNone;
    if (slot == 0) {
        slot = s;
        result = rcFirst;
    } else if (s < slot) {
        slot = s;
        result = rcNew;
    } else if (s == slot) {
        result = rcTie;
    }
    return result;
}

namespace {

// Takes into the table each record that score.dat holds and the table lacks or has worse. A file
// that cannot be read or is short adds nothing; the write that follows reports a real problem.
void MergeScoreFile(const std::filesystem::path& file) {
    if (!MayExist(file)) return;
    HiScore inFile;
    try {
        if (!DecodeScore(ReadFilePrefix(file, kScoreFileSize), inFile)) return;
    } catch (const IoError&) {
        return;
    }
    for (std::size_t i = 0; i < hiScore.entries.size(); ++i) {
        const std::int32_t theirs = inFile.entries[i];
        std::int32_t& ours = hiScore.entries[i];
        if (theirs > 0 && (ours <= 0 || theirs < ours)) ours = theirs;
    }
}

}  // namespace

TRecordResult CheckRecord(std::int32_t s, std::exception_ptr* failure) {
    return CheckRecord({setting.NX, setting.NY}, s, failure);
}

TRecordResult CheckRecord(BoardSize size, std::int32_t s, std::exception_ptr* failure) {
    // A size outside the table raises before any file is touched, as the record rule would.
    (void)hiScore.at(size.nx, size.ny);
    const std::filesystem::path file = DataFile(kScoreFileName);
    std::optional<TRecordResult> result;
    try {
        std::filesystem::path guard = file;
        guard += ".guard";
        const FileLock lock(guard, file);
        MergeScoreFile(file);
        result = RecordScore(size, s);
        SaveHiScore();
    } catch (const IoError&) {
        if (!result) result = RecordScore(size, s);
        if (failure == nullptr) throw;
        *failure = std::current_exception();
    }
    return *result;
}

}  // namespace plavendo
