// Plavendo.sqlite through the toolkit's SQLite driver.
#include "history_store.h"

#include <QDateTime>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

#include "core/errors.h"
#include "core/fileio.h"
#include "core/paths.h"

namespace plavendo {

namespace {

namespace fs = std::filesystem;

// SQLite's primary result codes that the store tells apart.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoErr = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADb = 26;

constexpr char kSqliteMagic[] = "SQLite format 3";  // with its NUL, the file's first 16 bytes

// The schema's steps, each taking a database from the version before it to its own; a new
// database takes them all, one of an earlier version those it lacks, in the one transaction
// that makes it current.
constexpr const char* kSchemaVersion1[] = {
    "CREATE TABLE IF NOT EXISTS solves ("
    " id INTEGER PRIMARY KEY,"
    " finished_at TEXT NOT NULL,"
    " width INTEGER NOT NULL,"
    " height INTEGER NOT NULL,"
    " result TEXT NOT NULL CHECK (result IN ('solved', 'gave_up')),"
    " steps INTEGER NOT NULL,"
    " time_ms INTEGER NOT NULL,"
    " assisted INTEGER NOT NULL,"
    " from_code INTEGER NOT NULL,"
    " from_load INTEGER NOT NULL,"
    " start_code TEXT NOT NULL,"
    " start_steps INTEGER NOT NULL,"
    " optimal INTEGER,"
    " moves TEXT NOT NULL)",
    // A size's rows in the order played, and the sizes by their last game; with what the
    // statistics and the table of games read, so that they are read from the index alone, not
    // from rows whose moves spread them over the whole file.
    "CREATE INDEX IF NOT EXISTS solves_by_size ON solves (width, height, id, result, steps,"
    " time_ms, assisted, from_code, from_load, start_steps, optimal, finished_at, start_code)",
};
// Today's puzzle: the date a game played it for, NULL for any other game. The table of games
// shows it, so the size's index carries it too; the streak reads the dates from an index of
// their own, which holds only the daily games.
constexpr const char* kSchemaVersion2[] = {
    "ALTER TABLE solves ADD COLUMN daily TEXT",
    "DROP INDEX IF EXISTS solves_by_size",
    ("CREATE INDEX solves_by_size ON solves (width, height, id, result, steps, time_ms, assisted,"
     " from_code, from_load, start_steps, optimal, finished_at, start_code, daily)"),
    "CREATE INDEX solves_daily ON solves (daily) WHERE daily IS NOT NULL",
};
struct SchemaStep {
    const char* const* first;
    std::size_t count;
};
constexpr SchemaStep kSchemaSteps[] = {
    {kSchemaVersion1, std::size(kSchemaVersion1)},
    {kSchemaVersion2, std::size(kSchemaVersion2)},
};
static_assert(std::size(kSchemaSteps) == kHistorySchemaVersion);

std::uint32_t BigEndian(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

int PrimaryCode(const QSqlError& e) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

Text FileName(const fs::path& path) { return Text(Utf8FromPath(path.filename())); }

// What went wrong, in the player's words where SQLite's code says enough.
Text Reason(const QSqlError& e) {
    switch (PrimaryCode(e)) {
    case kSqliteFull:
        return SystemErrorText(ENOSPC);
    case kSqliteReadOnly:
        return Tr("history", "書き込みが許されていません");
    case kSqliteCantOpen:
        return Tr("history", "ファイルを作ることも開くこともできません");
    case kSqliteBusy:
    case kSqliteLocked:
        return Tr("history", "ほかの Plavendo が使い続けています");
    default:
        return Text((e.driverText() + QStringLiteral(": ") + e.databaseText()).toStdString());
    }
}

bool IsDamage(const QSqlError& e) {
    const int code = PrimaryCode(e);
    return code == kSqliteCorrupt || code == kSqliteNotADb;
}

// Where a transient trouble ends: the disk, the folder's rights or another copy can change.
bool MayPass(const QSqlError& e) {
    const int code = PrimaryCode(e);
    return code == kSqliteFull || code == kSqliteReadOnly || code == kSqliteCantOpen ||
           code == kSqliteBusy || code == kSqliteLocked || code == kSqliteIoErr;
}

// A name beside `file` that nothing holds yet, stamped with the local time.
fs::path AsideName(const fs::path& file) {
    const std::string stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
    const fs::path base = file.string() + ".damaged-" + stamp;
    fs::path name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec) || fs::exists(name.string() + "-wal", ec); ++n)
        name = base.string() + "-" + std::to_string(n);
    return name;
}

QString CsvField(const QString& value) {
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) &&
        !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void AppendCsv(QByteArray& out, const GameRecord& r) {
    const QString fields[] = {
        QString::number(r.id),
        QString::fromStdString(r.finishedAt),
        QString::number(r.size.nx),
        QString::number(r.size.ny),
        QString::fromLatin1(OutcomeName(r.result)),
        QString::number(r.steps),
        QString::number(r.timeMs),
        QString::number(r.assisted ? 1 : 0),
        QString::number(r.fromCode ? 1 : 0),
        QString::number(r.fromLoad ? 1 : 0),
        QString::fromStdString(r.startCode),
        QString::number(r.startSteps),
        r.optimal ? QString::number(*r.optimal) : QString(),
        QString::fromStdString(r.moves),
        QString::fromStdString(r.daily),
    };
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0) out += ',';
        out += CsvField(fields[i]).toUtf8();
    }
    out += "\r\n";
}

