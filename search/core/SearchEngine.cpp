#include "search/core/SearchEngine.h"

#include "platform/FileIdentity.h"
#include "search/core/BuildSeal.h"
#include "search/core/CandidateIndex.h"
#include "search/core/IndexChecksum.h"
#include "search/core/ReadGuard.h"
#include "search/core/SchemaCheck.h"
#include "search/core/SearchSchema.h"
#include "search/core/SectionTable.h"
#include "search/core/SerachFingerprint.h"
#include "search/core/SnippetCutter.h"
#include "search/core/SpeedTableCheck.h"
#include "search/core/SqlFunctions.h"
#include "search/core/SqliteConnection.h"
#include "search/core/TextScanner.h"
#include "search/core/TitleTable.h"
#include "text/AzerbaijaniFold.h"
#include "text/FoldedPattern.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>
#include <sqlite3.h>

namespace {

constexpr qsizetype kHeaderBytes = 100;
// How far into each text column a snippet is looked for (text1 holds at most 60,000 characters).
constexpr int kSnippetReach = 256 * 1024;

// The three `status IN (?, ?, ?)` values: the chosen sections, the last one repeated; empty when none.
std::vector<int> statusValues(const SearchSections &sections) {
    std::vector<int> values;
    for (const SectionFacts &s : Sections::all()) {
        if (sections.contains(s.section)) {
            values.push_back(int(s.section));
        }
    }
    while (!values.empty() && values.size() < 3) {
        values.push_back(values.back());
    }
    return values;
}

// The first bytes of the file: its header, or less when it is shorter or cannot be read.
QByteArray headerOf(const QString &file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.read(kHeaderBytes) : QByteArray();
}

// A file in WAL mode (bytes 18 and 19 of its header are 2) with no write-ahead log beside it holds all
// its rows in itself. Such a file is opened as immutable: the engine then creates no -shm or -wal
// file, which a read-only folder would refuse. A file with a log beside it is read with the log.
bool walWithoutLog(const QString &file) {
    const QByteArray header = headerOf(file);
    if (header.size() < 20 || header[18] != 2 || header[19] != 2) {
        return false;
    }
    const QFileInfo log(file + QStringLiteral("-wal"));
    return !log.exists() || log.size() == 0;
}

// A value of the format rows, as read.
struct MetaValue {
    bool null = true;
    qint64 integer = 0;
    QString text;
};

// A statement that is left open across calls is reset, and its read transaction ended, however the
// call ends.
struct ResetOnExit {
    SqliteStatement &statement;
    ~ResetOnExit() { statement.reset(); }
};

// One read transaction over several statements, so that they read one state of the file and the file
// lock is taken once; ended however the call ends.
class ReadTransaction {
public:
    explicit ReadTransaction(SqliteConnection &db) : m_db(db.handle()) { db.exec("BEGIN"); }
    ~ReadTransaction() { sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr); }
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

private:
    sqlite3 *m_db;
};

} // namespace

struct SearchEngine::Impl {
    QString file;
    Strategy strategy = Strategy::Fast;

    ReadGuard guard; // of every connection below; outlives them
    SqliteConnection db;
    FileIdentity identity; // of the file open now
    bool immutable = false;
    bool speedTables = false;
    QString staleReason; // why speed tables in the file are not used
    qint64 documents = 0;
    qint64 minId = 0;
    qint64 maxId = -1;

    // The file whose speed tables a search found damaged, and how: they stay unused while the program
    // runs, even when the file is opened afresh. A file put in its place is another file.
    FileIdentity damagedFile;
    QString damage;

    TitleTable titles;
    SectionTable sections;
    TextScanner scanner;
    std::unique_ptr<CandidateIndex> index;
    SqliteStatement rowQuery; // the shown columns of one row

    bool isOpen() const { return bool(db); }
    void ensureOpen();
    void detectSpeedTables();
    void shut();
    void markSpeedTablesDamaged(const QString &why);

