#pragma once

#include "shell/core/TextCut.h"

#include <QSet>
#include <QString>
#include <stdexcept>

/// Where a search looks: the titles (`header`) or the texts (`text1`, `text2`).
enum SearchMode { smTitle, smText };

/// The sections a search is limited to: `status` values 1 (Labour Code), 2 (Cabinet decisions),
/// 3 (other documents). Other numbers select nothing.
using SearchSections = QSet<int>;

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

/// A failure of the database layer, with the engine's own text.
class SearchError : public std::runtime_error {
public:
    explicit SearchError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
