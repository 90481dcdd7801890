#include "SearchEngine.h"

#include "AzerbaijaniFold.h"
#include "AzerbaijaniLike.h"
#include "ByteSearch.h"
#include "FoldedPattern.h"
#include "SearchSchema.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace {

constexpr int kBusyTimeoutMs = 2000;
constexpr sqlite3_int64 kMmapSize = 0x7fff0000;

// A text of the matcher's view of a SQLite value; null values never match.
std::string_view textOf(sqlite3_value *value) {
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return text ? std::string_view(text, size_t(sqlite3_value_bytes(value))) : std::string_view();
}

void likeFunction(sqlite3_context *context, int argc, sqlite3_value **argv) {
    // like(pattern, text [, escape]) is what "text LIKE pattern [ESCAPE escape]" calls.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            return; // NULL, as LIKE gives for a NULL operand
        }
    }
    std::optional<char32_t> escape;
    if (argc == 3) {
        const std::string_view e = textOf(argv[2]);
        if (e.empty() || size_t(ReadUtf8Char(e).length) != e.size()) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = ReadUtf8Char(e).value;
    }
    const std::string_view pattern = textOf(argv[0]);
    const std::string_view text = textOf(argv[1]);
    sqlite3_result_int(context, AzerbaijaniLike(pattern, text, escape) ? 1 : 0);
}

QString sqliteError(sqlite3 *db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3 *db, const char *sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            const QString message = sqliteError(db);
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            throw SearchError(message);
        }
    }
    Statement(Statement &&other) noexcept : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)) {}
    Statement &operator=(Statement &&other) noexcept {
        std::swap(m_db, other.m_db);
        std::swap(m_stmt, other.m_stmt);
        return *this;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }

    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt *get() const { return m_stmt; }

    void reset() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    /// One step: true on a row, false when done; throws on an error.
    bool step() {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc == SQLITE_DONE) {
            return false;
        }
        throw SearchError(sqliteError(m_db));
    }
    void bind(int index, sqlite3_int64 value) { sqlite3_bind_int64(m_stmt, index, value); }
    void bind(int index, std::string_view text) {
        sqlite3_bind_text(m_stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    sqlite3_int64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    bool isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    std::string_view bytes(int column) const {
        const void *data = sqlite3_column_blob(m_stmt, column);
        return data ? std::string_view(static_cast<const char *>(data), size_t(sqlite3_column_bytes(m_stmt, column)))
                    : std::string_view();
    }
    QString text(int column) const {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column)) : QString();
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};

void exec(sqlite3 *db, const char *sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw SearchError(sqliteError(db));
    }
}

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

// A connection of one scanning thread, with its statements.
struct Worker {
    sqlite3 *db = nullptr;
    Statement range;  // rows of fold_text with id in [?1, ?2] and status in ?3..?5
    Statement single; // one row of fold_text by id, status in ?2..?4

    ~Worker() {
        range = Statement();
        single = Statement();
        sqlite3_close(db);
    }
};

struct TitleEntry {
    qint64 id;
    int status;
    size_t begin;
    size_t end;
};

} // namespace

struct SearchEngine::Impl {
    QString file;
    QString connectionName;
    Strategy strategy = Strategy::Fast;

    bool open = false;
    sqlite3 *handle = nullptr; // the Qt connection's own handle
    bool speedTables = false;
    qint64 documents = 0;
    qint64 minId = 0;
    qint64 maxId = -1;
    Statement rowStatement;

    bool titlesLoaded = false;
    std::string titles; // folded titles, each followed by a line feed
    std::vector<TitleEntry> titleEntries;

    std::vector<std::unique_ptr<Worker>> workers;

    void ensureOpen();
    void detectSpeedTables();
    void shut();
    QSqlDatabase database() const { return QSqlDatabase::database(connectionName, false); }

    std::vector<SearchHit> reference(const QString &phrase, SearchMode mode, const std::vector<int> &status);
    std::vector<qint64> titleIds(const FoldedPattern &pattern, const std::vector<int> &status);
    std::vector<qint64> textIds(const FoldedPattern &pattern, const std::vector<int> &status);
    std::vector<SearchHit> rows(const std::vector<qint64> &ids);
    void loadTitles();
    void openWorkers();
    std::optional<std::vector<qint64>> candidates(const FoldedPattern &pattern);
};

