#pragma once

#include "search/core/SqliteConnection.h"
#include "text/FoldedPattern.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class ReadGuard;

/// The text mode's work over the folded texts of `fold_text`, spread over the cores: one read-only
/// connection per worker thread, each reading its own slices of the ids, so that a search checks its
/// candidates (or every page) side by side.
///   TextScanner scanner;  scanner.open("/usr/lib/karvenik/DB/base.db", false, guard);
///   scanner.scan(FoldedPattern(u"haqqı"_s), {1, 2, 3}, candidates, 1, 56)  #=> matching ids, ascending
class TextScanner {
public:
    TextScanner();
    ~TextScanner();

    /// Opens one connection per core (at most 16) unless they are open, each bounded by `guard`; throws
    /// SearchError.
    void open(const QString &file, bool immutable, ReadGuard &guard);
    void close();

    /// The ids in [firstId, lastId] of the chosen `status` values whose text1 or text2 matches, ascending;
    /// only the candidates when given. Every row read is checked: throws DamagedIndex when one does not
    /// check or is missing, SearchError when a page cannot be read.
    std::vector<qint64> scan(const FoldedPattern &pattern, const std::vector<int> &status,
                             const std::optional<std::vector<qint64>> &candidates, qint64 firstId, qint64 lastId);

private:
    struct Worker;
    std::vector<std::unique_ptr<Worker>> m_workers;
    qint64 m_documents = -1; ///< the rows of fold_text, as the build recorded them
};