const QString kStatisticsColumns = QStringLiteral(
    "id, result, steps, time_ms, assisted, from_code, from_load, start_steps, optimal, width,"
    " height");
const QString kTableColumns =
    kStatisticsColumns + QStringLiteral(", finished_at, start_code, daily");
const QString kAllColumns = kTableColumns + QStringLiteral(", moves");

// The row the query stands on, its columns in the order above; nothing for a result this
// version does not know.
std::optional<GameRecord> RowOf(const QSqlQuery& q, HistoryStore::Columns columns) {
    const std::optional<GameOutcome> result = OutcomeNamed(q.value(1).toString().toStdString());
    if (!result) return std::nullopt;
    GameRecord r;
    r.id = q.value(0).toLongLong();
    r.result = *result;
    r.steps = q.value(2).toInt();
    r.timeMs = q.value(3).toLongLong();
    r.assisted = q.value(4).toInt() != 0;
    r.fromCode = q.value(5).toInt() != 0;
    r.fromLoad = q.value(6).toInt() != 0;
    r.startSteps = q.value(7).toInt();
    if (!q.value(8).isNull()) r.optimal = q.value(8).toInt();
    r.size = {q.value(9).toInt(), q.value(10).toInt()};
    if (columns != HistoryStore::Columns::ForStatistics) {
        r.finishedAt = q.value(11).toString().toStdString();
        r.startCode = q.value(12).toString().toStdString();
        r.daily = q.value(13).toString().toStdString();
    }
    if (columns == HistoryStore::Columns::All) r.moves = q.value(14).toString().toStdString();
    return r;
}

std::atomic<int> connections{0};

