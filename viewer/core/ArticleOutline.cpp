#include "viewer/core/ArticleOutline.h"

#include "text/AzerbaijaniFold.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace {

using Kind = OutlineEntry::Kind;

// The words that begin an article, a chapter or a part, folded as looseFold() folds them.
struct Keyword {
    Kind kind;
    QStringView spelling;
    QStringView name; ///< how the program names the kind
};
constexpr Keyword Keywords[] = {
    {Kind::Article, u"maddə", u"Maddə"},
    {Kind::Article, u"madde", u"Maddə"}, // typed without ə
    {Kind::Chapter, u"fəsil", u"Fəsil"},
    {Kind::Part, u"bölmə", u"Bölmə"},
};

// Folded by Azerbaijani rules, with the dotless ı read as i: a page typed on another keyboard writes
// "FƏSIL", and a user types a chapter's "III" in small letters; both then meet the page's spelling.
// Same length as the text, so positions carry over.
QString looseFold(const QString &text) {
    QString folded = FoldAzerbaijani(text);
    folded.replace(u'ı', u'i');
    return folded;
}

bool isDash(QChar c) {
    return c == u'-' || c == u'\u2010' || c == u'\u2011' || c == u'\u2013';
}

// An article's number at `at`: digits, and more digits after each "." or dash ("1-1", "102.2"); a
// separator with no digit after it ends the number and stays outside. Dashes come back as "-".
qsizetype readArticleNumber(const QString &text, qsizetype at, QString *number) {
    qsizetype end = at;
    const auto digitsFrom = [&](qsizetype from) {
        qsizetype i = from;
        while (i < text.size() && text.at(i).isDigit()) {
            ++i;
        }
        return i;
    };
    end = digitsFrom(at);
    if (end == at) {
        return at;
    }
    while (end + 1 < text.size() && (text.at(end) == u'.' || isDash(text.at(end))) && text.at(end + 1).isDigit()) {
        end = digitsFrom(end + 1);
    }
    *number = text.mid(at, end - at);
    for (QChar &c : *number) {
        if (isDash(c)) {
            c = u'-';
        }
    }
    return end;
}

bool isRomanNumeral(QStringView text) {
    static const QRegularExpression roman(QStringLiteral("^M{0,3}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})$"));
    return !text.isEmpty() && roman.match(text).hasMatch();
}

// A chapter's or a part's number at `at`: a Roman numeral in capitals, or digits.
qsizetype readChapterNumber(const QString &text, qsizetype at, QString *number, bool digits = true) {
    qsizetype end = at;
    while (end < text.size() && QStringView(u"IVXLCDM").contains(text.at(end))) {
        ++end;
    }
    if (end == at && digits) {
        while (end < text.size() && text.at(end).isDigit()) {
            ++end;
        }
    } else if (!isRomanNumeral(QStringView(text).mid(at, end - at))) {
        return at;
    }
    *number = text.mid(at, end - at);
    return end;
}

qsizetype readNumber(Kind kind, const QString &text, qsizetype at, QString *number) {
    return kind == Kind::Article ? readArticleNumber(text, at, number) : readChapterNumber(text, at, number);
}

qsizetype skipSpaces(const QString &text, qsizetype at) {
    while (at < text.size() && text.at(at).isSpace()) {
        ++at;
    }
    return at;
}

// What follows a number decides whether the line begins an article: nothing, a "." or ":" and then
// anything, or a space and a title in capitals (anything in a heading). A suffix ("115-ci"), a comma or
// a sentence that goes on in small letters is a mention. Gives the title found on the line.
std::optional<QString> titleAfterNumber(const QString &line, qsizetype at, bool inHeading) {
    if (at == line.size()) {
        return QString();
    }
    const QChar after = line.at(at);
    QString rest;
    if (after == u'.' || after == u':') {
        rest = line.mid(at + 1).trimmed();
    } else if (after.isSpace()) {
        rest = line.mid(at).trimmed();
        const QChar first = rest.isEmpty() ? QChar() : rest.at(0);
        const bool titled = first.isUpper() || isDash(first) || first == u'—' || first == u'«' || first == u'"' ||
                            first == u'(' || first == u'“';
        if (!inHeading && !titled) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    // "Maddə 5 — Title": the dash stands between the number and the title.
    qsizetype from = 0;
    while (from < rest.size() && (isDash(rest.at(from)) || rest.at(from) == u'—' || rest.at(from).isSpace())) {
        ++from;
    }
    return rest.mid(from);
}

struct Start {
    Kind kind;
    QString number;
    qsizetype end; // where the number ends in the line
};

// "Maddə 115", "Fəsil III", and a chapter or part written number first: "III FƏSİL".
std::optional<Start> readStart(const QString &line) {
    // A keyword, a Roman numeral and the spaces between them are within this of the line's start.
    constexpr qsizetype StartLength = 32;
    const QString loose = looseFold(line.left(StartLength));
    for (const Keyword &keyword : Keywords) {
        if (!loose.startsWith(keyword.spelling)) {
            continue;
        }
        const qsizetype at = skipSpaces(line, keyword.spelling.size());
        QString number;
        const qsizetype end = readNumber(keyword.kind, line, at, &number);
        if (end > at) {
            return Start{keyword.kind, number, end};
        }
    }
    QString number;
    // Only a Roman numeral here: with digits, every item of an article ("3.1. ...") could begin one.
    const qsizetype end = readChapterNumber(line, 0, &number, false);
    if (end > 0 && end < line.size() && line.at(end).isSpace()) {
        const qsizetype word = skipSpaces(line, end);
        for (const Keyword &keyword : Keywords) {
            const qsizetype after = word + keyword.spelling.size();
            if (keyword.kind != Kind::Article && QStringView(loose).mid(word).startsWith(keyword.spelling) &&
                (after == line.size() || !line.at(after).isLetterOrNumber())) {
                return Start{keyword.kind, number, after};
            }
        }
    }
    return std::nullopt;
}

// Whether `token` stands in `text` at the start of a word, or, for a number, not inside a longer number.
bool startsAWord(const QString &text, const QString &token, bool number) {
    for (qsizetype at = text.indexOf(token); at >= 0; at = text.indexOf(token, at + 1)) {
        if (at == 0) {
            return true;
        }
        const QChar before = text.at(at - 1);
        if (number ? !before.isDigit() : !before.isLetterOrNumber()) {
            return true;
        }
    }
    return false;
}

// A query's word that is a number: "115", "102.2", "11-1", with a separator at its end left off.
std::optional<QString> queryNumber(QString token) {
    for (QChar &c : token) {
        if (isDash(c)) {
            c = u'-';
        }
    }
    static const QRegularExpression number(QStringLiteral("^\\d+([.-]\\d+)*[.-]?$"));
    if (!number.match(token).hasMatch()) {
        return std::nullopt;
    }
    if (token.endsWith(u'.') || token.endsWith(u'-')) {
        token.chop(1);
    }
    return token;
}

} // namespace