namespace {

std::atomic<int> g_connectionCounter{0};

sqlite3 *sqliteHandle(const QSqlDatabase &db) {
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) {
        return *static_cast<sqlite3 *const *>(v.constData());
    }
    return nullptr;
}

} // namespace

QString RegisterAzerbaijaniLike(void *sqliteConnection) {
    auto *db = static_cast<sqlite3 *>(sqliteConnection);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (int args : {2, 3}) {
        if (sqlite3_create_function_v2(db, "like", args, flags, nullptr, likeFunction, nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
            return sqliteError(db);
        }
    }
    return {};
}

void SearchEngine::Impl::ensureOpen() {
    if (open) {
        return;
    }
    const QString path = QFileInfo(file).absoluteFilePath();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        if (!db.open()) {
            const QString message = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw SearchError(message);
        }
        handle = sqliteHandle(db);
    }
    open = true;
    if (!handle) {
        shut();
        throw SearchError(QStringLiteral("The SQLite driver gives no connection handle"));
    }
    // Registration must come before any statement runs on the connection.
    if (const QString error = RegisterAzerbaijaniLike(handle); !error.isEmpty()) {
        shut();
        throw SearchError(error);
    }
    try {
        exec(handle, "PRAGMA mmap_size = 2147418112");
        // Every column a search may read must be there, whichever way the search goes.
        Statement columns(handle, "SELECT id, url, path, header, text1, text2, status FROM serach LIMIT 0");
        detectSpeedTables();
    } catch (...) {
        shut();
        throw;
    }
}

void SearchEngine::Impl::detectSpeedTables() {
    speedTables = false;
    Statement tables(handle, "SELECT count(*) FROM sqlite_schema WHERE name IN "
                             "('fold_meta', 'fold_title', 'fold_text', 'fold_fts')");
    if (!tables.step() || tables.integer(0) != 4) {
        return;
    }
    Statement meta(handle, "SELECT key, value FROM fold_meta");
    bool format = false;
    while (meta.step()) {
        const QString key = meta.text(0);
        if (key == QLatin1String("format")) {
            format = meta.integer(1) == SearchSchema::FormatVersion;
        } else if (key == QLatin1String("documents")) {
            documents = meta.integer(1);
        }
    }
    if (!format) {
        return;
    }
    Statement range(handle, "SELECT min(id), max(id) FROM fold_text");
    if (range.step() && !range.isNull(0)) {
        minId = range.integer(0);
        maxId = range.integer(1);
    }
    speedTables = true;
}

void SearchEngine::Impl::shut() {
    workers.clear();
    rowStatement = Statement();
    titlesLoaded = false;
    titles.clear();
    titles.shrink_to_fit();
    titleEntries.clear();
    titleEntries.shrink_to_fit();
    speedTables = false;
    handle = nullptr;
    if (open || QSqlDatabase::contains(connectionName)) {
        {
            QSqlDatabase db = database();
            db.close();
        }
        QSqlDatabase::removeDatabase(connectionName);
    }
    open = false;
}

std::vector<SearchHit> SearchEngine::Impl::reference(const QString &phrase, SearchMode mode,
                                                     const std::vector<int> &status) {
    std::vector<SearchHit> hits;
    // Bound as UTF-16, which SQLite converts itself: lone surrogates must be gone by then.
    const QString pattern = QLatin1Char('%') + WellFormedText(phrase) + QLatin1Char('%');
    QSqlQuery query(database());
    query.setForwardOnly(true);
    const bool title = mode == smTitle;
    if (!query.prepare(QLatin1String(title ? SearchSchema::SelectByTitle : SearchSchema::SelectByText))) {
        throw SearchError(query.lastError().text());
    }
    for (int s : status) {
        query.addBindValue(s);
    }
    query.addBindValue(pattern);
    if (!title) {
        query.addBindValue(pattern);
    }
    if (!query.exec()) {
        throw SearchError(query.lastError().text());
    }
    while (query.next()) {
        hits.push_back({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toString()});
    }
    if (query.lastError().isValid()) {
        throw SearchError(query.lastError().text());
    }
    return hits;
}