// SQLite answers a change of journal at once that the database is busy, without waiting as it
// does for a lock, when another copy is opening the same new file: asked again until it is
// free, as long as any lock is waited for.
bool ToWal(QSqlQuery& q, QSqlError& error) {
    const auto until = std::chrono::steady_clock::now() + HistoryStore::kBusyTimeout;
    for (;;) {
        if (q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) return true;
        const int code = PrimaryCode(q.lastError());
        if ((code != kSqliteBusy && code != kSqliteLocked) ||
            std::chrono::steady_clock::now() >= until) {
            error = q.lastError();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

Text Newer(const Text& name) {
    return Tr("history",
              "ゲームの履歴 %1 は、このゲームより新しい版の Plavendo が"
              "書いたものです。そのまま残し、この回のゲームは覚えておくだけです")
        .With(name);
}

}  // namespace

HistoryStore::HistoryStore()
    : connection_(QStringLiteral("plavendo-history-%1").arg(connections.fetch_add(1))) {}

HistoryStore::~HistoryStore() { Close(); }

void HistoryStore::Close() {
    open_ = false;
    if (!QSqlDatabase::contains(connection_)) return;
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

std::optional<Text> HistoryStore::Open(const fs::path& folder) {
    Close();
    folder_ = folder;
    keptAside_.clear();
    toldWriteFailure_ = false;
    std::optional<Text> warning = OpenFile();
    // A database that cannot be written now may take the rows later: its warning is the one a
    // failed write would give, so it is not told again.
    if (warning && !open_) toldWriteFailure_ = true;
    return warning;
}

std::optional<Text> HistoryStore::OpenFile() {
    const fs::path file = folder_ / kHistoryFileName;
    const Text name = FileName(file);
    retry_ = false;
    std::error_code ec;
    const auto status = fs::status(file, ec);
    bool damaged = false;
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status))
            return Tr("history",
                      "ゲームの履歴 %1 はファイルではないので開けません。"
                      "この回のゲームは履歴に残りません")
                .With(name);
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return Tr("history",
                      "ゲームの履歴 %1 を開けません: %2。この回のゲームは履歴に残りません")
                .With(name)
                .With(SystemErrorText(errno));
        unsigned char head[100] = {};
        in.read(reinterpret_cast<char*>(head), sizeof head);
        const auto got = static_cast<std::size_t>(in.gcount());
        // An empty file is an empty database to SQLite; anything else must begin as one does.
        if (got > 0) damaged = got < sizeof head || std::memcmp(head, kSqliteMagic, 16) != 0;
        if (got > 0 && !damaged) {
            // A newer version's file is not even opened: SQLite would take it up as its own.
            if (BigEndian(head + 60) > kHistorySchemaVersion) return Newer(name);
        }
    }
    if (!damaged) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(QString::fromStdString(Utf8FromPath(file)));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeout.count()));
        if (!db.open()) {
            const QSqlError e = db.lastError();
            db = QSqlDatabase();  // no handle may outlive the connection
            Close();
            retry_ = MayPass(e);
            return Tr("history",
                      "ゲームの履歴 %1 に書き込めません: %2。"
                      "この回のゲームは書き込めるようになるまで覚えておきます")
                .With(name)
                .With(Reason(e));
        }
        QSqlError error;
        bool newer = false;
        {
            QSqlQuery q(db);
            const auto run = [&](const QString& sql) {
                if (q.exec(sql)) return true;
                error = q.lastError();
                return false;
            };
            int version = 0;
            if (run(QStringLiteral("PRAGMA user_version")) && q.next())
                version = q.value(0).toInt();
            if (!error.isValid() && version > kHistorySchemaVersion) {
                newer = true;
            } else if (!error.isValid()) {
                // The schema is made once, under the write lock, so that two copies starting
                // together make it once between them.
                if (ToWal(q, error) && run(QStringLiteral("PRAGMA synchronous=NORMAL")) &&
                    run(QStringLiteral("BEGIN IMMEDIATE"))) {
                    bool ok = run(QStringLiteral("PRAGMA user_version")) && q.next();
                    const int found = ok ? q.value(0).toInt() : kHistorySchemaVersion;
                    if (ok && found < kHistorySchemaVersion) {
                        for (int v = std::max(found, 0); v < kHistorySchemaVersion; ++v) {
                            const SchemaStep& step = kSchemaSteps[v];
                            for (std::size_t i = 0; i < step.count; ++i)
                                ok = ok && run(QString::fromLatin1(step.first[i]));
                        }
                        ok = ok && run(QStringLiteral("PRAGMA user_version = %1")
                                           .arg(kHistorySchemaVersion));
                    }
                    if (!(ok && run(QStringLiteral("COMMIT")))) {
                        const QSqlError failed = error;
                        q.exec(QStringLiteral("ROLLBACK"));
                        error = failed;
                    }
                }
            }
        }
        if (newer) {
            db = QSqlDatabase();  // no handle may outlive the connection
            Close();
            return Newer(name);
        }
        if (!error.isValid()) {
            open_ = true;
            return std::nullopt;
        }
        db = QSqlDatabase();  // no handle may outlive the connection
        Close();
        retry_ = MayPass(error);
        if (!IsDamage(error))
            return Tr("history",
                      "ゲームの履歴 %1 に書き込めません: %2。"
                      "この回のゲームは書き込めるようになるまで覚えておきます")
                .With(name)
                .With(Reason(error));
    }
    return PutAside();
}

