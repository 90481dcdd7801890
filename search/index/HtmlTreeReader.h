#pragma once

#include "search/index/HtmlTokenizer.h"
#include "search/index/OpenElements.h"
#include "search/index/ShownText.h"

#include <QHash>
#include <QString>

// Why our own reader and not a library's. Debian 12 has two HTML parsers: libgumbo 0.10.1, the last
// release (2016) of a parser whose makers archived it in February 2023 (the fork that goes on is not
// packaged there), and libxml2 2.9.14, whose HTML parser follows HTML 4 and, as its own maintainers
// say, not the HTML5 parsing rules (no adoption agency, no foster parenting, HTML 4's references).
// Measured on this machine, gumbo read the search bench's pages at 26 MB/s on one core (this
// reader: 131 MB/s, bench_htmltext) and took 2.0, 8.8 and 52.6 s for 10,000, 20,000 and 40,000
// nested <div>, where this reader takes 0.13 s for a million: a tree of untrusted pages cannot
// afford that. So the standard's tokenizer and the part of its tree construction the text depends
// on are written here, with the standard's full table of references generated at build time.

/// The part of the HTML standard's tree construction on which the shown text depends, fed by the
/// tokenizer: which element each piece of text lands in (implied end tags, misnested formatting,
/// tables that foster text out before themselves, <select>, SVG and MathML, <template>), whether that
/// element is shown (the engine's default style sheet, the `hidden` attribute, an inline
/// `display: none` or `visibility: hidden`, closed <details> and <dialog>) and where lines break.
/// Every step takes constant time apart from the elements it pops, so any page reads in linear time.
///   "<table><tr><td>b</td></tr>a</table>" #=> "a\nb" (the "a" is placed before the table)
class HtmlTreeReader : public HtmlTokenSink {
public:
    HtmlTreeReader(HtmlTokenizer &tokenizer, ShownText &text);

    void characters(QStringView text) override;
    void startTag(const HtmlStartTag &tag) override;
    void endTag(QStringView name) override;
    void comment() override;
    void doctype(const HtmlDoctype &doctype) override;
    bool allowsCdata() const override;
    /// The end of the page: closes what is open.
    void finish();
    /// The text of the page's first <title> as it was written, references decoded (not yet squeezed).
    const QString &title() const { return m_title; }

private:
    enum class Mode { Body, Table, TableBody, Row, Cell, Caption, ColumnGroup, Select, SelectInTable };
    struct Tag {
        HtmlTag tag = HtmlTag::Other;
        const HtmlStartTag *start = nullptr; // attributes and flags, when it came from the page
        QStringView name;
    };

    Mode mode() const;
    Mode modeFromStack() const;
    bool foreignRulesFor(bool startTag, HtmlTag tag, const HtmlStartTag *start) const;
    void beginContent();
    void flushTableText();

    void processStart(const Tag &t);
    void startInBody(const Tag &t);
    void startInTable(const Tag &t);
    void startInForeign(const Tag &t);
    void processEnd(HtmlTag tag, QStringView name);
    void endByMode(HtmlTag tag, QStringView name);
    void endInBody(HtmlTag tag, QStringView name);
    void endInForeign(HtmlTag tag, QStringView name);
    void anyOtherEndTag(QStringView name);
    void formattingEnd(HtmlTag tag);

    int insert(const Tag &t, HtmlNamespace ns = HtmlNamespace::Html);
    void insertRaw(const Tag &t, HtmlContent content);
    bool closeSelect();
    void insertText(QStringView text);
    void lineBreakHere();
    void popCurrent();
    void popThrough(int index);
    void closeParagraph();
    void closeCell();
    void generateImpliedEndTags(HtmlTag except = HtmlTag::Other);
    void clearStackBackTo(std::initializer_list<HtmlTag> tags);
    void recomputeAbove(int index);

    int idOf(QStringView name, HtmlNamespace ns);
    int knownId(QStringView name, HtmlNamespace ns) const;
    int topmost(HtmlTag tag) const { return m_open.topmost(int(tag)); }
    bool inScope(HtmlTag tag, OpenElements::Scope scope = OpenElements::Scope::Default) const {
        return m_open.inScope(int(tag), scope);
    }
    bool currentIs(HtmlTag tag) const;
    bool currentIsTableSection() const;
    int fosterParent(int &anchor) const;
    void derive(OpenElement &e, const OpenElement &parent) const;

    HtmlTokenizer &m_tokenizer;
    ShownText &m_text;
    OpenElements m_open;
    QHash<QString, int> m_ids[3]; // names the reader does not know, by namespace
    int m_nextId = int(HtmlTag::Count);
    mutable quint64 m_modeVersion = ~quint64(0); // the stack's version that m_mode was worked out for
    mutable Mode m_mode = Mode::Body;
    QString m_pendingTableText;
    bool m_rawText = false; // inside an element whose content the tokenizer reads as text
    bool m_fosterParenting = false;
    bool m_skipNewline = false; // the line feed right after <pre> or <listing> is not content
    bool m_sawContent = false;  // a DOCTYPE only counts before anything else
    bool m_quirks = true;
    bool m_formPointer = false; // a <form> was opened (outside templates) and not yet ended
    int m_form = -1;            // ... and where it is open, or -1 once popped
    enum class TitleState { NotYet, Inside, Done } m_titleState = TitleState::NotYet;
    QString m_title;
};
