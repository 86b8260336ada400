// Plavendo.ini through QSettings: strict reading, and every write as read-compare-write under a
// lock of our own, so that two copies of the program never lose each other's best times.
#include "platform/ini_file.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSettings>
#include <optional>
#include <utility>

#include "core/board.h"
#include "core/daily.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/startup.h"
#include "platform/message_box.h"

namespace plavendo {

std::function<void(const QString& text)> iniWriteFailed = [](const QString& text) {
    ShowWarning(text);
};

namespace {

// How long a write waits for another copy of the program to finish its own.
constexpr int kLockWaitMs = 10000;

// The file holds a few dozen short lines; one far larger is not ours, and the toolkit would read
// it whole into memory (a large sparse file ends the program).
constexpr qint64 kMaxIniBytes = 1 << 20;

bool writeFailureTold = false;

// The extras of the last save of this run, for a load when the file could not keep them.
struct KeptExtras {
    GameExtras extras;
    QString fingerprint;
};
std::optional<KeptExtras> savedInMemory;

QString IniPath() { return QString::fromStdString(Utf8FromPath(DataFile(kIniFileName))); }

// Whether the file may be handed to the toolkit: absent, or a plain file of a size ours can have.
// Anything else is a broken file, read as the defaults and never written over.
bool IniUsable() {
    const QFileInfo info(IniPath());
    return !info.exists() || (info.isFile() && info.size() <= kMaxIniBytes);
}

QString SizeKey(int nx, int ny) { return QStringLiteral("BestTime/%1x%2").arg(nx).arg(ny); }

// A value as the INI file holds it: plain text, never a list (a comma makes one). Within one run
// the toolkit hands back what this run wrote in its own type, a number or a truth value.
std::optional<QString> ValueText(const QSettings& ini, const QString& key) {
    const QVariant v = ini.value(key);
    switch (v.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return v.toString().trimmed();
    default:
        return std::nullopt;
    }
}

std::optional<bool> ReadBool(const QSettings& ini, const QString& key) {
    const std::optional<QString> t = ValueText(ini, key);
    if (!t) return std::nullopt;
    if (*t == QLatin1String("true") || *t == QLatin1String("1")) return true;
    if (*t == QLatin1String("false") || *t == QLatin1String("0")) return false;
    return std::nullopt;
}

std::optional<std::int64_t> ReadMs(const QSettings& ini, const QString& key, std::int64_t least) {
    const std::optional<QString> t = ValueText(ini, key);
    if (!t) return std::nullopt;
    bool ok = false;
    const qlonglong v = t->toLongLong(&ok);
    // Beyond the longest time kept, a value is as broken as a negative one: the clock could
    // not show it, and a best time of it could never be read back.
    if (!ok || v < least || v > kMaxTimeMs) return std::nullopt;
    return v;
}

void SetOrRemove(QSettings& ini, const QString& key, bool on) {
    if (on)
        ini.setValue(key, true);
    else
        ini.remove(key);
}

void ReadOptions(const QSettings& ini) {
    const Options defaults;
    options.showClock =
        ReadBool(ini, QStringLiteral("Options/showClock")).value_or(defaults.showClock);
    options.fitPicture =
        ReadBool(ini, QStringLiteral("Options/fitPicture")).value_or(defaults.fitPicture);
    options.arrowsMoveGap =
        ReadBool(ini, QStringLiteral("Options/arrowsMoveGap")).value_or(defaults.arrowsMoveGap);
    options.lineSlides =
        ReadBool(ini, QStringLiteral("Options/lineSlides")).value_or(defaults.lineSlides);
    options.hover = ReadBool(ini, QStringLiteral("Options/hover")).value_or(defaults.hover);
    options.clockFromFirstMove = ReadBool(ini, QStringLiteral("Options/clockFromFirstMove"))
                                     .value_or(defaults.clockFromFirstMove);
    // Anything but the two names is the default, as an unreadable switch is.
    const std::optional<QString> language = ValueText(ini, QStringLiteral("Options/language"));
    options.language = language == QLatin1String("en") ? Language::English : defaults.language;
    const std::optional<QString> colors = ValueText(ini, QStringLiteral("Options/numberColors"));
    options.numberColors =
        colors ? NumberColorsFromName(colors->toStdString()) : defaults.numberColors;
}

// The best times the file holds, one per size; sizes missing or broken are 0.
BestTimes ReadBestTimes(const QSettings& ini) {
    BestTimes times;
    for (int ny = kMinCells; ny <= kMaxCells; ++ny)
        for (int nx = kMinCells; nx <= kMaxCells; ++nx)
            times.at(nx, ny) = ReadMs(ini, SizeKey(nx, ny), 1).value_or(0);
    return times;
}

void TellWriteFailure() {
    if (std::exchange(writeFailureTold, true)) return;
    if (iniWriteFailed)
        iniWriteFailed(
            QCoreApplication::translate("plavendo::IniFile",
                                        "%1 に書き込めません。\n追加設定とベストタイムは、"
                                        "終了するまでの間だけ保たれます。")
                .arg(IniPath()));
}

// Runs change on the file as it is now, under the lock, and writes the result. False, with the
// player told once, when it could not be written.
template <typename Change>
bool Rewrite(Change&& change) {
    bool written = false;
    {
        QLockFile lock(IniPath() + QStringLiteral(".guard"));
        // Judged under the lock: another copy may have just replaced the file.
        if (lock.tryLock(kLockWaitMs) && IniUsable()) {
            const QFileInfo before(IniPath());
            const QDateTime stampBefore = before.exists() ? before.lastModified() : QDateTime();
            QSettings ini(IniPath(), QSettings::IniFormat);
            change(ini);
            ini.sync();
            written = ini.status() == QSettings::NoError;
            if (ini.status() == QSettings::FormatError) {
                // A broken file keeps its first status through the write, which says nothing of
                // the write itself; whether the file was replaced does.
                const QFileInfo after(IniPath());
                written = after.exists() &&
                          (!stampBefore.isValid() || after.lastModified() != stampBefore);
            }
        }
    }
    // Told with the lock released: the box waits for the player, and another copy must not wait
    // on it for its own write.
    if (!written) TellWriteFailure();
    return written;
}

}  // namespace

void LoadIni() {
    if (!IniUsable()) {
        options = Options{};
        bestTimes = BestTimes{};
        return;
    }
    const QSettings ini(IniPath(), QSettings::IniFormat);
    ReadOptions(ini);
    bestTimes = ReadBestTimes(ini);
}

void SaveOptions() {
    Rewrite([](QSettings& ini) {
        ini.setValue(QStringLiteral("Options/showClock"), options.showClock);
        ini.setValue(QStringLiteral("Options/fitPicture"), options.fitPicture);
        ini.setValue(QStringLiteral("Options/arrowsMoveGap"), options.arrowsMoveGap);
        ini.setValue(QStringLiteral("Options/lineSlides"), options.lineSlides);
        // Kept only while on: a file whose player never turned them on stays as it was.
        SetOrRemove(ini, QStringLiteral("Options/hover"), options.hover);
        SetOrRemove(ini, QStringLiteral("Options/clockFromFirstMove"), options.clockFromFirstMove);
        ini.setValue(QStringLiteral("Options/language"), options.language == Language::English
                                                             ? QStringLiteral("en")
                                                             : QStringLiteral("ja"));
        ini.setValue(QStringLiteral("Options/numberColors"),
                     QString::fromLatin1(NumberColorsName(options.numberColors)));
    });
}

TimeResult RecordBestTime(int nx, int ny, std::int64_t elapsedMs, bool assisted) {
    std::optional<TimeResult> result;
    auto judge = [&](BestTimes& table) { result = RecordTime(table, nx, ny, elapsedMs, assisted); };
    Rewrite([&](QSettings& ini) {
        // What the other copy has kept meanwhile counts, as if this one had played it.
        const BestTimes inFile = ReadBestTimes(ini);
        for (std::size_t i = 0; i < bestTimes.entries.size(); ++i) {
            const std::int64_t theirs = inFile.entries[i];
            std::int64_t& ours = bestTimes.entries[i];
            if (theirs > 0 && (ours <= 0 || theirs < ours)) ours = theirs;
        }
        judge(bestTimes);
        // Bests that an earlier failed write left in memory are written now as well.
        for (int y = kMinCells; y <= kMaxCells; ++y)
            for (int x = kMinCells; x <= kMaxCells; ++x)
                if (bestTimes.at(x, y) > 0 && bestTimes.at(x, y) != inFile.at(x, y))
                    ini.setValue(SizeKey(x, y), static_cast<qlonglong>(bestTimes.at(x, y)));
    });
    // The lock could not be had: judged on what this run knows.
    if (!result) judge(bestTimes);
    return *result;
}

std::string GameFingerprint(std::span<const std::uint8_t> gameBytes) {
    const QByteArray bytes(reinterpret_cast<const char*>(gameBytes.data()),
                           static_cast<qsizetype>(gameBytes.size()));
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

void SaveGameExtras(const GameExtras& extras, std::span<const std::uint8_t> gameBytes) {
    const QString fingerprint = QString::fromStdString(GameFingerprint(gameBytes));
    savedInMemory = KeptExtras{extras, fingerprint};
    Rewrite([&](QSettings& ini) {
        ini.setValue(QStringLiteral("SavedGame/elapsedMs"),
                     static_cast<qlonglong>(extras.elapsedMs));
        ini.setValue(QStringLiteral("SavedGame/assisted"), extras.assisted);
        ini.setValue(QStringLiteral("SavedGame/fromCode"), extras.fromCode);
        ini.setValue(QStringLiteral("SavedGame/daily"), QString::fromStdString(extras.daily));
        ini.setValue(QStringLiteral("SavedGame/fingerprint"), fingerprint);
    });
}

GameExtras SavedGameExtras(std::span<const std::uint8_t> gameBytes) {
    const QString fingerprint = QString::fromStdString(GameFingerprint(gameBytes));
    if (IniUsable()) {
        const QSettings ini(IniPath(), QSettings::IniFormat);
        if (ValueText(ini, QStringLiteral("SavedGame/fingerprint")) == fingerprint) {
            GameExtras extras;
            extras.elapsedMs = ReadMs(ini, QStringLiteral("SavedGame/elapsedMs"), 0).value_or(0);
            // A file that says nothing of help (or garbles it) was saved without any.
            extras.assisted = ReadBool(ini, QStringLiteral("SavedGame/assisted")).value_or(false);
            extras.fromCode = ReadBool(ini, QStringLiteral("SavedGame/fromCode")).value_or(false);
            // Only a date marks a daily game, and only on a game from a code, as every one is.
            const std::string daily =
                ValueText(ini, QStringLiteral("SavedGame/daily")).value_or(QString()).toStdString();
            if (extras.fromCode && ReadDateText(daily)) extras.daily = daily;
            return extras;
        }
    }
    if (savedInMemory && savedInMemory->fingerprint == fingerprint) return savedInMemory->extras;
    return {};
}

void ForgetIniWriteFailure() {
    writeFailureTold = false;
    savedInMemory.reset();
}

}  // namespace plavendo
