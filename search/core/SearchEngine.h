#pragma once

#include "search/core/SearchTypes.h"

#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

/// One read-only search database and the searches over it. The file is opened at the first call, read-only
/// at the engine's level, and stays open until close() or destruction; after a failure it is closed, so
/// the next call opens it afresh. A file built by karvenik-db carries speed tables and is searched through
/// them while they are current; a file holding only `serach` is searched by the plain query with the
/// Azerbaijani `like`, with the same rows as the result.
///
/// The file is untrusted input: before a row is read, `serach` and the speed tables must be ordinary
/// tables (SchemaCheck); nothing of the file runs, every value read is bounded, and each call's work is
/// bounded by the file's size (ReadGuard). Every call answers with a value or a SearchFailure, never
/// an exception. One thread at a time may use an engine; a search may be stopped from another thread
/// through its stop token.
///
///   SearchEngine engine("../DB/base.db");
///   engine.search("məzuniyyət", smText, {Section::LabourCode, Section::OtherDocuments});  // in id order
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
    /// `%` and `_` as wildcards, case folded by Azerbaijani rules, in the given sections, in id order; or
    /// why not: the engine's text when the database cannot be read, Refused for a file that is not what
    /// a search reads, Stopped once `stop` is asked.
    SearchOutcome<std::vector<SearchHit>> search(const QString &phrase, SearchMode mode, const SearchSections &sections,
                                                 std::stop_token stop = {});

    /// The ids of search()'s rows, ascending, without their columns: what a result needs until its
    /// rows are shown.
    SearchOutcome<std::vector<qint64>> find(const QString &phrase, SearchMode mode, const SearchSections &sections,
                                            std::stop_token stop = {});

    /// The shown columns of row `id` (cut as ShownText cuts them), or nothing when there is no such row.
    SearchOutcome<std::optional<SearchHit>> row(qint64 id);

    /// A short piece of the text of row `id` around the first place the phrase matches; empty when
    /// there is none or the row cannot be read.
    QString snippet(qint64 id, const QString &phrase);

    /// Whether searches go through the file's speed tables, and if not, why (changed after the build,
    /// damaged, of another format; empty for a file of `serach` alone).
    struct SpeedTables {
        bool used = false;
        QString problem;
    };
    SearchOutcome<SpeedTables> speedTables();

    /// Reads every row of `serach` and compares them with the fingerprint the build recorded: empty when
    /// they are the rows the speed tables were built from (or the file records none), else what differs.
    SearchOutcome<QString> verifyFingerprint();

    /// Reads every row of every speed table and checks it (IndexChecksum.h): empty when they are all as
    /// the build wrote them (or the file has none in use), else which table is damaged and where.
    SearchOutcome<QString> verifySpeedTables();

    /// What a search needs, checked: the table and its columns are there and readable. The number of
    /// rows of `serach`.
    SearchOutcome<qint64> check();

    bool isOpen() const;
    void close();
    const QString &databaseFile() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
