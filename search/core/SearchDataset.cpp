/*
 * Holds the result of the last search as a list of row ids and shows it as a flat table. start()
 * empties the table and runs the engine on its own thread; the ids come back as a queued call to
 * the dataset's thread, where apply() fills the model and ended() goes out. Columns and snippets
 * are then read through the same engine one row at a time and cached. The generation number ties a
 * posted result to its search, so that one overtaken by a later start() or shutdown() changes
 * nothing.
 */
#include "search/core/SearchDataset.h"

#include "search/core/SearchEngine.h"
#include "shell/core/TreeLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// In the order of the Column enum, as headerData() indexes it by section.
const char *const kColumnNames[] = {"url", "path", "header", "header1"};

} // namespace

SearchDataset::SearchDataset(QObject *parent) : QAbstractTableModel(parent) {}

QString SearchDataset::programDatabaseFile() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../") + TreeLayout::databaseFile);
}

// Defined here, where SearchEngine is a complete type, as the unique_ptr to it needs for deletion.
SearchDataset::~SearchDataset() = default;

// Keeps the engine and its connection for the next search. The phrase is stored because snippet()
// needs it long after the search has ended.
void SearchDataset::drop(const QString &phrase, SearchMode mode) {
    beginResetModel();
    m_ids.clear();
    m_rows.clear();
    m_snippets.clear();
    m_open = false;
    m_current = -1;
    m_phrase = phrase;
    m_mode = mode;
    endResetModel();
    Q_EMIT currentRowChanged(m_current);
}

// The file and the exact setting are read only when the engine is made, so the setters of both
// shut the old one first.
SearchEngine &SearchDataset::engine() {
    if (!m_engine) {
        m_engine = std::make_unique<SearchEngine>(databaseFile());
        if (m_exact) {
            m_engine->setStrategy(SearchEngine::Strategy::Reference);
        }
    }
    return *m_engine;
}

void SearchDataset::stopAndWait() {
    // A result already posted but not yet delivered carries the old number and is dropped on
    // arrival; the join alone would not hold it back.
    ++m_generation;
    if (m_search.joinable()) {
        m_search.request_stop();
        m_search.join();
    }
}

SearchOutcome<int> SearchDataset::apply(SearchOutcome<std::vector<qint64>> found) {
    if (auto *failure = std::get_if<SearchFailure>(&found)) {
        if (failure->kind == SearchFailure::Kind::Stopped) {
            return SearchFailure{failure->kind, QStringLiteral("Axtarış dayandırıldı")};
        }
        // The user's sentence names the file; the engine's own text follows for whoever looks further.
        return SearchFailure{
            failure->kind,
            QStringLiteral("Axtarış bazası oxuna bilmədi: %1\n%2")
                .arg(QDir::toNativeSeparators(QFileInfo(databaseFile()).absoluteFilePath()), failure->message)};
    }
    beginResetModel();
    m_ids = std::move(std::get<std::vector<qint64>>(found));
    // Both caches were emptied with the previous result, so each id gets an empty optional,
    // meaning not read yet.
    m_rows.resize(m_ids.size());
    m_snippets.resize(m_ids.size());
    m_open = true;
    m_current = m_ids.empty() ? -1 : 0;
    endResetModel();
    Q_EMIT currentRowChanged(m_current);
    return count();
}

void SearchDataset::start(const QString &phrase, SearchMode mode, const SearchSections &sections) {
    // The search before, if it still runs, is told to stop; the new thread waits for it, not this one.
    std::jthread before = std::move(m_search);
    before.request_stop();
    drop(phrase, mode);
    const quint64 generation = ++m_generation;
    // engine() is evaluated here, on the caller's thread, before the new thread exists; the thread
    // itself gets a plain pointer. Owning `before` makes a chain: joining the newest search waits
    // for all the earlier ones too.
    m_search = std::jthread([this, before = std::move(before), search = &engine(), phrase, mode, sections,
                             generation](std::stop_token stop) mutable {
        if (before.joinable()) {
            before.join();
        }
        // A search stopped while it waited for its predecessor never touches the database, yet
        // still reports Stopped.
        SearchOutcome<std::vector<qint64>> found =
            stop.stop_requested() ? SearchOutcome<std::vector<qint64>>(SearchFailure{SearchFailure::Kind::Stopped, {}})
                                  : search->find(phrase, mode, sections, stop);
        // The engine is left alone from here on: the rows are read on the dataset's thread.
        QMetaObject::invokeMethod(
            this,
            [this, generation, found = std::move(found)]() mutable {
                // Runs on the dataset's thread. If search 4 posts its ids after start() has moved
                // the number to 5, they are dropped and ended() is not emitted for it.
                if (generation != m_generation) {
                    return; // replaced, or waited for and dropped
                }
                const SearchOutcome<int> rows = apply(std::move(found));
                Q_EMIT ended(rows);
            },
            Qt::QueuedConnection);
    });
}

