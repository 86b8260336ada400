// The history store on real files: a game stored and read back, two copies writing at once, a
// writer killed inside its transaction, and databases the store must not overwrite: not SQLite,
// cut short, from a newer version, in a folder that takes no file, on a full disk.
#include "platform/history_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/startup.h"
#include "shared_folder.h"

namespace plavendo {
namespace {

namespace fs = std::filesystem;
using test_support::Bytes;
using test_support::Contains;

// Fixture for the store's tests. Ask goes to the database through a plain Qt connection and not
// through HistoryStore, so a check on the file does not depend on the code it is checking.
class Store : public test_support::SharedFolderTest {
protected:
    Store() : SharedFolderTest("plavendo-history") {}

    // One value of the database as SQLite answers it, through a connection of the test's own.
    std::string Ask(const std::string& sql, const fs::path& file) const {
        // Stays empty when the file does not open, the statement fails, no row comes back or the
        // value is NULL. Those cases look alike to the caller, so every expectation compares with
        // a text that is not empty.
        std::string answer;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "test-probe");
            db.setDatabaseName(QString::fromStdString(file.string()));
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(QString::fromStdString(sql)) && q.next())
                    answer = q.value(0).toString().toStdString();
            }
            db.close();
        }
        // Qt wants no QSqlDatabase or QSqlQuery object left on a connection when it is removed, so
        // the block above ends their lives first. Removing it also frees the name, which the next
        // call of Ask uses again.
        QSqlDatabase::removeDatabase("test-probe");
        return answer;
    }
    std::string Ask(const std::string& sql) const { return Ask(sql, File(kHistoryFileName)); }
};

// A finished 4x4 game unless another size is given. Fields not set here keep their defaults, and
// tests change only what matters to them.
GameRecord Sample(int steps, BoardSize size = {4, 4}) {
    GameRecord r;
    r.finishedAt = "2026-12-16T12:00:00.250Z";
    r.size = size;
    r.steps = steps;
    // The time follows the steps, so that rows differ in more than one field: 57 steps give 83257
    // ms, the figure the export is compared with.
    r.timeMs = 83'200 + steps;
    r.startCode = "P4400000000000X";
    r.moves = "32rs u3358";
    return r;
}

// The writer of history_writer.cpp, started with its output read through a pipe.
struct Writer {
    // Above zero only while there is a child to reap. It is -1 before the fork, after a failed
    // one, and again once Wait or Kill has collected the child.
    pid_t pid = -1;
    FILE* out = nullptr;