QString ArticleOutline::initials() {
    static const QString letters = [] {
        QString all = QStringLiteral("IVXLCDM"); // Roman numerals, in capitals
        for (const Keyword &keyword : Keywords) {
            const QChar first = keyword.spelling.at(0);
            for (const QChar c : {first, first.toUpper()}) {
                if (!all.contains(c)) {
                    all += c;
                }
            }
        }
        return all;
    }();
    return letters;
}

QString OutlineEntry::name() const {
    for (const Keyword &keyword : Keywords) {
        if (keyword.kind == kind) {
            return keyword.name.toString() + u' ' + number;
        }
    }
    return title;
}

std::optional<OutlineEntry> ArticleOutline::read(const PageBlock &block) {
    const QStringList lines = block.text.split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty()) {
        return std::nullopt;
    }
    const QString &first = lines.first();
    const bool inHeading = block.headingLevel > 0;
    if (!inHeading && !initials().contains(first.at(0))) {
        return std::nullopt; // most of a page's blocks: no keyword and no numeral can begin here
    }
    if (const std::optional<Start> start = readStart(first)) {
        if (const std::optional<QString> title = titleAfterNumber(first, start->end, inHeading)) {
            OutlineEntry entry;
            entry.kind = start->kind;
            entry.number = start->number;
            entry.segment = block.segment;
            entry.headingLevel = block.headingLevel;
            entry.label = first;
            entry.title = *title;
            if (entry.title.isEmpty() && lines.size() > 1) {
                // The number alone on its line: the title is the next one.
                entry.title = lines.at(1);
                entry.label += u' ' + lines.at(1);
            }
            return entry;
        }
    }
    if (!inHeading) {
        return std::nullopt;
    }
    OutlineEntry heading;
    heading.kind = Kind::Heading;
    heading.title = heading.label = lines.join(u' ');
    heading.segment = block.segment;
    heading.headingLevel = block.headingLevel;
    return heading;
}

ArticleOutline::ArticleOutline(const QList<PageBlock> &blocks) {
    for (const PageBlock &block : blocks) {
        std::optional<OutlineEntry> entry = read(block);
        if (!entry) {
            continue;
        }
        if (entry->kind != Kind::Heading && !m_entries.isEmpty() && m_entries.last().kind == entry->kind &&
            m_entries.last().number == entry->number) {
            continue; // the heading "Maddə 1", then its paragraph "Maddə 1. ..."
        }
        m_folded.append(looseFold(entry->label));
        m_entries.append(std::move(*entry));
    }
}

const OutlineEntry *ArticleOutline::articleAt(int segment) const {
    auto after = std::upper_bound(m_entries.begin(), m_entries.end(), segment,
                                  [](int s, const OutlineEntry &e) { return s < e.segment; });
    while (after != m_entries.begin()) {
        --after;
        if (after->kind != Kind::Heading) {
            return &*after;
        }
    }
    return nullptr;
}

QList<int> ArticleOutline::filter(const QString &query) const {
    QList<int> kept;
    QStringList words = looseFold(query).simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        kept.reserve(m_entries.size());
        for (int i = 0; i < m_entries.size(); ++i) {
            kept.append(i);
        }
        return kept;
    }
    std::optional<QString> number;
    for (qsizetype w = 0; w < words.size() && !number; ++w) {
        if ((number = queryNumber(words.at(w)))) {
            words.removeAt(w);
        }
    }
    // Each rank in page order, the best rank first.
    std::array<QList<int>, 4> ranked;
    for (int i = 0; i < m_entries.size(); ++i) {
        const QString &line = m_folded.at(i);
        if (!std::all_of(words.begin(), words.end(), [&](const QString &w) { return line.contains(w); })) {
            continue;
        }
        int rank = 0;
        if (number) {
            const QString &own = m_entries.at(i).number;
            if (own == *number) {
                rank = 0;
            } else if (own.startsWith(*number) && (own.at(number->size()) == u'.' || own.at(number->size()) == u'-')) {
                rank = 1;
            } else if (own.startsWith(*number)) {
                rank = 2;
            } else if (startsAWord(line, *number, true)) {
                rank = 3;
            } else {
                continue;
            }
        } else {
            rank = startsAWord(line, words.first(), false) ? 0 : 1;
        }
        ranked.at(size_t(rank)).append(i);
    }
    for (const QList<int> &r : ranked) {
        kept += r;
    }
    return kept;
}
