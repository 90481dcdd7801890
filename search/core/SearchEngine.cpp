#include "SearchEngine.h"

#include "AzerbaijaniFold.h"
#include "AzerbaijaniLike.h"
#include "ByteSearch.h"
#include "FoldedPattern.h"
#include "SearchSchema.h"
#include "TrigramIndex.h"

#include <QDir>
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
    size_t begin; ///< the folded title in the titles buffer
    size_t end;
    QString url;
    QString path;
    QString header;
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

    bool titlesLoaded = false;
    std::string titles; // folded titles, each followed by a line feed
    std::vector<TitleEntry> titleEntries;

    std::vector<std::unique_ptr<Worker>> workers;
    Statement gramStatement;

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
    // The engine's memory statistics take one process-wide lock on every allocation, which the
    // scanning threads would queue on. They can only be turned off before the engine starts; if
    // something in the process has started it already, they stay on and searches are just slower.
    static std::once_flag statistics;
    std::call_once(statistics, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    const QString path = QFileInfo(file).absoluteFilePath();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        if (!db.open()) {
            // The file is found from the working directory, so say which file that turned out to be.
            const QString message = db.lastError().text() + QStringLiteral(" (%1)").arg(QDir::toNativeSeparators(path));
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
                             "('fold_meta', 'fold_title', 'fold_text', 'fold_gram')");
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
    gramStatement = Statement();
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
    Statement all(handle, "SELECT id, status, title, url, path, header FROM fold_title ORDER BY id");
    while (all.step()) {
        // A null title or status is never found: status 0 is in no choice of sections.
        const int status = all.isNull(1) || all.isNull(2) ? 0 : int(all.integer(1));
        const size_t begin = titles.size();
        titles += all.bytes(2);
        titleEntries.push_back({all.integer(0), status, begin, titles.size(), all.text(3), all.text(4), all.text(5)});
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
    const unsigned cores = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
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
    // Every key of the phrase's literal pieces must be in a matching page. The rarest key's pages are
    // the candidates, narrowed by the others; when even the rarest is in most pages, a scan is cheaper
    // than checking them one by one.
    std::vector<std::int64_t> keys;
    for (const std::string &piece : pattern.requiredPieces()) {
        TrigramIndex::AppendPieceKeys(piece, keys);
    }
    if (keys.empty()) {
        return std::nullopt;
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    if (!gramStatement) {
        gramStatement = Statement(handle, "SELECT docs FROM fold_gram WHERE gram = ?1");
    }
    std::vector<std::string> postings;
    for (std::int64_t key : keys) {
        gramStatement.reset();
        gramStatement.bind(1, sqlite3_int64(key));
        if (!gramStatement.step()) {
            gramStatement.reset();
            return std::vector<qint64>(); // a trigram no page holds: nothing can match
        }
        postings.emplace_back(gramStatement.bytes(0));
    }
    gramStatement.reset();
    std::sort(postings.begin(), postings.end(),
              [](const std::string &a, const std::string &b) { return a.size() < b.size(); });
    std::vector<qint64> ids = TrigramIndex::DecodePosting(postings.front());
    // Checking a candidate costs about what scanning a page does, plus the lookup: the index pays off
    // until most pages are candidates.
    const qint64 limit = std::max<qint64>(64, documents * 6 / 10);
    if (qint64(ids.size()) > limit) {
        return std::nullopt;
    }
    for (size_t i = 1; i < postings.size() && !ids.empty(); ++i) {
        // A list many times longer than the candidates costs more to read than it saves.
        if (postings[i].size() > ids.size() * 64) {
            break;
        }
        const std::vector<qint64> other = TrigramIndex::DecodePosting(postings[i]);
        std::vector<qint64> both;
        std::set_intersection(ids.begin(), ids.end(), other.begin(), other.end(), std::back_inserter(both));
        ids = std::move(both);
    }
    return ids;
}

std::vector<qint64> SearchEngine::Impl::textIds(const FoldedPattern &pattern, const std::vector<int> &status) {
    openWorkers();
    const std::optional<std::vector<qint64>> narrowed = candidates(pattern);

    // The ids are cut into slices, and slice k always goes to worker k mod W: each worker's connection
    // keeps reading the same part of the file, which stays mapped and in its cache from one search to
    // the next. Each slice keeps its hits, and the slices are joined in order, so ids stay ascending.
    struct Piece {
        qint64 first;
        qint64 last;
        size_t candidatesBegin = 0; // the slice's part of the candidates, when narrowed
        size_t candidatesEnd = 0;
        std::vector<qint64> hits;
    };
    std::vector<Piece> pieces;
    const size_t W = workers.size();
    if (maxId >= minId) {
        const qint64 span = maxId - minId + 1;
        // A few hundred pages are read faster by one thread than threads can be started.
        const qint64 count = std::clamp<qint64>(span / 256, 1, qint64(W) * 4);
        for (qint64 i = 0; i < count; ++i) {
            Piece piece{minId + span * i / count, minId + span * (i + 1) / count - 1, 0, 0, {}};
            if (narrowed) {
                piece.candidatesBegin =
                    size_t(std::lower_bound(narrowed->begin(), narrowed->end(), piece.first) - narrowed->begin());
                piece.candidatesEnd =
                    size_t(std::upper_bound(narrowed->begin(), narrowed->end(), piece.last) - narrowed->begin());
            }
            pieces.push_back(std::move(piece));
        }
    }

    std::mutex errorLock;
    QString error;
    auto textMatches = [&](const Statement &s, int first) {
        return (!s.isNull(first) && pattern.matches(s.bytes(first))) ||
               (!s.isNull(first + 1) && pattern.matches(s.bytes(first + 1)));
    };
    std::atomic<bool> failed{false};
    auto run = [&](size_t worker, size_t stride) {
        Worker &w = *workers[worker];
        try {
            // One read transaction for the whole share: a statement on its own would take and drop
            // the file lock (system calls under the engine's process-wide lock) for every page read.
            exec(w.db, "BEGIN");
            for (size_t p = worker; p < pieces.size() && !failed; p += stride) {
                Piece &piece = pieces[p];
                if (narrowed) {
                    for (size_t i = piece.candidatesBegin; i < piece.candidatesEnd; ++i) {
                        const qint64 id = (*narrowed)[i];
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
            failed = true;
        } catch (const std::exception &e) {
            const std::lock_guard lock(errorLock);
            if (error.isEmpty()) {
                error = QString::fromUtf8(e.what());
            }
            failed = true;
        }
        w.single.reset();
        w.range.reset();
        sqlite3_exec(w.db, "COMMIT", nullptr, nullptr, nullptr);
    };
    const size_t threads = std::min(W, pieces.size());
    if (threads <= 1) {
        run(0, 1);
    } else {
        std::vector<std::jthread> pool;
        for (size_t t = 1; t < threads; ++t) {
            pool.emplace_back(run, t, threads);
        }
        run(0, threads);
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
    // The shown columns come from the copy kept with the titles, already in memory.
    loadTitles();
    std::vector<SearchHit> hits;
    hits.reserve(ids.size());
    auto entry = titleEntries.begin();
    for (qint64 id : ids) {
        entry = std::lower_bound(entry, titleEntries.end(), id, [](const TitleEntry &t, qint64 v) { return t.id < v; });
        if (entry == titleEntries.end()) {
            break;
        }
        if (entry->id == id) {
            hits.push_back({id, entry->url, entry->path, entry->header});
        }
    }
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
        // One read transaction for the index lookups, so the file lock is taken once.
        exec(d->handle, "BEGIN");
        struct Finish {
            sqlite3 *db;
            ~Finish() { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }
        } finish{d->handle};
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
            // Start at a word: past the first blank of the lead, unless that would reach the match.
            if (start > 0) {
                const size_t blank = raw.find_first_of(" \n", start);
                if (blank != std::string_view::npos && blank + 1 < pos) {
                    start = blank + 1;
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
