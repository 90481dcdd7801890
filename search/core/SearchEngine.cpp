#include "search/core/SearchEngine.h"

#include "platform/FileIdentity.h"
#include "search/core/CandidateIndex.h"
#include "search/core/IndexChecksum.h"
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

constexpr int kBusyTimeoutMs = 2000;

// The three `status IN (?, ?, ?)` values: the chosen sections, the last one repeated; empty when none.
std::vector<int> statusValues(const SearchSections &sections) {
    std::vector<int> values;
    for (int s = 1; s <= 3; ++s) {
        if (sections.contains(s)) {
            values.push_back(s);
        }
    }
    while (!values.empty() && values.size() < 3) {
        values.push_back(values.back());
    }
    return values;
}

// A file in WAL mode (bytes 18 and 19 of its header are 2) with no write-ahead log beside it holds all
// its rows in itself. Such a file is opened as immutable: the engine then creates no -shm or -wal
// file, which a read-only folder would refuse. A file with a log beside it is read with the log.
bool walWithoutLog(const QString &file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray header = f.read(20);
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

} // namespace

struct SearchEngine::Impl {
    QString file;
    Strategy strategy = Strategy::Fast;

    SqliteConnection db;
    FileIdentity identity; // of the file open now
    bool immutable = false;
    bool speedTables = false;
    QString staleReason; // why speed tables in the file are not used
    qint64 documents = 0;
    qint64 minId = 0;
    qint64 maxId = -1;

    TitleTable titles;
    SectionTable sections;
    TextScanner scanner;
    std::unique_ptr<CandidateIndex> index;

    bool isOpen() const { return bool(db); }
    void ensureOpen();
    void detectSpeedTables();
    void shut();

    // A speed table found damaged: the file is searched through `serach` alone for as long as it is
    // the same file.
    FileIdentity damagedFile;
    QString damage;
    void markDamaged(const DamagedIndex &e);

    SqliteStatement rowQuery; // the shown columns of one row

    std::vector<qint64> reference(const QString &phrase, SearchMode mode, const std::vector<int> &status);
    std::vector<qint64> textIds(const FoldedPattern &pattern, const std::vector<int> &status);
    std::vector<qint64> inSections(const std::vector<qint64> &ids, const std::vector<int> &status);
    std::vector<qint64> find(const QString &phrase, SearchMode mode, const std::vector<int> &status);
    std::vector<qint64> fast(const QString &phrase, SearchMode mode, const std::vector<int> &status);
    std::optional<SearchHit> row(qint64 id);
};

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
    try {
        identity = FileIdentity::of(path);
        // Before the header is read: reading a FIFO would wait for ever.
        SqliteConnection::refuseIrregularFile(path);
        immutable = walWithoutLog(path);
        db = SqliteConnection::openReadOnly(path, immutable);
        sqlite3_busy_timeout(db.handle(), kBusyTimeoutMs);
        // The pages a result's rows and a search's lists are read from stay in memory from one search
        // to the next: the titles' copy alone is hundreds of pages at 100,000 documents.
        sqlite3_exec(db.handle(), "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
        // Registration must come before any statement runs on the connection.
        RegisterAzerbaijaniLike(db.handle());
        // Every column a search may read must be there, whichever way the search goes.
        db.prepare("SELECT id, url, path, header, text1, text2, status FROM serach LIMIT 0");
        detectSpeedTables();
    } catch (const SearchError &) {
        shut();
        throw;
    }
}

