#include "search/core/SearchDataset.h"

#include "search/core/SearchEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const char *const kColumnNames[] = {"url", "path", "header", "header1"};

} // namespace

SearchDataset::SearchDataset(QObject *parent) : QAbstractTableModel(parent) {}

QString SearchDataset::programDatabaseFile() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../DB/base.db"));
}

SearchDataset::~SearchDataset() = default;

int SearchDataset::run(const QString &phrase, SearchMode mode, const SearchSections &sections) {
    beginResetModel();
    m_ids.clear();
    m_rows.clear();
    m_snippets.clear();
    m_open = false;
    m_current = -1;
    m_phrase = phrase;
    m_mode = mode;
    if (!m_engine) {
        m_engine = std::make_unique<SearchEngine>(databaseFile());
        if (m_exact) {
            m_engine->setStrategy(SearchEngine::Strategy::Reference);
        }
    }
    try {
        m_ids = m_engine->find(phrase, mode, sections);
    } catch (const SearchError &e) {
        endResetModel();
        Q_EMIT currentRowChanged(m_current);
        // The user's sentence names the file; the engine's own text follows for whoever looks further.
        throw SearchError(
            QStringLiteral("Axtarış bazası oxuna bilmədi: %1\n%2")
                .arg(QDir::toNativeSeparators(QFileInfo(databaseFile()).absoluteFilePath()), e.message()));
    }
    m_rows.resize(m_ids.size());
    m_snippets.resize(m_ids.size());
    m_open = true;
    m_current = m_ids.empty() ? -1 : 0;
    endResetModel();
    Q_EMIT currentRowChanged(m_current);
    return count();
}

void SearchDataset::setCurrentRow(int row) {
    if (row < 0 || row >= count() || row == m_current) {
        return;
    }
    m_current = row;
    Q_EMIT currentRowChanged(m_current);
}

const SearchHit &SearchDataset::hit(int row) const {
    std::optional<SearchHit> &cached = m_rows[size_t(row)];
    if (!cached) {
        // A row that can no longer be read (the file changed under the result) shows empty columns.
        try {
            cached = m_engine->row(m_ids[size_t(row)]);
        } catch (const SearchError &) {
        }
        if (!cached) {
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
    return hit.path + QStringLiteral(" -> ") + hit.header;
}

QString SearchDataset::snippet(int row) const {
    if (m_mode != smText || row < 0 || row >= count() || !m_engine) {
        return {};
    }
    std::optional<QString> &cached = m_snippets[size_t(row)];
    if (!cached) {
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
    static SearchDataset *dataset = [] {
        // Lives to the end of the process, as the result must; its connection is shut while the
        // application object still exists, so the database driver goes down in order.
        static SearchDataset instance;
        qAddPostRoutine(shutSearchDataset);
        return &instance;
    }();
    return *dataset;
}

int RunSearch(const QString &phrase, SearchMode mode, const SearchSections &sections) {
    return searchDataset().run(phrase, mode, sections);
}
