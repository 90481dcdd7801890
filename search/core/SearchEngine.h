#pragma once

#include "search/core/SearchTypes.h"

#include <memory>
#include <optional>
#include <vector>

/// One read-only search database and the searches over it. The file is opened at the first search,
/// read-only at the engine's level, and stays open until close() or destruction; after an error it is
/// closed, so the next search opens it afresh. A file built by karvenik-db carries speed tables and is
/// searched through them; a file holding only `serach` is searched by the plain query with the
/// Azerbaijani `like`, with the same rows as the result.
///
///   SearchEngine engine("../DB/base.db");
///   engine.search("məzuniyyət", smText, {1, 3});   // the hits of sections 1 and 3, in id order
class SearchEngine {
public:
    explicit SearchEngine(const QString &databaseFile);
    ~SearchEngine();
    SearchEngine(const SearchEngine &) = delete;
    SearchEngine &operator=(const SearchEngine &) = delete;

    /// How rows are found: through the speed tables where the file has them, or always by the plain
    /// query (the reference the fast way is checked against).
    enum class Strategy { Fast, Reference };
    void setStrategy(Strategy strategy);

    /// The rows of `serach` whose title (smTitle) or text1 or text2 (smText) contains the phrase, with
    /// `%` and `_` as wildcards, case folded by Azerbaijani rules, in the given sections, in id order.
    /// Throws SearchError with the engine's text when the database cannot be read.
    std::vector<SearchHit> search(const QString &phrase, SearchMode mode, const SearchSections &sections);

    /// The ids of search()'s rows, ascending, without their columns: what a result needs until its
    /// rows are shown. Throws like search().
    std::vector<qint64> find(const QString &phrase, SearchMode mode, const SearchSections &sections);

    /// The shown columns of row `id` (cut as ShownText cuts them), or nothing when there is no such row.
    /// Throws like search().
    std::optional<SearchHit> row(qint64 id);

    /// A short piece of the text of row `id` around the first place the phrase matches; empty when
    /// there is none or the row cannot be read.
    QString snippet(qint64 id, const QString &phrase);

    /// True when the open file has the speed tables (opens it if needed; throws like search()).
    bool hasSpeedTables();

    /// Why the file's speed tables are not used (changed after the build, damaged, of another format),
    /// or empty when they are used or the file has none. Opens the file if needed; throws like search().
    QString speedTablesProblem();

    /// Reads every row of `serach` and compares them with the fingerprint the build recorded: empty when
    /// they are the rows the speed tables were built from, else what differs. Throws like search().
    QString verifyFingerprint();

    /// Reads every row of every speed table and checks it (IndexChecksum.h): empty when they are all as
    /// the build wrote them, else which table is damaged and where. Throws like search().
    QString verifySpeedTables();

    /// What a search needs, checked: the table and its columns are there and readable. Returns the
    /// number of rows of `serach`; throws like search() when something is missing or unreadable.
    qint64 check();

    bool isOpen() const;
    void close();
    const QString &databaseFile() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