    /// The one way into the file for every public call: opens it if needed, bounds the call's reads by
    /// the file's size and `stop`, and turns every failure into a SearchFailure, closing the file so
    /// that the next call opens it afresh.
    template <typename Work> auto guarded(std::stop_token stop, Work &&work) -> SearchOutcome<decltype(work())>;
    SearchFailure failureOf(const SearchError &error) const;
    /// The steps a call may take: by the bytes of the file and of a write-ahead log beside it.
    qint64 budget() const {
        return ReadGuard::budgetFor(QFileInfo(file).size() + QFileInfo(file + QStringLiteral("-wal")).size());
    }

    std::vector<qint64> reference(const QString &phrase, SearchMode mode, const std::vector<int> &status);
    std::vector<qint64> fast(const QString &phrase, SearchMode mode, const std::vector<int> &status,
                             const std::stop_token &stop);
    std::vector<qint64> textIds(const FoldedPattern &pattern, const std::vector<int> &status,
                                const std::stop_token &stop);
    std::vector<qint64> inSections(const std::vector<qint64> &ids, const std::vector<int> &status);
    std::vector<qint64> find(const QString &phrase, SearchMode mode, const std::vector<int> &status,
                             const std::stop_token &stop);
    std::optional<SearchHit> row(qint64 id);
    qint64 countRows();
    QString fingerprintMismatch();
};

template <typename Work>
auto SearchEngine::Impl::guarded(std::stop_token stop, Work &&work) -> SearchOutcome<decltype(work())> {
    guard.begin(std::move(stop), budget());
    try {
        ensureOpen();
        return work();
    } catch (const SearchError &e) {
        SearchFailure failure = failureOf(e);
        shut();
        return failure;
    }
}

SearchFailure SearchEngine::Impl::failureOf(const SearchError &error) const {
    // The guard knows why a statement was interrupted; the statement itself only that it was.
    switch (guard.end()) {
    case ReadGuard::End::Stopped:
        return {SearchFailure::Kind::Stopped, QStringLiteral("the search was stopped")};
    case ReadGuard::End::OverBudget:
        return {SearchFailure::Kind::Refused,
                QStringLiteral("reading the database takes more work than any search of a file of its size needs "
                               "(%1 steps of the engine)")
                    .arg(budget())};
    case ReadGuard::End::Running:
        break;
    }
    if ((error.code() & 0xFF) == SQLITE_TOOBIG) {
        return {SearchFailure::Kind::Refused, QStringLiteral("a value in the database is longer than %1 bytes (%2)")
                                                  .arg(SqliteConnection::MaxValueBytes)
                                                  .arg(error.message())};
    }
    return {error.kind(), error.message()};
}

