// The history of every game that reached play, in Plavendo.sqlite in the data folder: one row
// of the table `solves` a game, written in a transaction of its own as the game ends, through
// the toolkit's SQLite driver. The core computes every statistic from the rows read here.
//
// Nothing here stops the game. A database that is not SQLite or is damaged is kept aside under
// a name of its own (Plavendo.sqlite.damaged-YYYYMMDD-HHMMSS) and a new one is started: at Open
// when SQLite finds it so there, or at the next game's end when damage shows later (a check of
// every page at Open would cost a fifth of a second on a history of 100 000 games); one from
// a newer version of the game, or one that cannot be opened, is left as it is. Each says what is
// wrong once, as a warning the windows show. While no database can be written, the games that
// end are kept in memory, and the first write that succeeds stores them, each in its own
// transaction. Two copies of the game on one folder share the file through SQLite's own locks.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QSqlError>
#include <QString>

#include "core/board.h"
#include "core/game_record.h"
#include "core/text.h"

namespace plavendo {

constexpr const char* kHistoryFileName = "Plavendo.sqlite";
// The schema this build writes, in the database's user_version.
// 1: the first; 2: today's puzzle's date on its games (a database of 1 is brought up to 2 in place
// at Open, its rows kept).
constexpr int kHistorySchemaVersion = 2;

class HistoryStore {
public:
    HistoryStore();
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // Opens (creating when missing) the database in `folder`. Nothing when it opened as it
    // should; otherwise the one warning to show, the store then working as said above.
    std::optional<Text> Open(const std::filesystem::path& folder);
    // A database is open and takes rows.
    bool IsOpen() const { return open_; }
    // Where a damaged database was put aside; empty while none was.
    const std::filesystem::path& KeptAside() const { return keptAside_; }

    // Stores the row of a game that ended, with any kept in memory before it, each in a
    // transaction of its own; the row's id is the store's. A warning the first time a row
    // cannot be written in this run (the row is kept in memory), or when the database proved
    // damaged (it is put aside and the row goes into a new one); nothing otherwise.
    std::optional<Text> Add(GameRecord record);
    // Rows waiting in memory for a database that takes them.
    std::size_t Pending() const { return pending_.size(); }

    // The games of one size in the order they were played, those in memory last. For the
    // statistics, the rows come without their finishing time, start code and moves: what
    // Compute does not read is not read from the file either (an index holds the rest). For a
    // table of the games, everything but the strokes, which only a replay reads.
    enum class Columns { All, ForStatistics, ForTable };
    std::vector<GameRecord> ForSize(BoardSize size, Columns columns = Columns::All) const;
    // The sizes played, the one played last first.
    std::vector<BoardSize> Sizes() const;
    // The dates of today's puzzles played ("2026-12-18"), each at least once, in no order.
    std::vector<std::string> DailyDates() const;
    // The whole history as CSV: UTF-8, a header row of the table's column names, a row a game
    // in the order played. Raises IoError, naming the file, when it cannot be written; a file
    // already there is replaced only once the new one is whole.
    void ExportCsv(const std::filesystem::path& path) const;

    // How long a write waits for another copy's transaction before it gives up.
    static constexpr std::chrono::milliseconds kBusyTimeout{2000};
    // Called inside each row's transaction before it commits: tests hold a writer there.
    std::function<void(const GameRecord&)> beforeCommit;

private:
    std::optional<Text> OpenFile();
    std::optional<Text> PutAside();
    void Close();
    void NoteDamage(const QSqlError& e) const;
    bool Write(GameRecord& record, QSqlError& failure);

    QString connection_;
    std::filesystem::path folder_;
    std::filesystem::path keptAside_;
    bool open_ = false;
    bool retry_ = false;  // what kept it from opening may pass: try again at the next row
    bool toldWriteFailure_ = false;
    mutable bool damageSeen_ = false;  // a read met a damaged page: the next write puts it aside
    std::vector<GameRecord> pending_;
};

}  // namespace plavendo