    Writer(const fs::path& folder, int count, const std::string& tag, int hold = -1,
           bool unprivileged = false) {
        int fds[2];
        // Leaves pid at -1 and out null, so Line answers empty and the destructor has nothing to
        // do.
        if (::pipe(fds) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
            // The group goes first, because a process that has given up root as its user may no
            // longer change its group. Status 3 tells this failure from a program that could not
            // be started, which ends with 4.
            if (unprivileged && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
            const std::string n = std::to_string(count), h = std::to_string(hold);
            ::execl(HISTORY_WRITER, HISTORY_WRITER, folder.c_str(), n.c_str(), tag.c_str(),
                    h.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl failed. std::_Exit leaves without flushing the stdio buffers
            // or running the exit handlers that the fork copied from the test process.
            std::_Exit(4);
        }
        ::close(fds[1]);
        // The parent has closed its own copy of the write end by now. With that copy open, fgets
        // would wait for ever after the child had ended, since a pipe reports its end only when no
        // writer is left.
        out = ::fdopen(fds[0], "r");
    }
    // A failed ASSERT returns from the test early, and this keeps a writer from running on after
    // it. The check on pid avoids signalling a process that was already reaped, whose number the
    // system may have given to another.
    ~Writer() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (out) std::fclose(out);
    }
    // The next line it prints; empty at its end.
    std::string Line() {
        // A line of more than 1023 characters would come back in pieces.
        char buffer[1024];
        if (!out || !std::fgets(buffer, sizeof buffer, out)) return {};
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    }
    // Blocks until the writer closes its output or prints an empty line. Call it before Wait: a
    // child whose pipe has filled up cannot end until someone reads. After Kill it still returns
    // what had reached the pipe.
    std::vector<std::string> Rest() {
        std::vector<std::string> lines;
        for (std::string l; !(l = Line()).empty();) lines.push_back(l);
        return lines;
    }
    // Its exit status, once it has ended by itself.
    int Wait() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Marks the child as collected, so the destructor neither kills nor waits for it again.
        pid = -1;
        // A writer ended by a signal gives -1, which cannot be confused with an exit status.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // SIGKILL cannot be caught, so the writer gets no chance to roll back or close its database.
    // The pipe stays open on this side, and Rest can still tell what was said before the end.
    void Kill() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

// Three games that between them cover a known and an unknown optimum, both outcomes, empty moves,
// two board sizes and a daily puzzle.
TEST_F(Store, AGameIsStoredAndReadBackFieldByFieldAndExported) {
    HistoryStore store;
    ASSERT_EQ(store.Open(dir_), std::nullopt);
    GameRecord solved = Sample(57);
    solved.assisted = true;
    solved.fromLoad = true;
    solved.startSteps = 12;
    solved.optimal = 38;
    GameRecord gaveUp = Sample(9, {3, 5});
    gaveUp.result = GameOutcome::GaveUp;
    gaveUp.fromCode = true;
    gaveUp.moves = "";
    GameRecord later = Sample(70);
    later.fromCode = true;
    later.daily = "2026-12-18";
    for (GameRecord* r : {&solved, &gaveUp, &later}) EXPECT_EQ(store.Add(*r), std::nullopt);
    // Nothing is waiting in memory, so what the second store reads below must come from the file.
    EXPECT_EQ(store.Pending(), 0u);

    HistoryStore again;  // another copy, reading what the first one wrote
    ASSERT_EQ(again.Open(dir_), std::nullopt);
    const std::vector<GameRecord> rows = again.ForSize({4, 4});
    ASSERT_EQ(rows.size(), 2u);
    // Ids follow the order of storing across all sizes. The 4x4 games were added first and third,
    // so the second row of this answer has id 3.
    solved.id = 1;
    later.id = 3;
    EXPECT_EQ(rows[0], solved);
    EXPECT_EQ(rows[1], later);
    gaveUp.id = 2;
    EXPECT_EQ(again.ForSize({3, 5}), std::vector<GameRecord>{gaveUp});
    // For the statistics: every field but the finishing time, the start code and the moves.
    const std::vector<GameRecord> lean =
        again.ForSize({4, 4}, HistoryStore::Columns::ForStatistics);
    ASSERT_EQ(lean.size(), 2u);
    GameRecord expected = solved;
    expected.finishedAt = expected.startCode = expected.moves = "";
    EXPECT_EQ(lean[0], expected);
    EXPECT_EQ(again.ForSize({4, 4}, HistoryStore::Columns::ForTable)[1].daily, "2026-12-18");
    EXPECT_EQ(again.DailyDates(), std::vector<std::string>{"2026-12-18"});
    EXPECT_TRUE(again.ForSize({5, 5}).empty());
    EXPECT_EQ(again.Sizes(), (std::vector<BoardSize>{{4, 4}, {3, 5}}));

    EXPECT_EQ(Ask("PRAGMA user_version"), "2");
    EXPECT_EQ(Ask("PRAGMA journal_mode"), "wal");
    // A game that is not a daily puzzle has an empty text in GameRecord but NULL in the database.
    // Two of the three games are such.
    EXPECT_EQ(Ask("SELECT COUNT(*) FROM solves WHERE daily IS NULL"), "2");

    again.ExportCsv(File("history.csv"));
    std::ifstream in(File("history.csv"), std::ios::binary);
    const std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Compared whole, with its CRLF line ends. NULL and empty text both become an empty field: the
    // second row ends in "0,,,", which is start_steps 0, then no optimum, no moves and no daily
    // date.
    EXPECT_EQ(csv,
              "id,finished_at,width,height,result,steps,time_ms,assisted,from_code,from_load,"
              "start_code,start_steps,optimal,moves,daily\r\n"
              "1,2026-12-16T12:00:00.250Z,4,4,solved,57,83257,1,0,1,P4400000000000X,12,38,"
              "32rs u3358,\r\n"
              "2,2026-12-16T12:00:00.250Z,3,5,gave_up,9,83209,0,1,0,P4400000000000X,0,,,\r\n"
              "3,2026-12-16T12:00:00.250Z,4,4,solved,70,83270,0,1,0,P4400000000000X,0,,"
              "32rs u3358,2026-12-18\r\n");
    // Unlike Open and Add, which return a warning, a failed export throws.
    EXPECT_THROW(again.ExportCsv(dir_ / "no-such-folder" / "history.csv"), IoError);
}

// A history of the first version, as that version made it: its schema word for word, two games.
// It is brought up to date where it lies, every row and field kept, and takes today's puzzle.
TEST_F(Store, AFirstVersionHistoryIsUpgradedInPlaceWithNothingLost) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "test-old");
        db.setDatabaseName(QString::fromStdString(File(kHistoryFileName).string()));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Made with plain SQL, since the store itself writes the current schema. The table has no
        // daily column, and the user_version of 1 set at the end is what marks it as the first
        // version.
        for (const char* sql : {
                 "PRAGMA journal_mode=WAL",
                 "CREATE TABLE IF NOT EXISTS solves ( id INTEGER PRIMARY KEY, finished_at TEXT NOT"
                 " NULL, width INTEGER NOT NULL, height INTEGER NOT NULL, result TEXT NOT NULL"
                 " CHECK (result IN ('solved', 'gave_up')), steps INTEGER NOT NULL, time_ms"
                 " INTEGER NOT NULL, assisted INTEGER NOT NULL, from_code INTEGER NOT NULL,"
                 " from_load INTEGER NOT NULL, start_code TEXT NOT NULL, start_steps INTEGER NOT"
                 " NULL, optimal INTEGER, moves TEXT NOT NULL)",
                 "CREATE INDEX IF NOT EXISTS solves_by_size ON solves (width, height, id, result,"
                 " steps, time_ms, assisted, from_code, from_load, start_steps, optimal,"
                 " finished_at, start_code)",
                 "INSERT INTO solves VALUES (1, '2026-12-15T09:00:00.000Z', 4, 4, 'solved', 57,"
                 " 83257, 1, 0, 1, 'P4400000000000X', 12, 38, '32rs u3358')",
                 "INSERT INTO solves VALUES (2, '2026-12-16T10:30:00.500Z', 3, 5, 'gave_up', 9,"
                 " 83209, 0, 1, 0, 'P3500000000000Y', 0, NULL, '')",
                 "PRAGMA user_version = 1",
             })
            ASSERT_TRUE(q.exec(sql)) << sql << ": " << q.lastError().text().toStdString();
        // The query is finished before the connection closes, and both objects leave their block
        // before the connection is removed.
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("test-old");