void SearchEngine::Impl::detectSpeedTables() {
    speedTables = false;
    staleReason.clear();
    std::string names;
    for (const SearchSchema::SpeedTable &table : SearchSchema::SpeedTables) {
        names += (names.empty() ? "'" : ", '") + std::string(table.name) + "'";
    }
    const std::string present = "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN (" + names + ")";
    SqliteStatement tables = db.prepare(present.c_str());
    if (!tables.step() || tables.integer(0) == 0) {
        return; // a file of `serach` alone
    }
    if (tables.integer(0) != qint64(std::size(SearchSchema::SpeedTables))) {
        staleReason = QStringLiteral("a speed table is missing");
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
    if (!damage.isEmpty() && identity == damagedFile) {
        staleReason = damage;
        return;
    }
    documents = *count;
    minId = *first;
    maxId = *last;
    index = std::make_unique<CandidateIndex>(db.handle(), documents, minId, maxId);
    speedTables = true;
}

void SearchEngine::Impl::markDamaged(const DamagedIndex &e) {
    damagedFile = identity;
    damage = e.message();
    staleReason = damage;
    speedTables = false;
    index.reset();
    titles.clear();
    sections.clear();
    scanner.close();
    rowQuery = SqliteStatement();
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
    rowQuery.reset();
    rowQuery.bind(1, static_cast<long long>(id));
    std::optional<SearchHit> hit;
    try {
        if (folded ? IndexChecksum::Step(rowQuery, "fold_title") : rowQuery.step()) {
            if (folded) {
                TitleTable::CheckShown(rowQuery, id);
            }
            hit = SearchHit{id, ShownText(rowQuery.text(0)), ShownText(rowQuery.text(1)), ShownText(rowQuery.text(2))};
        }
    } catch (const DamagedIndex &e) {
        markDamaged(e);
        return row(id);
    }
    rowQuery.reset();
    if (folded && !hit) {
        // Every row has its copy: one missing while `serach` has the row is damage.
        SqliteStatement plain = db.prepare("SELECT 1 FROM serach WHERE id = ?1");
        plain.bind(1, static_cast<long long>(id));
        if (plain.step()) {
            markDamaged(DamagedIndex("fold_title", QStringLiteral("the row of id %1 is missing").arg(id)));
            return row(id);
        }
    }
    return hit;
}

std::vector<qint64> SearchEngine::Impl::find(const QString &phrase, SearchMode mode, const std::vector<int> &status) {
    if (status.empty()) {
        return {};
    }
    if (strategy == Strategy::Reference || !speedTables) {
        return reference(phrase, mode, status);
    }
    try {
        return fast(phrase, mode, status);
    } catch (const DamagedIndex &e) {
        markDamaged(e);
        return reference(phrase, mode, status);
    }
}

std::vector<qint64> SearchEngine::Impl::fast(const QString &phrase, SearchMode mode, const std::vector<int> &status) {
    const FoldedPattern pattern(phrase);
    // One read transaction for the index lookups, so the file lock is taken once.
    db.exec("BEGIN");
    struct Finish {
        sqlite3 *db;
        ~Finish() { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }
    } finish{db.handle()};
    if (mode == smTitle) {
        titles.load(db.handle());
        return titles.ids(pattern, status);
    }
    return textIds(pattern, status);
}

std::vector<qint64> SearchEngine::Impl::inSections(const std::vector<qint64> &ids, const std::vector<int> &status) {
    if (sections.load(db.handle(), minId, maxId)) {
        return sections.inSections(ids, status);
    }
    titles.load(db.handle());
    return titles.inSections(ids, status);
}

std::vector<qint64> SearchEngine::Impl::textIds(const FoldedPattern &pattern, const std::vector<int> &status) {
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
    std::vector<qint64> read;
    if (!found || !found->ids.empty()) {
        scanner.open(QFileInfo(file).absoluteFilePath(), immutable);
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

std::vector<SearchHit> SearchEngine::search(const QString &phrase, SearchMode mode, const SearchSections &sections) {
    const std::vector<qint64> ids = find(phrase, mode, sections);
    std::vector<SearchHit> hits;
    hits.reserve(ids.size());
    try {
        // The file is looked at once for the whole result, not once a row, in one read transaction:
        // a statement on its own takes and drops the file's lock.
        d->ensureOpen();
        d->db.exec("BEGIN");
        struct Finish {
            sqlite3 *db;
            ~Finish() { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }
        } finish{d->db.handle()};
        for (qint64 id : ids) {
            if (std::optional<SearchHit> hit = d->row(id)) {
                hits.push_back(std::move(*hit));
            }
        }
    } catch (const SearchError &) {
        d->shut();
        throw;
    }
    return hits;
}

std::optional<SearchHit> SearchEngine::row(qint64 id) {
    try {
        d->ensureOpen();
        return d->row(id);
    } catch (const SearchError &) {
        d->shut();
        throw;
    }
}

std::vector<qint64> SearchEngine::find(const QString &phrase, SearchMode mode, const SearchSections &sections) {
    const std::vector<int> status = statusValues(sections);
    try {
        d->ensureOpen();
        return d->find(phrase, mode, status);
    } catch (const SearchError &) {
        d->shut();
        throw;
    }
}

QString SearchEngine::snippet(qint64 id, const QString &phrase) {
    if (!d->isOpen()) {
        return {};
    }
    try {
        SqliteStatement s = d->db.prepare("SELECT text1, text2 FROM serach WHERE id = ?1");
        s.bind(1, static_cast<long long>(id));
        if (!s.step()) {
            return {};
        }
        const FoldedPattern pattern(phrase);
        for (int column : {0, 1}) {
            if (QString piece = CutSnippet(s.bytes(column), pattern); !piece.isEmpty()) {
                return piece;
            }
        }
    } catch (const SearchError &) {
    }
    return {};
}

bool SearchEngine::hasSpeedTables() {
    try {
        d->ensureOpen();
    } catch (const SearchError &) {
        d->shut();
        throw;
    }
    return d->speedTables;
}

qint64 SearchEngine::check() {
    try {
        d->ensureOpen();
        SqliteStatement columns =
            d->db.prepare("SELECT id, url, path, header, text1, text2, status FROM serach LIMIT 1");
        columns.step();
        SqliteStatement count = d->db.prepare("SELECT count(*) FROM serach");
        count.step();
        return count.integer(0);
    } catch (const SearchError &) {
        d->shut();
        throw;
    }
}

QString SearchEngine::speedTablesProblem() {
    hasSpeedTables();
    return d->staleReason;
}

QString SearchEngine::verifyFingerprint() {
    try {
        d->ensureOpen();
        SqliteStatement meta = d->db.prepare("SELECT key, value FROM fold_meta WHERE key IN ('serach_rows', "
                                             "'serach_digest')");
        qint64 rows = -1;
        QByteArray digest;
        while (meta.step()) {
            if (meta.text(0) == QLatin1String("serach_rows")) {
                rows = meta.integer(1);
            } else {
                digest = meta.text(1).toLatin1();
            }
        }
        SerachFingerprint now;
        SqliteStatement all =
            d->db.prepare("SELECT id, url, path, header, text1, text2, status FROM serach ORDER BY id");
        auto column = [&](int c) -> std::optional<std::string_view> {
            if (all.isNull(c)) {
                return std::nullopt;
            }
            const std::string_view b = all.bytes(c);
            return b.data() ? b : std::string_view("", 0);
        };
        while (all.step()) {
            SerachFingerprint::Row row;
            row.id = all.integer(0);
            row.url = column(1);
            row.path = column(2);
            row.header = column(3);
            row.text1 = column(4);
            row.text2 = column(5);
            if (sqlite3_column_type(all.handle(), 6) == SQLITE_INTEGER) {
                row.status = all.integer(6);
            } else {
                row.statusText = column(6);
            }
            now.add(row);
        }
        if (now.rows() != rows) {
            return QStringLiteral("serach has %1 rows, the speed tables were built from %2").arg(now.rows()).arg(rows);
        }
        if (now.digest() != digest) {
            return QStringLiteral("the rows of serach differ from those the speed tables were built from");
        }
        return {};
    } catch (const SearchError &) {
        d->shut();
        throw;
    }
}

QString SearchEngine::verifySpeedTables() {
    try {
        d->ensureOpen();
        if (!d->speedTables) {
            return d->staleReason;
        }
        return SpeedTableCheck::Run(d->db.handle());
    } catch (const SearchError &) {
        d->shut();
        throw;
    }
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