void SearchEngine::Impl::ensureOpen() {
    const QString path = QFileInfo(file).absoluteFilePath();
    if (isOpen()) {
        // A file replaced or changed since it was opened is opened afresh.
        if (FileIdentity::of(path) == identity) {
            return;
        }
        shut();
    }
    // The engine's memory statistics take one process-wide lock on every allocation, which the
    // scanning threads would queue on. They can only be turned off before the engine starts; if
    // something in the process has started it already, they stay on and searches are just slower.
    static std::once_flag statistics;
    std::call_once(statistics, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    identity = FileIdentity::of(path);
    // Before the header is read: reading a FIFO would wait for ever.
    SqliteConnection::refuseIrregularFile(path);
    immutable = walWithoutLog(path);
    db = SqliteConnection::openReadOnly(path, immutable, guard);
    // The pages a result's rows and a search's lists are read from stay in memory from one search to the
    // next: the titles' copy alone is hundreds of pages at 100,000 documents.
    sqlite3_exec(db.handle(), "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    // Registration must come before any statement runs on the connection.
    RegisterAzerbaijaniLike(db.handle(), &guard);
    // The checks read the schema, the format rows and the header as one state of the file: no other
    // program can write it while the transaction holds its lock.
    const ReadTransaction transaction(db);
    detectSpeedTables();
}

void SearchEngine::Impl::detectSpeedTables() {
    speedTables = false;
    staleReason.clear();
    const SchemaCheck::Found shape = SchemaCheck::read(db);
    if (shape.speedTables != SchemaCheck::SpeedTables::Complete) {
        staleReason = shape.problem;
        return;
    }
    if (damagedFile == identity) {
        staleReason = damage;
        return;
    }
    std::map<QString, MetaValue> meta;
    SqliteStatement rows = db.prepare("SELECT key, value FROM fold_meta");
    while (rows.step()) {
        meta[rows.text(0)] = {rows.isNull(1), rows.integer(1), rows.text(1)};
    }
    auto number = [&](const char *key) -> std::optional<qint64> {
        const auto it = meta.find(QLatin1String(key));
        if (it == meta.end() || it->second.null || it->second.text != QString::number(it->second.integer)) {
            return std::nullopt;
        }
        return it->second.integer;
    };
    if (number("format") != SearchSchema::FormatVersion) {
        staleReason = QStringLiteral("the speed tables are of another format");
        return;
    }
    if (number("stale") != 0) {
        staleReason = QStringLiteral("a row of serach or of a speed table was changed after the build");
        return;
    }
    // Every trigger that marks them stale must still be there, as the build wrote it.
    std::map<std::string, std::string> triggers;
    SqliteStatement schema = db.prepare("SELECT name, sql FROM sqlite_schema WHERE type = 'trigger'");
    while (schema.step()) {
        triggers[std::string(schema.bytes(0))] = std::string(schema.bytes(1));
    }
    for (const char *table : SearchSchema::WatchedTables()) {
        for (const char *event : SearchSchema::WatchedEvents) {
            const std::string sql = SearchSchema::StaleTrigger(table, event);
            const std::string name = sql.substr(15, sql.find(' ', 15) - 15);
            if (triggers[name] != sql) {
                staleReason = QStringLiteral("the trigger %1 was removed or changed").arg(QString::fromStdString(name));
                return;
            }
        }
    }
    // The id ranges the build recorded are those of the tables.
    const std::optional<qint64> first = number("min_id");
    const std::optional<qint64> last = number("max_id");
    const std::optional<qint64> count = number("documents");
    for (const char *table : {"serach", "fold_title", "fold_text"}) {
        // Two statements: with min() and max() in one, the engine reads the whole table.
        const std::string min = std::string("SELECT min(id) FROM ") + table;
        const std::string max = std::string("SELECT max(id) FROM ") + table;
        SqliteStatement low = db.prepare(min.c_str());
        SqliteStatement high = db.prepare(max.c_str());
        low.step();
        high.step();
        const bool empty = low.isNull(0);
        if (!first || !last || !count ||
            (empty ? *count != 0 : (low.integer(0) != *first || high.integer(0) != *last))) {
            staleReason = QStringLiteral("the rows of %1 are not those the speed tables were built from")
                              .arg(QLatin1String(table));
            return;
        }
    }
    // The quick part of the fingerprint, beside the id ranges: the schema's text, and the change counter,
    // which any write by any program moves, even one that left the triggers and the stale mark as they
    // were. (Counting the rows of serach would take a fresh process some 2 ms on 100,000 pages, and
    // tells nothing the counter does not: karvenik-db check counts them.)
    const auto schemaRow = meta.find(QLatin1String(BuildSeal::SchemaKey));
    if (schemaRow != meta.end() && schemaRow->second.text.toLatin1() != BuildSeal::schemaDigest(db)) {
        staleReason = QStringLiteral("the schema of the file was changed after the build");
        return;
    }
    const std::optional<qint64> sealed = number(BuildSeal::ChangeCounterKey);
    if (!sealed) {
        staleReason = QStringLiteral("the build recorded no change counter (an older karvenik-db built the file)");
        return;
    }
    const std::optional<quint32> counter = BuildSeal::changeCounter(headerOf(QFileInfo(file).absoluteFilePath()));
    if (!counter || *sealed != qint64(*counter)) {
        staleReason = QStringLiteral("the file was written after the build");
        return;
    }
    documents = *count;
    minId = *first;
    maxId = *last;
    index = std::make_unique<CandidateIndex>(db.handle(), documents, minId, maxId);
    speedTables = true;
}

qint64 SearchEngine::Impl::countRows() {
    SqliteStatement count = db.prepare("SELECT count(*) FROM serach");
    count.step();
    return count.integer(0);
}

void SearchEngine::Impl::shut() {
    identity = {};
    staleReason.clear();
    scanner.close();
    index.reset();
    titles.clear();
    sections.clear();
    rowQuery = SqliteStatement();
    speedTables = false;
    db = SqliteConnection();
}

void SearchEngine::Impl::markSpeedTablesDamaged(const QString &why) {
    damagedFile = identity;
    damage = why;
    speedTables = false;
    staleReason = why;
    index.reset();
    titles.clear();
    sections.clear();
    rowQuery = SqliteStatement();
}

std::vector<qint64> SearchEngine::Impl::reference(const QString &phrase, SearchMode mode,
                                                  const std::vector<int> &status) {
    // The search window's query with the phrase as a bound value, UTF-16 as typed (lone surrogates read as
    // U+FFFD), run with our `like`.
    const QString pattern = QLatin1Char('%') + WellFormedText(phrase) + QLatin1Char('%');
    const bool title = mode == smTitle;
    SqliteStatement query = db.prepare(title ? SearchSchema::SelectByTitle : SearchSchema::SelectByText);
    for (int i = 0; i < 3; ++i) {
        query.bind(i + 1, status[size_t(i)]);
    }
    query.bindText16(4, pattern);
    if (!title) {
        query.bindText16(5, pattern);
    }
    std::vector<qint64> ids;
    while (query.step()) {
        ids.push_back(query.integer(0));
    }
    return ids;
}

std::optional<SearchHit> SearchEngine::Impl::row(qint64 id) {
    if (!rowQuery) {
        // The copy of the shown columns in the dense title table where it can be used, else the row itself.
        rowQuery = db.prepare(speedTables && strategy == Strategy::Fast
                                  ? "SELECT substr(url, 1, 1001), substr(path, 1, 1001), substr(header, 1, 1001), "
                                    "shown FROM fold_title WHERE id = ?1"
                                  : "SELECT substr(url, 1, 1001), substr(path, 1, 1001), substr(header, 1, 1001) "
                                    "FROM serach WHERE id = ?1");
    }
    const bool folded = speedTables && strategy == Strategy::Fast;
    std::optional<SearchHit> hit;
    try {
        const ResetOnExit reset{rowQuery};
        rowQuery.reset();
        rowQuery.bind(1, static_cast<long long>(id));
        if (folded ? IndexChecksum::Step(rowQuery, "fold_title") : rowQuery.step()) {
            if (folded) {
                TitleTable::CheckShown(rowQuery, id);
            }
            hit = SearchHit{id, ShownText(rowQuery.text(0)), ShownText(rowQuery.text(1)), ShownText(rowQuery.text(2))};
        }
    } catch (const SpeedTableDamage &e) {
        markSpeedTablesDamaged(e.message());
        return row(id);
    }
    if (folded && !hit) {
        // Every row has its copy: one missing while `serach` has the row is damage.
        SqliteStatement plain = db.prepare("SELECT 1 FROM serach WHERE id = ?1");
        plain.bind(1, static_cast<long long>(id));
        if (plain.step()) {
            markSpeedTablesDamaged(
                QStringLiteral("the speed table fold_title is damaged (the row of id %1 is missing)").arg(id));
            return row(id);
        }
    }
    return hit;
}

std::vector<qint64> SearchEngine::Impl::find(const QString &phrase, SearchMode mode, const std::vector<int> &status,
                                             const std::stop_token &stop) {
    if (status.empty()) {
        return {};
    }
    if (strategy == Strategy::Reference || !speedTables) {
        return reference(phrase, mode, status);
    }
    try {
        return fast(phrase, mode, status, stop);
    } catch (const SpeedTableDamage &e) {
        // A speed table that fails its check as it is read gives no answer: this search, and every
        // later one on the file, reads `serach` itself.
        markSpeedTablesDamaged(e.message());
        return reference(phrase, mode, status);
    }
}

std::vector<qint64> SearchEngine::Impl::fast(const QString &phrase, SearchMode mode, const std::vector<int> &status,
                                             const std::stop_token &stop) {
    const FoldedPattern pattern(phrase);
    const ReadTransaction transaction(db);
    if (mode == smTitle) {
        titles.load(db.handle());
        return titles.ids(pattern, status);
    }
    return textIds(pattern, status, stop);
}

std::vector<qint64> SearchEngine::Impl::inSections(const std::vector<qint64> &ids, const std::vector<int> &status) {
    if (sections.load(db.handle(), minId, maxId)) {
        return sections.inSections(ids, status);
    }
    titles.load(db.handle());
    return titles.inSections(ids, status);
}

std::vector<qint64> SearchEngine::Impl::textIds(const FoldedPattern &pattern, const std::vector<int> &status,
                                                const std::stop_token &stop) {
    const std::optional<CandidateIndex::Candidates> found = index->candidates(pattern);
    if (found && found->exact) {
        // The index alone answers: no page text needs to be read.
        if (found->ids.empty()) {
            return {};
        }
        return inSections(found->ids, status);
    }
    if (found && found->ids.empty() && found->definite.empty()) {
        return {};
    }
    if (stop.stop_requested()) {
        // Between the index and the pages: the guard sees the stop at the scan's first step anyway,
        // but the scanning threads need not start.
        throw SearchError(QStringLiteral("the search was stopped"), 0, SearchFailure::Kind::Stopped);
    }
    std::vector<qint64> read;
    if (!found || !found->ids.empty()) {
        scanner.open(QFileInfo(file).absoluteFilePath(), immutable, guard);
        read = scanner.scan(pattern, status, found ? std::optional(found->ids) : std::nullopt, minId, maxId);
    }
    if (!found || found->definite.empty()) {
        return read;
    }
    const std::vector<qint64> definite = inSections(found->definite, status);
    std::vector<qint64> all;
    all.reserve(read.size() + definite.size());
    std::set_union(read.begin(), read.end(), definite.begin(), definite.end(), std::back_inserter(all));
    return all;
}

QString SearchEngine::Impl::fingerprintMismatch() {
    SqliteStatement table = db.prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'fold_meta'");
    if (!table.step()) {
        return {}; // nothing recorded to compare with
    }
    SqliteStatement meta = db.prepare("SELECT key, value FROM fold_meta WHERE key IN ('serach_rows', 'serach_digest')");
    std::optional<qint64> rows;
    QByteArray digest;
    while (meta.step()) {
        if (meta.text(0) == QLatin1String("serach_rows")) {
            rows = meta.integer(1);
        } else {
            digest = meta.text(1).toLatin1();
        }
    }
    if (!rows || digest.isEmpty()) {
        return {}; // nothing recorded to compare with
    }
    SerachFingerprint now;
    SqliteStatement all = db.prepare(SearchSchema::SelectSerach("ORDER BY id").c_str());
    auto column = [&](int c) -> std::optional<std::string_view> {
        if (all.isNull(c)) {
            return std::nullopt;
        }
        const std::string_view b = all.bytes(c);
        return b.data() ? b : std::string_view("", 0);
    };
    using namespace SearchSchema;
    while (all.step()) {
        SerachFingerprint::Row row;
        row.id = all.integer(Id);
        row.url = column(Url);
        row.path = column(Path);
        row.header = column(Header);
        row.text1 = column(Text1);
        row.text2 = column(Text2);
        if (sqlite3_column_type(all.handle(), Status) == SQLITE_INTEGER) {
            row.status = all.integer(Status);
        } else {
            row.statusText = column(Status);
        }
        now.add(row);
    }
    if (now.rows() != *rows) {
        return QStringLiteral("serach has %1 rows, the speed tables were built from %2").arg(now.rows()).arg(*rows);
    }
    if (now.digest() != digest) {
        return QStringLiteral("the rows of serach differ from those the speed tables were built from");
    }
    return {};
}

SearchEngine::SearchEngine(const QString &databaseFile) : d(std::make_unique<Impl>()) {
    d->file = databaseFile;
}

SearchEngine::~SearchEngine() {
    d->shut();
}

void SearchEngine::setStrategy(Strategy strategy) {
    d->strategy = strategy;
    d->rowQuery = SqliteStatement();
}

SearchOutcome<std::vector<SearchHit>> SearchEngine::search(const QString &phrase, SearchMode mode,
                                                           const SearchSections &sections, std::stop_token stop) {
    const std::vector<int> status = statusValues(sections);
    return d->guarded(stop, [&] {
        // The rows are read in the same call, so the file is looked at once for the whole result, in one
        // read transaction: a statement on its own takes and drops the file's lock.
        std::vector<SearchHit> hits;
        const std::vector<qint64> ids = d->find(phrase, mode, status, stop);
        const ReadTransaction transaction(d->db);
        for (qint64 id : ids) {
            if (std::optional<SearchHit> hit = d->row(id)) {
                hits.push_back(std::move(*hit));
            }
        }
        return hits;
    });
}

SearchOutcome<std::vector<qint64>> SearchEngine::find(const QString &phrase, SearchMode mode,
                                                      const SearchSections &sections, std::stop_token stop) {
    const std::vector<int> status = statusValues(sections);
    return d->guarded(stop, [&] { return d->find(phrase, mode, status, stop); });
}

SearchOutcome<std::optional<SearchHit>> SearchEngine::row(qint64 id) {
    return d->guarded({}, [&] { return d->row(id); });
}

QString SearchEngine::snippet(qint64 id, const QString &phrase) {
    if (!d->isOpen()) {
        return {};
    }
    const SearchOutcome<QString> piece = d->guarded({}, [&] {
        // A match far into a long page shows no snippet rather than hold the window: the texts are read
        // no further than SnippetReach characters.
        SqliteStatement s =
            d->db.prepare("SELECT substr(text1, 1, ?2), substr(text2, 1, ?2) FROM serach WHERE id = ?1");
        s.bind(2, kSnippetReach);
        s.bind(1, static_cast<long long>(id));
        if (!s.step()) {
            return QString();
        }
        const FoldedPattern pattern(phrase);
        for (int column : {0, 1}) {
            if (QString found = CutSnippet(s.bytes(column), pattern); !found.isEmpty()) {
                return found;
            }
        }
        return QString();
    });
    const QString *found = std::get_if<QString>(&piece);
    return found ? *found : QString();
}

SearchOutcome<SearchEngine::SpeedTables> SearchEngine::speedTables() {
    return d->guarded({}, [&] { return SpeedTables{d->speedTables, d->staleReason}; });
}

SearchOutcome<QString> SearchEngine::verifySpeedTables() {
    return d->guarded({}, [&] { return d->speedTables ? SpeedTableCheck::Run(d->db.handle()) : QString(); });
}

SearchOutcome<qint64> SearchEngine::check() {
    return d->guarded({}, [&] {
        // The open has checked the table and its columns; a row of them is read as well.
        SqliteStatement first = d->db.prepare(SearchSchema::SelectSerach("LIMIT 1").c_str());
        first.step();
        return d->countRows();
    });
}

SearchOutcome<QString> SearchEngine::verifyFingerprint() {
    return d->guarded({}, [&] { return d->fingerprintMismatch(); });
}

bool SearchEngine::isOpen() const {
    return d->isOpen();
}

void SearchEngine::close() {
    d->shut();
}

const QString &SearchEngine::databaseFile() const {
    return d->file;
}