    HistoryStore store;
    ASSERT_EQ(store.Open(dir_), std::nullopt);
    EXPECT_EQ(Ask("PRAGMA user_version"), "2");
    EXPECT_TRUE(store.KeptAside().empty());
    const std::vector<GameRecord> old4 = store.ForSize({4, 4});
    ASSERT_EQ(old4.size(), 1u);
    // Sample(57) already agrees with the first inserted row in size, steps, time, start code and
    // moves, so only the other fields are set here.
    GameRecord first = Sample(57);
    first.id = 1;
    first.finishedAt = "2026-12-15T09:00:00.000Z";
    first.assisted = first.fromLoad = true;
    first.startSteps = 12;
    first.optimal = 38;
    EXPECT_EQ(old4[0], first);
    const std::vector<GameRecord> old35 = store.ForSize({3, 5});
    ASSERT_EQ(old35.size(), 1u);
    EXPECT_EQ(old35[0].result, GameOutcome::GaveUp);
    EXPECT_TRUE(old35[0].fromCode);
    EXPECT_EQ(old35[0].startCode, "P3500000000000Y");
    // The NULL of the old row must come back as no value and not as 0. The daily field, which the
    // old table lacked, reads as empty.
    EXPECT_EQ(old35[0].optimal, std::nullopt);
    EXPECT_EQ(old35[0].daily, "");
    EXPECT_TRUE(store.DailyDates().empty());

