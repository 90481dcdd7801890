#pragma once

#include "search/index/HtmlBoxes.h"
#include "search/index/HtmlFormattingElements.h"
#include "search/index/HtmlInlineStyle.h"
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
// reader: 120 MB/s, bench_htmltext --legacy) and took 2.0, 8.8 and 52.6 s for 10,000, 20,000 and 40,000
// nested <div>, where this reader takes 0.5 s for a million: a tree of untrusted pages cannot
// afford that. So the standard's tokenizer and the part of its tree construction the text depends
// on are written here, with the standard's full table of references generated at build time.

/// The part of the HTML standard's tree construction on which the shown text depends, fed by the
/// tokenizer, read as the viewer's engine reads a page with its scripts off: the head, the body and
/// the frameset modes, implied end tags, the list of active formatting elements with the adoption
/// agency and the reopening of formatting elements, tables that foster content out before
/// themselves, <select>, SVG and MathML, <template>; and, from the engine's default style sheet and
/// the page's own style attributes, which boxes are drawn (display, visibility, the hidden attribute,
/// closed <details> and <dialog>, <optgroup>, fallback content of <object>) and where lines break.
/// Where the standard leaves room, the engine's limits hold: an element opened below 512 others goes
/// to the parent of the current node, and the adoption agency runs its outer loop at most 8 and its
/// inner loop at most 3 times. Every step takes constant time apart from the elements it pops or
/// reopens, so any page reads in linear time.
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
    /// The shown text, once the page is read.
    QString takeText();
    /// The text of the page's first <title> as it was written, references decoded (not yet squeezed).
    const QString &title() const { return m_title; }

    /// An element opened while more than this many are open is placed, as the engine places it, in
    /// the parent of the current node.
    static constexpr int MaxTreeDepth = 512;