void SearchEngine::Impl::loadTitles() {
    if (titlesLoaded) {
        return;
    }
    titles.clear();
    titleEntries.clear();
    Statement all(handle, "SELECT id, status, title FROM fold_title ORDER BY id");
    while (all.step()) {
        // A null title or status is never found: status 0 is in no choice of sections.
        const int status = all.isNull(1) || all.isNull(2) ? 0 : int(all.integer(1));
        const size_t begin = titles.size();
        titles += all.bytes(2);
        titleEntries.push_back({all.integer(0), status, begin, titles.size()});
        titles.push_back('\n');
    }
    titlesLoaded = true;
}

std::vector<qint64> SearchEngine::Impl::titleIds(const FoldedPattern &pattern, const std::vector<int> &status) {
    loadTitles();
    auto chosen = [&](const TitleEntry &t) {
        return std::find(status.begin(), status.end(), t.status) != status.end();
    };
    std::vector<qint64> ids;
    const std::string_view all(titles);
    if (pattern.requiredPieces().empty()) {
        for (const TitleEntry &t : titleEntries) {
            if (chosen(t) && pattern.matches(all.substr(t.begin, t.end - t.begin))) {
                ids.push_back(t.id);
            }
        }
        return ids;
    }
    // One pass of memmem over all titles for the longest piece; each place found names a title, which
    // is then checked whole. The search goes on after that title.
    const std::string &piece = pattern.requiredPieces().front();
    size_t from = 0;
    auto entry = titleEntries.begin();
    while (true) {
        const size_t hit = FindBytes(all, piece, from);
        if (hit == std::string_view::npos) {
            break;
        }
        entry = std::upper_bound(entry, titleEntries.end(), hit,
                                 [](size_t pos, const TitleEntry &t) { return pos < t.begin; }) -
                1;
        const TitleEntry &t = *entry;
        if (chosen(t) && pattern.matches(all.substr(t.begin, t.end - t.begin))) {
            ids.push_back(t.id);
        }
        from = t.end + 1;
        ++entry;
        if (entry == titleEntries.end()) {
            break;
        }
    }
    return ids;
}

void SearchEngine::Impl::openWorkers() {
    if (!workers.empty()) {
        return;
    }
    const QByteArray path = QFileInfo(file).absoluteFilePath().toUtf8();
    const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < cores; ++i) {
        auto worker = std::make_unique<Worker>();
        const int rc =
            sqlite3_open_v2(path.constData(), &worker->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            const QString message = worker->db ? sqliteError(worker->db) : QString::fromUtf8(sqlite3_errstr(rc));
            workers.clear();
            throw SearchError(message);
        }
        sqlite3_busy_timeout(worker->db, kBusyTimeoutMs);
        exec(worker->db, "PRAGMA mmap_size = 2147418112");
        worker->range = Statement(worker->db, "SELECT id, text1, text2 FROM fold_text WHERE id >= ?1 AND id <= ?2 "
                                              "AND status IN (?3, ?4, ?5)");
        worker->single =
            Statement(worker->db, "SELECT text1, text2 FROM fold_text WHERE id = ?1 AND status IN (?2, ?3, ?4)");
        workers.push_back(std::move(worker));
    }
}