    GameRecord daily = Sample(44);
    daily.fromCode = true;
    daily.daily = "2026-12-18";
    EXPECT_EQ(store.Add(daily), std::nullopt);
    HistoryStore again;  // opened once more: already current, nothing done twice
    ASSERT_EQ(again.Open(dir_), std::nullopt);
    const std::vector<GameRecord> now4 = again.ForSize({4, 4}, HistoryStore::Columns::ForTable);
    ASSERT_EQ(now4.size(), 2u);
    EXPECT_EQ(now4[1].daily, "2026-12-18");
    EXPECT_EQ(again.DailyDates(), std::vector<std::string>{"2026-12-18"});
    // The table's reads and the streak's are answered from the indexes alone.
    EXPECT_EQ(Ask("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN"
                  " ('solves_by_size', 'solves_daily')"),
              "2");
    // The check by name above would also pass with the old solves_by_size, which had no daily
    // column. Finding daily among its columns shows that the index was built anew and not just
    // left in place.
    EXPECT_EQ(Ask("SELECT COUNT(*) FROM pragma_index_info('solves_by_size') WHERE name = 'daily'"),
              "1");
}

TEST_F(Store, TwoCopiesWritingAtOnceEachKeepTheirRows) {
    constexpr int kRows = 300;
    // Both processes are started before either is read, so that their writes overlap. While a's
    // lines are read to the end, b's wait in its pipe.
    Writer a(dir_, kRows, "A"), b(dir_, kRows, "B");
    const std::vector<std::string> aOut = a.Rest(), bOut = b.Rest();
    EXPECT_EQ(a.Wait(), 0);
    EXPECT_EQ(b.Wait(), 0);
    for (const auto* out : {&aOut, &bOut}) {
        // Two writers meeting at the database's lock must not surface as a warning to the player.
        for (const std::string& line : *out) EXPECT_FALSE(Contains(line, "warning")) << line;
    }
    HistoryStore store;
    ASSERT_EQ(store.Open(dir_), std::nullopt);
    std::map<std::string, std::vector<int>> steps;
    // Each writer's tag comes back as the start code and its row number as the steps, which lets
    // the mixed rows be sorted out by writer.
    for (const GameRecord& r : store.ForSize({4, 4})) steps[r.startCode].push_back(r.steps);
    std::vector<int> expected(kRows);
    for (int i = 0; i < kRows; ++i) expected[i] = i;
    // The rows are compared unsorted, so this checks their order as well: 0 to 299 for each
    // writer, none lost, doubled or swapped.
    EXPECT_EQ(steps["A"], expected);
    EXPECT_EQ(steps["B"], expected);
    // 600 distinct ids mean that neither copy took a number the other had used.
    EXPECT_EQ(Ask("SELECT COUNT(DISTINCT id) FROM solves"), std::to_string(2 * kRows));
}