private:
    enum class Phase { Head, HeadNoscript, Body, Frameset, AfterFrameset };
    enum class Mode { Body, Table, TableBody, Row, Cell, Caption, ColumnGroup, Select, SelectInTable };
    struct Tag {
        HtmlTag tag = HtmlTag::Other;
        const HtmlStartTag *start = nullptr; // attributes and flags, when it came from the page
        QStringView name;
    };
    /// What the page's <html> or <body> tags say, gathered from every one of them (a later tag adds
    /// the attributes an earlier one did not have); it decides at the end for the whole page.
    struct RootWords {
        bool hasStyle = false;
        bool hidden = false;
        InlineStyle style;
    };
    /// Where a new node goes: its parent's box and the anchor of its text, and the open element it
    /// goes into (-1 when that is not the current node: fostered, or past the depth limit).
    struct Place {
        int box = -1;
        int anchor = 0;
        int element = -1;
    };

    // Tokens by phase.
    void headStart(const Tag &t);
    void headEnd(HtmlTag tag, QStringView name);
    void framesetStart(const Tag &t);
    void framesetEnd(HtmlTag tag);
    void bodyCharacters(QStringView text);
    void leaveHead();

    Mode mode() const;
    Mode modeFromStack() const;
    bool foreignRulesFor(bool startTag, HtmlTag tag, const HtmlStartTag *start) const;
    void beginContent();
    void flushTableText();

    void processStart(const Tag &t);
    void startInBody(const Tag &t);
    void startInTable(const Tag &t);
    void startInForeign(const Tag &t);
    void startFormatting(const Tag &t);
    void takeOverWithFrameset();
    void processEnd(HtmlTag tag, QStringView name);
    void endByMode(HtmlTag tag, QStringView name);
    void endInBody(HtmlTag tag, QStringView name);
    void endInForeign(HtmlTag tag, QStringView name);
    void anyOtherEndTag(QStringView name);

    // The list of active formatting elements.
    void reconstructFormatting();
    bool adoptionAgency(HtmlTag subject);
    void unlist(int element);
    void takeDropped();
    void clearFormattingToMarker();

    // Building.
    Place place(bool element) const;
    Place fosterPlace() const;
    /// How an element's box lays out.
    struct Layout {
        HtmlDisplay display = HtmlDisplay::Inline;
        bool flexContainer = false; // its children are blocks
        bool inlineBlock = false;   // an inline box drawn as a block of its own (a button, an inline-block)
    };
    BoxOwn ownOf(const Tag &t, HtmlNamespace ns, Layout &layout) const;
    int insert(const Tag &t, HtmlNamespace ns = HtmlNamespace::Html);
    int insertElement(const OpenElement &e, const BoxOwn &own);
    void insertRaw(const Tag &t, HtmlContent content);
    void voidElement(const Tag &t, bool lineBreak = false);
    bool closeSelect();
    void insertText(QStringView text);
    void writeText(const Place &at, QStringView text);
    void writeBreak(int anchor, int box);
    void writeEdge(int anchor, int box, bool start);
    int tagFor(int box, bool lineBreak);
    void noteContentIn(int element, HtmlDisplay display, bool text);
    void popCurrent();
    void removeElement(int id);
    void closeElement(int id);
    void popThrough(int id);
    void closeParagraph();
    void closeCell();
    void generateImpliedEndTags(HtmlTag except = HtmlTag::Other);
    void clearStackBackTo(std::initializer_list<HtmlTag> tags);
    void mergeRoot(RootWords &root, const HtmlStartTag *start);

    int idOf(QStringView name, HtmlNamespace ns);
    int knownId(QStringView name, HtmlNamespace ns) const;
    int topmost(HtmlTag tag) const { return m_open.topmost(int(tag)); }
    bool inScope(HtmlTag tag, OpenElements::Scope scope = OpenElements::Scope::Default) const {
        return m_open.inScope(int(tag), scope);
    }
    bool aboveBody() const { return m_open.currentId() != m_body && m_open.currentId() != m_html; }
    bool currentIs(HtmlTag tag) const;
    bool currentIsTableSection() const;

    HtmlTokenizer &m_tokenizer;
    ShownText &m_text;
    OpenElements m_open;
    HtmlBoxes m_boxes;
    HtmlFormattingElements m_formatting;
    std::vector<int> m_dropped;   // elements the list of active formatting elements just let go
    QHash<QString, int> m_ids[3]; // names the reader does not know, by namespace
    int m_nextId = int(HtmlTag::Count);
    int m_html = -1;
    int m_body = -1;
    RootWords m_htmlWords;
    RootWords m_bodyWords;
    Phase m_phase = Phase::Head;
    bool m_headClosed = false;     // "</head>" was read: a <noscript> now opens the body
    bool m_framesetOk = true;      // a <frameset> may still take the body's place
    bool m_adoptionCopied = false; // the last run of the adoption agency made a copy of its formatting element
    int m_framesets = 0;           // <frameset> elements open, once one has taken the body's place
    int m_openListed = 0;          // open elements in the list of active formatting elements
    int m_volatile = 0;            // open elements whose box the adoption agency may yet move (insert())
    mutable quint64 m_modeVersion = ~quint64(0); // the stack's version that m_mode was worked out for
    mutable Mode m_mode = Mode::Body;
    QString m_pendingTableText;
    bool m_rawText = false; // inside an element whose content the tokenizer reads as text
    bool m_fosterParenting = false;
    bool m_skipNewline = false; // the line feed right after <pre>, <listing> or <textarea> is not content
    bool m_sawContent = false;  // a DOCTYPE only counts before anything else
    bool m_quirks = true;
    bool m_formPointer = false; // a <form> was opened (outside templates) and not yet ended
    int m_form = -1;            // ... and where it is open, or -1 once popped
    enum class TitleState { NotYet, Inside, Done } m_titleState = TitleState::NotYet;
    bool m_titleInBody = false; // the title is the body's, which a frameset takes away
    QString m_title;
};