std::optional<Text> HistoryStore::PutAside() {
    Close();
    damageSeen_ = false;
    const fs::path file = folder_ / kHistoryFileName;
    const Text name = FileName(file);
    std::error_code ec;
    // Kept aside with its journal, so that a new database never takes up the old one's log.
    const fs::path aside = AsideName(file);
    fs::rename(file, aside, ec);
    if (!ec) {
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ignored;
            const fs::path part = file.string() + suffix;
            if (fs::exists(part, ignored)) fs::rename(part, aside.string() + suffix, ignored);
        }
    }
    if (ec)
        return Tr("history",
                  "ゲームの履歴 %1 は壊れていますが、別の名前にできません: %2。"
                  "そのまま残し、この回のゲームは履歴に残しません")
            .With(name)
            .With(SystemErrorText(ec.value()));
    keptAside_ = aside;
    const Text asideName = FileName(aside);
    if (const std::optional<Text> again = OpenFile())
        return Tr("history", "ゲームの履歴 %1 は壊れていたので %2 として残しました。%3")
            .With(name)
            .With(asideName)
            .With(*again);
    return Tr("history", "ゲームの履歴 %1 は壊れていたので %2 として残し、新しい履歴を始めます")
        .With(name)
        .With(asideName);
}

bool HistoryStore::Write(GameRecord& record, QSqlError& failure) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        failure = q.lastError();
    } else {
        q.prepare(QStringLiteral(
            "INSERT INTO solves (finished_at, width, height, result, steps, time_ms, assisted,"
            " from_code, from_load, start_code, start_steps, optimal, moves, daily)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        q.addBindValue(QString::fromStdString(record.finishedAt));
        q.addBindValue(record.size.nx);
        q.addBindValue(record.size.ny);
        q.addBindValue(QString::fromLatin1(OutcomeName(record.result)));
        q.addBindValue(record.steps);
        q.addBindValue(static_cast<qlonglong>(record.timeMs));
        q.addBindValue(record.assisted ? 1 : 0);
        q.addBindValue(record.fromCode ? 1 : 0);
        q.addBindValue(record.fromLoad ? 1 : 0);
        q.addBindValue(QString::fromStdString(record.startCode));
        q.addBindValue(record.startSteps);
        q.addBindValue(record.optimal ? QVariant(*record.optimal)
                                      : QVariant(QMetaType::fromType<int>()));
        q.addBindValue(QString::fromStdString(record.moves));
        q.addBindValue(record.daily.empty() ? QVariant(QMetaType::fromType<QString>())
                                            : QVariant(QString::fromStdString(record.daily)));
        if (!q.exec()) {
            failure = q.lastError();
        } else {
            const std::int64_t id = q.lastInsertId().toLongLong();
            if (beforeCommit) beforeCommit(record);
            if (q.exec(QStringLiteral("COMMIT"))) {
                record.id = id;
                return true;
            }
            failure = q.lastError();
        }
        q.exec(QStringLiteral("ROLLBACK"));
    }
    return false;
}

std::optional<Text> HistoryStore::Add(GameRecord record) {
    record.id = 0;
    pending_.push_back(std::move(record));
    // What kept the database from opening may have passed; what it says now was told already.
    if (!open_ && retry_) (void)OpenFile();
    if (!open_) {
        if (toldWriteFailure_) return std::nullopt;
        toldWriteFailure_ = true;
        return Tr("history",
                  "ゲームの履歴 %1 を開いていないので、この回のゲームは覚えておくだけです")
            .With(Text(kHistoryFileName));
    }
    std::optional<Text> damage;
    if (damageSeen_) damage = PutAside();
    while (open_ && !pending_.empty()) {
        QSqlError failure;
        if (Write(pending_.front(), failure)) {
            pending_.erase(pending_.begin());
            continue;
        }
        // A damaged page met now: the file is put aside once, and the rows go to a new one.
        if (IsDamage(failure) && !damage) {
            damage = PutAside();
            continue;
        }
        if (damage || toldWriteFailure_) break;
        toldWriteFailure_ = true;
        return Tr("history",
                  "ゲームの履歴 %1 に書き込めません: %2。"
                  "この回のゲームは書き込めるようになるまで覚えておきます")
            .With(Text(kHistoryFileName))
            .With(Reason(failure));
    }
    return damage;
}

std::vector<GameRecord> HistoryStore::ForSize(BoardSize size, Columns columns) const {
    std::vector<GameRecord> rows;
    if (QSqlDatabase::contains(connection_)) {
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT %1 FROM solves WHERE width = ? AND height = ? ORDER BY id")
                      .arg(columns == Columns::All        ? kAllColumns
                           : columns == Columns::ForTable ? kTableColumns
                                                          : kStatisticsColumns));
        q.addBindValue(size.nx);
        q.addBindValue(size.ny);
        if (q.exec()) {
            while (q.next()) {
                if (std::optional<GameRecord> r = RowOf(q, columns)) rows.push_back(std::move(*r));
            }
        }
        NoteDamage(q.lastError());
    }
    for (const GameRecord& r : pending_) {
        if (r.size != size) continue;
        rows.push_back(r);
        if (columns != Columns::All) rows.back().moves.clear();
        if (columns == Columns::ForStatistics)
            rows.back().finishedAt.clear(), rows.back().startCode.clear(),
                rows.back().daily.clear();
    }
    return rows;
}

