#include "SearchEngine.h"

#include "AzerbaijaniFold.h"
#include "CandidateIndex.h"
#include "FoldedPattern.h"
#include "SearchSchema.h"
#include "SnippetCutter.h"
#include "SqlFunctions.h"
#include "SqliteConnection.h"
#include "TextScanner.h"
#include "TitleTable.h"

#include <QFileInfo>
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

} // namespace

struct SearchEngine::Impl {
    QString file;
    Strategy strategy = Strategy::Fast;

    SqliteConnection db;
    bool speedTables = false;
    qint64 documents = 0;
    qint64 minId = 0;
    qint64 maxId = -1;

    TitleTable titles;
    TextScanner scanner;
    std::unique_ptr<CandidateIndex> index;

    bool isOpen() const { return bool(db); }
    void ensureOpen();
    void detectSpeedTables();
    void shut();

    std::vector<SearchHit> reference(const QString &phrase, SearchMode mode, const std::vector<int> &status);
    std::vector<qint64> textIds(const FoldedPattern &pattern, const std::vector<int> &status);
};

void SearchEngine::Impl::ensureOpen() {
    if (isOpen()) {
        return;
    }
    // The engine's memory statistics take one process-wide lock on every allocation, which the
    // scanning threads would queue on. They can only be turned off before the engine starts; if
    // something in the process has started it already, they stay on and searches are just slower.
    static std::once_flag statistics;
    std::call_once(statistics, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    const QString path = QFileInfo(file).absoluteFilePath();
    try {
        db = SqliteConnection::openReadOnly(path);
        sqlite3_busy_timeout(db.handle(), kBusyTimeoutMs);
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
    SqliteStatement tables = db.prepare("SELECT count(*) FROM sqlite_schema WHERE name IN "
                                        "('fold_meta', 'fold_title', 'fold_text', 'fold_gram')");
    if (!tables.step() || tables.integer(0) != 4) {
        return;
    }
    SqliteStatement meta = db.prepare("SELECT key, value FROM fold_meta");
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
    SqliteStatement range = db.prepare("SELECT min(id), max(id) FROM fold_text");
    if (range.step() && !range.isNull(0)) {
        minId = range.integer(0);
        maxId = range.integer(1);
    }
    index = std::make_unique<CandidateIndex>(db.handle(), documents);
    speedTables = true;
}

void SearchEngine::Impl::shut() {
    scanner.close();
    index.reset();
    titles.clear();
    speedTables = false;
    db = SqliteConnection();
}

std::vector<SearchHit> SearchEngine::Impl::reference(const QString &phrase, SearchMode mode,
                                                     const std::vector<int> &status) {
    // The design's query with the phrase as a bound value, UTF-16 as typed (lone surrogates read as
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
    std::vector<SearchHit> hits;
    while (query.step()) {
        hits.push_back({query.integer(0), query.text(1), query.text(2), query.text(3)});
    }
    return hits;
}

std::vector<qint64> SearchEngine::Impl::textIds(const FoldedPattern &pattern, const std::vector<int> &status) {
    scanner.open(QFileInfo(file).absoluteFilePath(), false);
    return scanner.scan(pattern, status, index->candidates(pattern), minId, maxId);
}

SearchEngine::SearchEngine(const QString &databaseFile) : d(std::make_unique<Impl>()) {
    d->file = databaseFile;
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
        d->db.exec("BEGIN");
        struct Finish {
            sqlite3 *db;
            ~Finish() { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }
        } finish{d->db.handle()};
        d->titles.load(d->db.handle());
        return d->titles.rows(mode == smTitle ? d->titles.ids(pattern, status) : d->textIds(pattern, status));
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

bool SearchEngine::isOpen() const {
    return d->isOpen();
}

void SearchEngine::close() {
    d->shut();
}

const QString &SearchEngine::databaseFile() const {
    return d->file;
}