// Killed while a row's transaction is open, and killed at moments no one chose: every row it
// said was committed is there, the row it was writing is not, and the database opens.
TEST_F(Store, AWriterKilledAnywhereLosesAtMostTheRowItWasWriting) {
    {
        Writer w(dir_, 100, "held", 40);
        std::string line;
        // Starts at -1 so that it ends as the number of the last committed row: 40 lines, for rows
        // 0 to 39, make it 39. An empty line stops the loop too, and the ASSERT after it then
        // reports a writer that ended too soon.
        int committed = -1;
        while ((line = w.Line()) != "holding" && !line.empty()) committed++;
        ASSERT_EQ(line, "holding");
        EXPECT_EQ(committed, 39);
        w.Kill();
    }
    {
        HistoryStore store;
        ASSERT_EQ(store.Open(dir_), std::nullopt);
        EXPECT_EQ(store.ForSize({4, 4}).size(), 40u);
        // Besides showing that the dead writer left no lock behind, this brings the count to 41,
        // where the next part begins.
        EXPECT_EQ(store.Add(Sample(1)), std::nullopt);
    }
    EXPECT_EQ(Ask("PRAGMA integrity_check"), "ok");
    std::size_t before = 41;
    for (const int afterMs : {3, 20, 70, 150}) {
        SCOPED_TRACE(afterMs);
        Writer w(dir_, 100000, "killed");
        // Waiting for the first line makes the delay count from a writer at work and not from its
        // start. This line is used up here, hence the "+ 1" in both bounds below.
        ASSERT_TRUE(Contains(w.Line(), "committed"));  // under way
        ::usleep(static_cast<useconds_t>(afterMs) * 1000);
        w.Kill();
        std::size_t said = 0;
        // Reads what the writer had put in the pipe before it was killed.
        for (const std::string& line : w.Rest()) said += Contains(line, "committed");
        HistoryStore store;
        ASSERT_EQ(store.Open(dir_), std::nullopt);
        const std::size_t now = store.ForSize({4, 4}).size();
        // With 41 rows before and 10 more lines read after the first, 52 or 53 rows must be there.
        // The one row of doubt was committed just before the kill, with its line not yet printed.
        EXPECT_GE(now, before + 1 + said);
        EXPECT_LE(now, before + 1 + said + 1);
        // The rounds share one database, so each begins with the rows the last one left.
        before = now;
    }
    EXPECT_EQ(Ask("PRAGMA integrity_check"), "ok");
}

Bytes Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(Store, ADatabaseItCannotUseIsNeverOverwrittenAndTheGamePlaysOn) {
    // A database of 200 rows, closed, so that all of it is in the file itself.
    const fs::path made = dir_ / "made";
    fs::create_directory(made);
    {
        HistoryStore store;
        ASSERT_EQ(store.Open(made), std::nullopt);
        for (int i = 0; i < 200; ++i) store.Add(Sample(i));
    }
    const Bytes whole = Contents(made / kHistoryFileName);
    ASSERT_GT(whole.size(), 16384u);
    // SQLite folds the write-ahead log into the database and deletes it when the last connection
    // closes. Without that, the bytes just read could lack some of the rows.
    ASSERT_FALSE(fs::exists(made / (std::string(kHistoryFileName) + "-wal")));
    Bytes newer = whole;
    // The field is four bytes long, so offset 63 holds its lowest byte. With a current version of
    // 2 the file now claims 3, and the rest of it is still sound.
    newer[63] = kHistorySchemaVersion + 1;  // user_version, big-endian at offset 60
    struct Case {
        const char* name;
        Bytes file;
        const char* says;
        bool keptAside;  // moved to a name of its own and a new database started
    };
    const std::string text = "id,steps\n1,57\n";
    const Case cases[] = {
        {"not SQLite", Bytes(text.begin(), text.end()), "壊れていたので", true},
        {"cut short", Bytes(whole.begin(), whole.begin() + whole.size() / 2), "壊れていたので",
         true},
        {"cut inside its header", Bytes(whole.begin(), whole.begin() + 60), "壊れていたので", true},
        {"a newer version's", newer, "新しい版", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the last case's database, any log beside it and the copy put aside, so that the
        // names and contents checked below belong to this case alone.
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path() != made) fs::remove(e.path());
        {
            std::ofstream out(File(kHistoryFileName), std::ios::binary);
            out.write(reinterpret_cast<const char*>(c.file.data()),
                      static_cast<std::streamsize>(c.file.size()));
        }
        HistoryStore store;
        const std::optional<Text> warning = store.Open(dir_);
        ASSERT_TRUE(warning);
        EXPECT_TRUE(Contains(warning->Shown(), c.says)) << warning->Shown();
        EXPECT_TRUE(Contains(warning->Shown(), kHistoryFileName)) << warning->Shown();
        // The game plays on: its rows are taken, and nothing more is said of them.
        EXPECT_EQ(store.Add(Sample(5)), std::nullopt);
        // Two games, so that the count below tells both whether they reached a new database and
        // whether they wait in memory.
        EXPECT_EQ(store.Add(Sample(6)), std::nullopt);
        if (c.keptAside) {
            ASSERT_FALSE(store.KeptAside().empty());
            EXPECT_TRUE(Contains(store.KeptAside().filename(), "Plavendo.sqlite.damaged-"));
            EXPECT_TRUE(Contains(warning->Shown(), store.KeptAside().filename().string()));
            // The file put aside must be the damaged one byte for byte, so that nothing
            // recoverable in it is lost.
            EXPECT_EQ(Contents(store.KeptAside()), c.file);
            EXPECT_EQ(store.Pending(), 0u);
            EXPECT_EQ(store.ForSize({4, 4}).size(), 2u);
        } else {
            EXPECT_TRUE(store.KeptAside().empty());
            EXPECT_EQ(Contents(File(kHistoryFileName)), c.file);
            // A sound file from a newer version is neither moved nor written to, so both rows stay
            // pending.
            EXPECT_EQ(store.Pending(), 2u);
            EXPECT_EQ(store.ForSize({4, 4}).size(), 2u);  // this run's, from memory
            // Not even a log file of SQLite's has been left beside the newer database.
            EXPECT_EQ(Names(), (std::vector<std::string>{kHistoryFileName, "made"}));
        }
    }
}