std::optional<std::vector<qint64>> SearchEngine::Impl::candidates(const FoldedPattern &pattern) {
    // The trigram index knows pieces of three characters or more. It is asked only for as many
    // candidates as pay off against a scan: a phrase with more is scanned for.
    QByteArray query;
    for (const std::string &piece : pattern.requiredPieces()) {
        if (FoldedPattern::characterCount(piece) < 3) {
            continue;
        }
        if (!query.isEmpty()) {
            query += " AND ";
        }
        query += '"' + QByteArray::fromStdString(piece).replace('"', "\"\"") + '"';
    }
    if (query.isEmpty()) {
        return std::nullopt;
    }
    const qint64 limit = std::max<qint64>(64, documents / 24);
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT rowid FROM fold_fts WHERE fold_fts MATCH ?1 LIMIT ?2", -1, &raw, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(raw);
        throw SearchError(sqliteError(handle));
    }
    std::vector<qint64> ids;
    sqlite3_bind_text(raw, 1, query.constData(), int(query.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(raw, 2, limit + 1);
    int rc = 0;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        ids.push_back(sqlite3_column_int64(raw, 0));
    }
    const QString error = rc == SQLITE_DONE ? QString() : sqliteError(handle);
    const int code = sqlite3_errcode(handle);
    sqlite3_finalize(raw);
    if (!error.isEmpty()) {
        if (code == SQLITE_ERROR) {
            return std::nullopt; // a phrase the index's query language refuses: scan instead
        }
        throw SearchError(error);
    }
    if (qint64(ids.size()) > limit) {
        return std::nullopt;
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<qint64> SearchEngine::Impl::textIds(const FoldedPattern &pattern, const std::vector<int> &status) {
    openWorkers();
    const std::optional<std::vector<qint64>> narrowed = candidates(pattern);

    // The work is cut into pieces taken in turn by the threads; each piece keeps its hits, and the
    // pieces are joined in order, so the ids stay ascending.
    struct Piece {
        qint64 first;
        qint64 last;
        std::vector<qint64> hits;
    };
    std::vector<Piece> pieces;
    if (narrowed) {
        const size_t per = 32;
        for (size_t i = 0; i < narrowed->size(); i += per) {
            pieces.push_back({qint64(i), qint64(std::min(narrowed->size(), i + per)) - 1, {}});
        }
    } else if (maxId >= minId) {
        const qint64 span = maxId - minId + 1;
        const qint64 count = std::clamp<qint64>(span / 64, 1, qint64(workers.size()) * 8);
        for (qint64 i = 0; i < count; ++i) {
            pieces.push_back({minId + span * i / count, minId + span * (i + 1) / count - 1, {}});
        }
    }

    std::atomic<size_t> next{0};
    std::mutex errorLock;
    QString error;
    auto textMatches = [&](const Statement &s, int first) {
        return (!s.isNull(first) && pattern.matches(s.bytes(first))) ||
               (!s.isNull(first + 1) && pattern.matches(s.bytes(first + 1)));
    };
    auto run = [&](Worker &w) {
        try {
            for (size_t p = next++; p < pieces.size(); p = next++) {
                Piece &piece = pieces[p];
                if (narrowed) {
                    for (qint64 i = piece.first; i <= piece.last; ++i) {
                        const qint64 id = (*narrowed)[size_t(i)];
                        w.single.reset();
                        w.single.bind(1, id);
                        for (int k = 0; k < 3; ++k) {
                            w.single.bind(2 + k, status[size_t(k)]);
                        }
                        if (w.single.step() && textMatches(w.single, 0)) {
                            piece.hits.push_back(id);
                        }
                    }
                } else {
                    w.range.reset();
                    w.range.bind(1, piece.first);
                    w.range.bind(2, piece.last);
                    for (int k = 0; k < 3; ++k) {
                        w.range.bind(3 + k, status[size_t(k)]);
                    }
                    while (w.range.step()) {
                        if (textMatches(w.range, 1)) {
                            piece.hits.push_back(w.range.integer(0));
                        }
                    }
                }
            }
        } catch (const SearchError &e) {
            const std::lock_guard lock(errorLock);
            if (error.isEmpty()) {
                error = e.message();
            }
            next = pieces.size();
        } catch (const std::exception &e) {
            const std::lock_guard lock(errorLock);
            if (error.isEmpty()) {
                error = QString::fromUtf8(e.what());
            }
            next = pieces.size();
        }
        w.single.reset();
        w.range.reset();
    };
    const size_t threads = std::min(workers.size(), pieces.size());
    if (threads <= 1 || pieces.size() < 4) {
        run(*workers.front());
    } else {
        std::vector<std::jthread> pool;
        for (size_t t = 1; t < threads; ++t) {
            pool.emplace_back([&run, w = workers[t].get()] { run(*w); });
        }
        run(*workers.front());
    }
    if (!error.isEmpty()) {
        throw SearchError(error);
    }
    std::vector<qint64> ids;
    for (const Piece &piece : pieces) {
        ids.insert(ids.end(), piece.hits.begin(), piece.hits.end());
    }
    return ids;
}

std::vector<SearchHit> SearchEngine::Impl::rows(const std::vector<qint64> &ids) {
    if (!rowStatement) {
        rowStatement = Statement(handle, "SELECT url, path, header FROM serach WHERE id = ?1");
    }
    std::vector<SearchHit> hits;
    hits.reserve(ids.size());
    for (qint64 id : ids) {
        rowStatement.reset();
        rowStatement.bind(1, id);
        if (rowStatement.step()) {
            hits.push_back({id, rowStatement.text(0), rowStatement.text(1), rowStatement.text(2)});
        }
    }
    rowStatement.reset();
    return hits;
}

SearchEngine::SearchEngine(const QString &databaseFile) : d(std::make_unique<Impl>()) {
    d->file = databaseFile;
    d->connectionName = QStringLiteral("karvenik-search-%1").arg(++g_connectionCounter);
}

SearchEngine::~SearchEngine() {
    d->shut();
}

void SearchEngine::setStrategy(Strategy strategy) {
    d->strategy = strategy;
}

std::vector<SearchHit> SearchEngine::search(const QString &phrase, SearchMode mode, const SearchSections &sections) {
    const std::vector<int> status = statusValues(sections);
    try {
        d->ensureOpen();
        if (status.empty()) {
            return {};
        }
        if (d->strategy == Strategy::Reference || !d->speedTables) {
            return d->reference(phrase, mode, status);
        }
        const FoldedPattern pattern(phrase);
        return d->rows(mode == smTitle ? d->titleIds(pattern, status) : d->textIds(pattern, status));
    } catch (const SearchError &) {
        d->shut();
        throw;
    }
}

QString SearchEngine::snippet(qint64 id, const QString &phrase) {
    if (!d->open) {
        return {};
    }
    try {
        Statement s(d->handle, "SELECT text1, text2 FROM serach WHERE id = ?1");
        s.bind(1, id);
        if (!s.step()) {
            return {};
        }
        const FoldedPattern pattern(phrase);
        for (int column : {0, 1}) {
            const std::string_view raw = s.bytes(column);
            const std::string folded = FoldUtf8(raw);
            const std::optional<FoldedPattern::Match> m = pattern.find(folded);
            if (!m) {
                continue;
            }
            // Folding keeps one character for one, so the match's character offset holds in the text.
            const size_t before = FoldedPattern::characterCount(std::string_view(folded).substr(0, m->begin));
            size_t pos = 0;
            for (size_t n = 0; n < before && pos < raw.size(); ++n) {
                pos += size_t(ReadUtf8Char(raw.substr(pos)).length);
            }
            const size_t lead = 60;
            const size_t length = 180;
            size_t start = pos;
            for (size_t n = 0; n < lead && start > 0; ++n) {
                --start;
                while (start > 0 && (static_cast<unsigned char>(raw[start]) & 0xC0) == 0x80) {
                    --start;
                }
            }
            size_t end = start;
            for (size_t n = 0; n < length && end < raw.size(); ++n) {
                end += size_t(ReadUtf8Char(raw.substr(end)).length);
            }
            QString piece = QString::fromUtf8(raw.data() + start, qsizetype(end - start)).simplified();
            if (start > 0) {
                piece.prepend(QStringLiteral("… "));
            }
            if (end < raw.size()) {
                piece.append(QStringLiteral(" …"));
            }
            return piece;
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
        Statement columns(d->handle, "SELECT id, url, path, header, text1, text2, status FROM serach LIMIT 1");
        columns.step();
        Statement count(d->handle, "SELECT count(*) FROM serach");
        count.step();
        return count.integer(0);
    } catch (const SearchError &) {
        d->shut();
        throw;
    }
}

bool SearchEngine::isOpen() const {
    return d->open;
}

void SearchEngine::close() {
    d->shut();
}

const QString &SearchEngine::databaseFile() const {
    return d->file;
}
