#pragma once

#include "shell/core/Sections.h"
#include "shell/core/TextCut.h"

#include <QSet>
#include <QString>
#include <stdexcept>
#include <variant>

/// Where a search looks: the titles (`header`) or the texts (`text1`, `text2`).
enum SearchMode { smTitle, smText };

/// The sections a search is limited to, whose numbers are the rows' `status` values:
///   SearchSections{Section::LabourCode, Section::OtherDocuments}   // status 1 or 3
using SearchSections = QSet<Section>;

/// The most characters of a title or a path that the search hands out: a database may hold any
/// text at all there, and a line of millions of characters is nothing a window can lay out.
inline constexpr qsizetype MaxShownCharacters = 1000;

/// A column as a result shows it: cut to MaxShownCharacters, with "…" where it was cut.
///   ShownText(QString(5000, u'a')).size() #=> 1001
inline QString ShownText(const QString &text) {
    return CutText(text, MaxShownCharacters, u"…");
}

/// One row of a result.
struct SearchHit {
    qint64 id = 0;
    QString url;
    QString path;
    QString header;
};

/// Why a search, or a read of its database, gave no answer.
struct SearchFailure {
    enum class Kind {
        Unreadable, ///< missing, locked, damaged or not a search database: the engine's own text
        Refused,    ///< holds what a search never reads: a view or a virtual table in a table's place, a
                    ///< generated column, a value or an amount of work beyond the limits
        Stopped,    ///< stopped on request before it ended
    };
    Kind kind = Kind::Unreadable;
    QString message;
};

/// What a call of the search gives: its value, or why there is none. Nothing of the search throws past
/// its public functions.
///   const SearchOutcome<int> rows = RunSearch(u"məzuniyyət"_s, smText, {Section::LabourCode});
///   if (const auto *failure = std::get_if<SearchFailure>(&rows)) ReportError(failure->message);
template <typename T> using SearchOutcome = std::variant<T, SearchFailure>;

/// A failure inside the search, with the engine's own text and its result code (0 for one of our own);
/// thrown by SqliteConnection and SqliteStatement and turned into a SearchFailure where the search
/// answers its callers.
class SearchError : public std::runtime_error {
public:
    explicit SearchError(const QString &message, int code = 0,
                         SearchFailure::Kind kind = SearchFailure::Kind::Unreadable)
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code), m_kind(kind) {}
    const QString &message() const { return m_message; }
    /// SQLite's extended result code, or 0.
    int code() const { return m_code; }
    SearchFailure::Kind kind() const { return m_kind; }

private:
    QString m_message;
    int m_code;
    SearchFailure::Kind m_kind;
};

/// Thrown by a reader of a speed table whose bytes fail their check as they are read: the search then
/// answers from `serach` itself and leaves the file's speed tables unused for the rest of the session.
class SpeedTableDamage : public SearchError {
public:
    using SearchError::SearchError;
};
