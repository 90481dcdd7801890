#pragma once

#include "search/core/SearchTypes.h"

#include <QAbstractTableModel>
#include <memory>
#include <thread>
#include <vector>

class SearchEngine;

/// The one search result of the program, shared by every search window: the rows of the last search
/// with their columns url, path, header and the calculated header1, and a current row. A search
/// replaces it; it outlives the window that ran the search and lives until the program ends. Closed
/// (no rows) before the first search, while a search runs and after a failed or stopped one.
///
/// A search runs either while the caller waits (run) or on a thread of its own (start), so that a
/// window stays responsive however long the database takes; the rows are read on the object's own
/// thread once the search has ended, while no search runs.
class SearchDataset : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Url, Path, Header, Header1, ColumnCount };

    explicit SearchDataset(QObject *parent = nullptr);
    ~SearchDataset() override;

    /// Runs a search on a thread of its own: the previous result is dropped now, and ended() follows on
    /// this object's thread with the number of rows, the first of them current. On a database error the
    /// dataset stays closed and the failure's message is an Azerbaijani sentence naming the file, a line
    /// break, the engine's text.
    ///   "Axtarış bazası oxuna bilmədi: /usr/lib/karvenik/DB/base.db\nunable to open database file (...)"
    /// A search started while another runs stops that one; only the last one started ends in ended().
    void start(const QString &phrase, SearchMode mode, const SearchSections &sections);
    /// Asks the running search to stop: it ends soon in ended(), with SearchFailure::Kind::Stopped
    /// unless it had its rows by then.
    void stop();

    bool isOpen() const { return m_open; }
    int count() const { return int(m_ids.size()); }
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);

    /// A field of a row as text; a null column reads as empty text.
    QString field(int row, Column column) const;
    /// `path` + " -> " + `header`.
    QString header1(int row) const;
    /// In text mode, a short piece of the row's text around the first match, read when first asked.
    QString snippet(int row) const;

    QString phrase() const { return m_phrase; }
    SearchMode mode() const { return m_mode; }

    /// The database the searches read: the program's own (programDatabaseFile()) unless set; a
    /// relative file that is set is taken from the working directory. An empty file is the program's.
    void setDatabaseFile(const QString &file);
    QString databaseFile() const;

    /// DB/base.db beside the program's folder, wherever the program was started from: the installed
    /// layout has program/ and DB/ side by side, and the launcher starts it in program/.
    ///   "/usr/lib/karvenik/program/karvenik" #=> "/usr/lib/karvenik/DB/base.db"
    static QString programDatabaseFile();

    /// With `exact`, every search reads the rows of `serach` themselves, as for a database whose speed
    /// tables are stale: for a database that may not belong to the tree (the collection's check).
    void setExactScan(bool exact);
    bool exactScan() const { return m_exact; }

    /// Stops a running search, closes the result and the database connection; the next search opens it
    /// again.
    void shutdown();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void currentRowChanged(int row);
    /// A search of start() ended: the number of rows, or why there are none.
    void ended(const SearchOutcome<int> &rows);

private:
    void drop(const QString &phrase, SearchMode mode);
    SearchEngine &engine();
    /// Stops the search thread, if one runs, and waits for it; a result it had is dropped.
    void stopAndWait();
    SearchOutcome<int> apply(SearchOutcome<std::vector<qint64>> found);

    std::unique_ptr<SearchEngine> m_engine;
    /// The thread of the last search started; it waits for the one before it, so one engine call runs at
    /// a time. Declared after the engine, so that it is joined before the engine goes.
    std::jthread m_search;
    /// Counts the searches started: a result posted by a search that another has replaced is dropped.
    quint64 m_generation = 0;
    QString m_file;
    /// A row's shown columns, read from the database when the row is first shown.
    const SearchHit &hit(int row) const;

    std::vector<qint64> m_ids;
    mutable std::vector<std::optional<SearchHit>> m_rows;
    mutable std::vector<std::optional<QString>> m_snippets;
    bool m_open = false;
    bool m_exact = false;
    int m_current = -1;
    QString m_phrase;
    SearchMode m_mode = smTitle;
};

/// The program's search dataset. Its connection is shut when the application object goes.
SearchDataset &searchDataset();