// Damage past the header shows only when the store reads or writes there: the game that ends
// then puts the file aside whole, and its row starts a new history.
TEST_F(Store, DamageMetInUseIsPutAsideAndTheGameThatEndsStartsANewHistory) {
    {
        HistoryStore store;
        ASSERT_EQ(store.Open(dir_), std::nullopt);
        for (int i = 0; i < 200; ++i) store.Add(Sample(i));
    }
    Bytes file = Contents(File(kHistoryFileName));
    // The page size is two bytes, high byte first, at offset 16 of the header: 0x10 and 0x00 give
    // 4096.
    const std::size_t pageSize = std::size_t{file[16]} << 8 | file[17];
    ASSERT_GT(file.size(), 3 * pageSize);
    // The first page holds the header and the root of the schema table. It stays whole, so the
    // file still opens, while everything after it becomes nonsense.
    std::fill(file.begin() + static_cast<std::ptrdiff_t>(pageSize), file.end(), 0xA5);
    {
        std::ofstream out(File(kHistoryFileName), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
    }
    for (const bool readFirst : {true, false}) {
        SCOPED_TRACE(readFirst ? "the statistics read it first" : "the game's end meets it");
        // The first round has put the damaged file aside and begun a new one, so the second needs
        // the damaged bytes written again.
        if (!readFirst) {
            for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
            std::ofstream out(File(kHistoryFileName), std::ios::binary);
            out.write(reinterpret_cast<const char*>(file.data()),
                      static_cast<std::streamsize>(file.size()));
        }
        HistoryStore store;
        ASSERT_EQ(store.Open(dir_), std::nullopt);  // its header is whole
        if (readFirst) {
            // A read that meets the damage answers with no rows. It returns no warning, so the
            // message comes with the next Add.
            EXPECT_TRUE(store.ForSize({4, 4}).empty());
        }
        const std::optional<Text> warning = store.Add(Sample(7));
        ASSERT_TRUE(warning);
        EXPECT_TRUE(Contains(warning->Shown(), "壊れていたので")) << warning->Shown();
        ASSERT_FALSE(store.KeptAside().empty());
        EXPECT_EQ(Contents(store.KeptAside()), file);
        EXPECT_EQ(store.Add(Sample(8)), std::nullopt);
        ASSERT_EQ(store.ForSize({4, 4}).size(), 2u);
        // The game whose storing met the damage is itself the first row of the new history, not a
        // loss.
        EXPECT_EQ(store.ForSize({4, 4})[0].steps, 7);
    }
}

// Root writes anywhere; the folder is tried by an unprivileged copy.
TEST_F(Store, AFolderThatTakesNoFileIsToldOnceAndTheGamePlaysOn) {
    const fs::path locked = dir_ / "locked";
    fs::create_directory(locked);
    // Anyone may list and enter the folder, but its mode lets no one create a file there. Root is
    // not bound by this, which is why the writer below runs unprivileged.
    fs::permissions(locked, fs::perms(0555));
    Writer w(locked, 3, "ro", -1, true);
    const std::vector<std::string> out = w.Rest();
    ASSERT_EQ(w.Wait(), 0);
    // One warning, three "committed" lines and the closing "rows 3".
    ASSERT_EQ(out.size(), 5u) << testing::PrintToString(out);
    EXPECT_TRUE(Contains(out[0], "warning: ゲームの履歴 Plavendo.sqlite に書き込めません"))
        << out[0];
    EXPECT_EQ(out[1], "committed 0");  // no second warning
    EXPECT_EQ(out[4], "rows 3");       // the run's games, kept in memory
    EXPECT_TRUE(fs::is_empty(locked));
}

// A real full file system: a small tmpfs, where the machine lets us mount one.
TEST_F(Store, AFullDiskIsToldOnceAndTheRowsWaitForRoom) {
    const fs::path disk = dir_ / "disk";
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=128k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    HistoryStore store;
    ASSERT_EQ(store.Open(disk), std::nullopt);
    // Stored while there is room, so the schema and one row are on the disk before it fills up.
    ASSERT_EQ(store.Add(Sample(1)), std::nullopt);
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // 64 blocks of 4096 bytes are 256 KiB, twice the size of the file system, so the loop
        // stops at a failed write and not at its count. Flushing every block makes the stream
        // notice the full disk at once.
        for (int i = 0; i < 64 && filler.write(block.data(), 4096); ++i) filler.flush();
    }
    GameRecord big = Sample(2);
    big.moves = std::string(20000, '1');  // more than the little room left
    const std::optional<Text> warning = store.Add(big);
    ASSERT_TRUE(warning);
    EXPECT_TRUE(Contains(warning->Shown(), "ディスクの空き容量が足りません")) << warning->Shown();
    EXPECT_EQ(store.Add(Sample(3)), std::nullopt);  // told once
    // The small game waits as well, behind the big one.
    EXPECT_EQ(store.Pending(), 2u);
    // One row from the disk and two from memory: a reader of this store sees no gap.
    EXPECT_EQ(store.ForSize({4, 4}).size(), 3u);
    {
        HistoryStore other;
        ASSERT_EQ(other.Open(disk), std::nullopt);
        // A second store sees only the row that was committed, so the pending ones had not been
        // written in part.
        EXPECT_EQ(other.ForSize({4, 4}).size(), 1u);
    }
    fs::remove(disk / "filler");
    // With room again, one ordinary Add writes the waiting rows together with its own. No separate
    // call to retry is needed.
    EXPECT_EQ(store.Add(Sample(4)), std::nullopt);
    EXPECT_EQ(store.Pending(), 0u);
    std::vector<int> steps;
    for (const GameRecord& r : store.ForSize({4, 4})) steps.push_back(r.steps);
    // The rows that waited went in ahead of the new one, so the history keeps the order of play.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Ask("PRAGMA integrity_check", disk / kHistoryFileName), "ok");
}

}  // namespace
}  // namespace plavendo

int main(int argc, char** argv) {
    // Qt's SQL drivers need an application object, so it is made before any test opens a database
    // and lives until all have run.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
