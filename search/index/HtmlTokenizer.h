#pragma once

#include "search/index/HtmlElements.h"

#include <QString>
#include <QStringView>
#include <vector>

/// ASCII white space as the HTML standard reads it between tokens and in titles: space, tab, line feed,
/// form feed and carriage return; a no-break space is not one.
///   IsHtmlWhiteSpace(u'\f') #=> true     IsHtmlWhiteSpace(u'\u00A0') #=> false
inline bool IsHtmlWhiteSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\f' || u == u'\r';
}

/// One attribute of a start tag, its name in lower case and its value with references decoded.
struct HtmlAttribute {
    QString name;
    QString value;
};

/// A start tag as the tokenizer emits it; the first of two attributes of the same name counts.
struct HtmlStartTag {
    QString name; // lower case
    bool selfClosing = false;
    std::vector<HtmlAttribute> attributes; // the first `count` are this tag's
    qsizetype count = 0;
    /// The value of an attribute, or nullptr when the tag does not have it.
    const QString *attribute(QStringView attributeName) const;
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
/// end) and <plaintext>. The tree construction switches the content model after a start tag.
///   "<p title='a>b'>x&amp;y</p>" #=> start tag p (title "a>b"), characters "x", "&", "y", end tag p
class HtmlTokenizer {
public:
    explicit HtmlTokenizer(QStringView page) : m_page(page) {}

    /// Reads the whole page into `sink`.
    void run(HtmlTokenSink &sink);

    /// Called by the sink on a start tag: read what follows as `content` up to `</endTagName`.
    void setContent(HtmlContent content, QStringView endTagName);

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

    QStringView m_page;
    HtmlContent m_content = HtmlContent::Markup;
    QString m_endTagName;
    HtmlStartTag m_tag;
    QString m_endName;
    QString m_reference;
    HtmlDoctype m_doctype;
};
