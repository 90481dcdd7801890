#pragma once

#include "viewer/core/PageBlocks.h"

#include <QList>
#include <QString>
#include <optional>

/// One place of a page's outline: an article, a chapter or a part of a legal text, or another heading.
struct OutlineEntry {
    enum class Kind { Part, Chapter, Article, Heading };
    Kind kind = Kind::Heading;
    QString number; ///< as written, dashes as "-": "115", "1-1", "102.2", "III"; empty for a heading
    QString title;  ///< what follows the number: "Əmək haqqı"; the whole text for a heading
    QString label;  ///< the line as the page writes it, on one line: "MADDƏ 115. ƏMƏK HAQQI"
    int segment = 0;
    int headingLevel = 0; ///< of the HTML heading it stands in, 0 for a paragraph

    /// How a citation and the viewer name it: "Maddə 115", "Fəsil III", "Bölmə 2"; a heading by its text.
    QString name() const;
    friend bool operator==(const OutlineEntry &, const OutlineEntry &) = default;
};

/// The outline of a page: its HTML headings, and its paragraphs that begin as the collection writes the
/// start of an article, a chapter or a part. One rule, for the viewer's "Maddəyə keç", the article a
/// search's match lies in and the source of a quotation.
///
/// A block begins an article when its first line, folded by Azerbaijani rules, starts with "maddə" (or
/// "madde"), the article's number ("115", "1-1", "102.2") and then the end of the line, a "." or ":", or
/// a title that starts with a capital; in an HTML heading, with anything. A chapter is "fəsil", a part
/// "bölmə", with a Roman numeral in capitals or a number. Where the first line is only the number, the
/// title is the next line (a heading split by `<br>`). A mention of an article inside a sentence is not
/// one: it does not begin a block, or it goes on in small letters or with a suffix.
///
///   read({0, 0, "Maddə 102.2. Əmək haqqı"})             #=> Article "102.2", title "Əmək haqqı"
///   read({0, 2, "MADDƏ 115\nİşçinin hüquqları"})         #=> Article "115", title "İşçinin hüquqları"
///   read({0, 2, "Fəsil III\nƏmək müqaviləsi"})           #=> Chapter "III"
///   read({0, 0, "Maddə 115-ci maddəsinə əsasən ..."})    #=> none
///   read({0, 0, "bu Məcəllənin 115-ci maddəsi ..."})     #=> none
///   read({0, 3, "Ümumi müddəalar"})                      #=> Heading "Ümumi müddəalar"
class ArticleOutline {
public:
    ArticleOutline() = default;
    /// The outline of a page's blocks, in page order. A block that repeats the article, chapter or part
    /// just before it (a heading "Maddə 1" and then a paragraph "Maddə 1. ...") adds nothing.
    explicit ArticleOutline(const QList<PageBlock> &blocks);

    /// The rule for one block: the outline's entry it makes, if it makes one.
    static std::optional<OutlineEntry> read(const PageBlock &block);

    /// The characters a block that is not a heading must begin with to make an entry: the first letters
    /// of "maddə", "fəsil" and "bölmə" in either case, and the Roman numerals'. The page's script sends
    /// the text of those blocks only.
    static QString initials();
    /// How much of a block's beginning the rule reads (PageBlocks' prefixLength): a long title's end is
    /// not needed to know the article.
    static constexpr int ReadLength = 100;

    const QList<OutlineEntry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }

    /// The article a text segment lies in: the last article, chapter or part that starts at or before
    /// it; null before the first of them (a document's own heading does not count).
    const OutlineEntry *articleAt(int segment) const;

    /// The entries a query keeps, best first, as indexes into entries(); every one for a blank query.
    /// A number keeps the entries with that number first, then those numbered under it, then those whose
    /// number starts with it, then those whose line has it: "115" gives Maddə 115, then 115-1 and 115.2,
    /// then 1150, then a line that names "115"; each in page order. Every word must be in the line,
    /// folded by Azerbaijani rules with I and i read alike (a Roman "III" is typed in either case).
    ///   filter("115")        #=> [Maddə 115, Maddə 115.2, Maddə 1150]
    ///   filter("maddə 11-1") #=> [Maddə 11-1]
    ///   filter("haqqı")      #=> every line with "haqqı", those that start with it first
    QList<int> filter(const QString &query) const;

private:
    QList<OutlineEntry> m_entries;
    QList<QString> m_folded; // each entry's label, folded as a query is
};
