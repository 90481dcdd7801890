#pragma once

#include "search/index/HtmlElements.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

/// ASCII white space as the HTML standard reads it between tokens and in titles: space, tab, line feed,
/// form feed and carriage return; a no-break space is not one.
///   IsHtmlWhiteSpace(u'\f') #=> true     IsHtmlWhiteSpace(u'\u00A0') #=> false
inline bool IsHtmlWhiteSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\f' || u == u'\r';
}

/// A start tag as the tokenizer emits it: its name and its attributes, names in lower case and values
/// with references decoded; the first of two attributes of the same name counts.
struct HtmlStartTag {
    QString name; // lower case
    bool selfClosing = false;
    /// The value of an attribute, or nothing when the tag does not have it.
    std::optional<QStringView> attribute(QStringView attributeName) const;
    bool has(QStringView attributeName) const { return attribute(attributeName).has_value(); }
    qsizetype count() const { return qsizetype(spans.size()); }
    QStringView nameAt(qsizetype k) const {
        return QStringView(chars).mid(spans[size_t(k)].name, spans[size_t(k)].nameSize);
    }
    QStringView valueAt(qsizetype k) const {
        return QStringView(chars).mid(spans[size_t(k)].value, spans[size_t(k)].valueSize);
    }

    // The attributes' names and values, one after the other in one string, so that reading a tag
    // allocates nothing once the string has grown to the page's largest tag.
    struct Span {
        qint32 name = 0; // a page holds at most 64 MB (DocumentTree)
        qint32 nameSize = 0;
        qint32 value = 0;
        qint32 valueSize = 0;
    };
    QString chars;
    std::vector<Span> spans;
};

/// A DOCTYPE, for telling whether the page is read in quirks mode.
struct HtmlDoctype {
    QString name; // lower case
    QString publicId;
    QString systemId;
    bool hasPublicId = false;
    bool hasSystemId = false;
    bool forceQuirks = false;
};

/// What the tokenizer hands on: the tokens of the HTML standard, with character data in runs.
class HtmlTokenSink {
public:
    virtual ~HtmlTokenSink() = default;
    virtual void characters(QStringView text) = 0;
    virtual void startTag(const HtmlStartTag &tag) = 0;
    virtual void endTag(QStringView name) = 0;
    virtual void comment() = 0;
    virtual void doctype(const HtmlDoctype &doctype) = 0;
    /// True where a <![CDATA[ section is read as text (inside SVG or MathML), else it is a comment.
    virtual bool allowsCdata() const = 0;
};

/// The tokenizer of the HTML standard over a decoded page (our own rather than a library's: see
/// HtmlTreeReader.h for why): tags with quoted attributes that may hold
/// ">", comments, bogus comments, DOCTYPE, CDATA sections, character references by the standard's
/// full table and its legacy rules, and the content models of RCDATA (<title>, <textarea>), raw text
/// (<style>, <xmp> ...), script data (with its escapes, so "<!--<script>" inside a script is not its
/// end) and <plaintext>, in which U+0000 reads as U+FFFD. The tree construction switches the
/// content model after a start tag. No step looks past the token it reads, so any page reads in
/// linear time.
///   "<p title='a>b'>x&amp;y</p>" #=> start tag p (title "a>b"), characters "x", "&", "y", end tag p
class HtmlTokenizer {
public:
    explicit HtmlTokenizer(QStringView page) : m_page(page) {}

    /// Reads the whole page into `sink`.
    void run(HtmlTokenSink &sink);

    /// Called by the sink on a start tag: read what follows as `content` up to `</endTagName`.
    void setContent(HtmlContent content, QStringView endTagName);
    /// Called by the sink: read no further.
    void stop() { m_stopped = true; }
    /// Keep the attributes of no start tag but those of this name (the search for a <meta>).
    void keepAttributesOf(const QString &name) { m_attributesOf = name; }
    /// Where the token the sink is given (a tag, a run of text) ends in the page.
    qsizetype position() const { return m_position; }

private:
    qsizetype data(HtmlTokenSink &sink, qsizetype i, bool rcData);
    qsizetype tagOpen(HtmlTokenSink &sink, qsizetype i);
    qsizetype tag(HtmlTokenSink &sink, qsizetype i, bool endTag);
    qsizetype markupDeclaration(HtmlTokenSink &sink, qsizetype i);
    qsizetype comment(qsizetype i) const;
    qsizetype doctype(HtmlTokenSink &sink, qsizetype i);
    qsizetype reference(qsizetype i, bool inAttribute, QString &out) const;
    qsizetype rawTextEnd(qsizetype i) const;
    qsizetype scriptDataEnd(qsizetype i) const;
    bool endTagAt(qsizetype i) const;
    bool repeatedName(qsizetype from, qsizetype size);
    void emitText(HtmlTokenSink &sink, QStringView text);

    QStringView m_page;
    bool m_stopped = false;
    QString m_attributesOf; // empty: every tag's
    qsizetype m_position = 0;
    HtmlContent m_content = HtmlContent::Markup;
    QString m_endTagName;
    HtmlStartTag m_tag;
    QString m_endName;
    QString m_reference;
    HtmlDoctype m_doctype;
    struct NameSlot {
        int number = 0; // the attribute's number + 1, or 0 for an empty slot
        quint32 hash = 0;
    };
    std::vector<NameSlot> m_names; // for a tag of many attributes: a table of its attributes by name
    QString m_text;                // text with U+0000 replaced
};