// Leaves m_generation alone, unlike stopAndWait(), so the outcome still reaches ended().
void SearchDataset::stop() {
    m_search.request_stop();
}

void SearchDataset::setCurrentRow(int row) {
    if (row < 0 || row >= count() || row == m_current) {
        return;
    }
    m_current = row;
    Q_EMIT currentRowChanged(m_current);
}

// The caller has checked `row`. The reference points into m_rows and holds until the result is
// next replaced or closed.
const SearchHit &SearchDataset::hit(int row) const {
    std::optional<SearchHit> &cached = m_rows[size_t(row)];
    if (!cached) {
        // A row that can no longer be read (the file changed under the result) shows empty columns.
        const SearchOutcome<std::optional<SearchHit>> read = m_engine->row(m_ids[size_t(row)]);
        if (const auto *found = std::get_if<std::optional<SearchHit>>(&read)) {
            cached = *found;
        }
        if (!cached) {
            // Cached like a real row, so a failed read is not repeated each time the view asks.
            cached = SearchHit{m_ids[size_t(row)], {}, {}, {}};
        }
    }
    return *cached;
}

QString SearchDataset::field(int row, Column column) const {
    if (row < 0 || row >= count()) {
        return {};
    }
    const SearchHit &hit = this->hit(row);
    switch (column) {
    case Url:
        return hit.url;
    case Path:
        return hit.path;
    case Header:
        return hit.header;
    case Header1:
        return header1(row);
    case ColumnCount:
        break;
    }
    return {};
}

QString SearchDataset::header1(int row) const {
    if (row < 0 || row >= count()) {
        return {};
    }
    const SearchHit &hit = this->hit(row);
    // A row that could not be read gives " -> " alone.
    return hit.path + QStringLiteral(" -> ") + hit.header;
}

QString SearchDataset::snippet(int row) const {
    if (m_mode != smText || row < 0 || row >= count() || !m_engine) {
        return {};
    }
    std::optional<QString> &cached = m_snippets[size_t(row)];
    if (!cached) {
        // An empty snippet is cached as well: the optional tells "nothing found" from "not asked
        // yet".
        cached = m_engine->snippet(m_ids[size_t(row)], m_phrase);
    }
    return *cached;
}

void SearchDataset::setExactScan(bool exact) {
    shutdown();
    m_exact = exact;
}

void SearchDataset::setDatabaseFile(const QString &file) {
    shutdown();
    m_file = file;
}

QString SearchDataset::databaseFile() const {
    return m_file.isEmpty() ? programDatabaseFile() : m_file;
}

void SearchDataset::shutdown() {
    // Must come before the engine is reset, as the search thread works through a plain pointer to
    // it.
    stopAndWait();
    beginResetModel();
    m_ids.clear();
    m_rows.clear();
    m_snippets.clear();
    m_open = false;
    m_current = -1;
    m_engine.reset();
    endResetModel();
}

int SearchDataset::rowCount(const QModelIndex &parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : count();
}

int SearchDataset::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SearchDataset::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
        return {};
    }
    return field(index.row(), Column(index.column()));
}

QVariant SearchDataset::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount) {
        return QString::fromLatin1(kColumnNames[section]);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

namespace {

void shutSearchDataset() {
    searchDataset().shutdown();
}

} // namespace

SearchDataset &searchDataset() {
    // The initializer runs once, so the routine is registered once however often this is called.
    static SearchDataset *dataset = [] {
        // Lives to the end of the process, as the result must; its connection is shut while the
        // application object still exists, so the database driver goes down in order.
        static SearchDataset instance;
        qAddPostRoutine(shutSearchDataset);
        return &instance;
    }();
    return *dataset;
}