void HistoryStore::NoteDamage(const QSqlError& e) const {
    if (IsDamage(e)) damageSeen_ = true;
}

std::vector<BoardSize> HistoryStore::Sizes() const {
    std::vector<BoardSize> sizes;
    const auto add = [&sizes](BoardSize s) {
        if (std::find(sizes.begin(), sizes.end(), s) == sizes.end()) sizes.push_back(s);
    };
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) add(it->size);
    if (QSqlDatabase::contains(connection_)) {
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT width, height FROM solves GROUP BY width, height"
                                  " ORDER BY MAX(id) DESC"))) {
            while (q.next()) add({q.value(0).toInt(), q.value(1).toInt()});
        }
        NoteDamage(q.lastError());
    }
    return sizes;
}

std::vector<std::string> HistoryStore::DailyDates() const {
    std::vector<std::string> dates;
    for (const GameRecord& r : pending_)
        if (!r.daily.empty()) dates.push_back(r.daily);
    if (QSqlDatabase::contains(connection_)) {
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT DISTINCT daily FROM solves WHERE daily IS NOT NULL"))) {
            while (q.next()) dates.push_back(q.value(0).toString().toStdString());
        }
        NoteDamage(q.lastError());
    }
    return dates;
}

void HistoryStore::ExportCsv(const fs::path& path) const {
    QByteArray out;
    out +=
        "id,finished_at,width,height,result,steps,time_ms,assisted,from_code,from_load,"
        "start_code,start_steps,optimal,moves,daily\r\n";
    if (QSqlDatabase::contains(connection_)) {
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT %1 FROM solves ORDER BY id").arg(kAllColumns))) {
            while (q.next()) {
                if (const std::optional<GameRecord> r = RowOf(q, Columns::All)) AppendCsv(out, *r);
            }
        }
        NoteDamage(q.lastError());
    }
    for (const GameRecord& r : pending_) AppendCsv(out, r);
    QSaveFile file(QString::fromStdString(Utf8FromPath(path)));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        throw IoError(Tr("history", "ゲームの履歴を %1 に書き出せません: %2")
                          .With(Utf8FromPath(path))
                          .With(file.errorString().toStdString()));
}

}  // namespace plavendo
