#include "search/index/HtmlTreeReader.h"

#include "search/index/HtmlTreeReaderRules.h"

#include <algorithm>
#include <climits>

using namespace HtmlTreeRules;

namespace {

// Public identifiers of DOCTYPEs that put a page in quirks mode (the HTML standard's list, by prefix;
// the IETF and Internet Explorer entries all share the prefixes given here).
constexpr const char *kQuirksPublicPrefixes[] = {
    "+//silmaril//dtd html pro v0r11 19970101//",
    "-//as//dtd html 3.0 aswedit + extensions//",
    "-//advasoft ltd//dtd html 3.0 aswedit + extensions//",
    "-//ietf//dtd html",
    "-//metrius//dtd metrius presentational//",
    "-//microsoft//dtd internet explorer 2.0 ",
    "-//microsoft//dtd internet explorer 3.0 ",
    "-//netscape comm. corp.//dtd html//",
    "-//netscape comm. corp.//dtd strict html//",
    "-//o'reilly and associates//dtd html 2.0//",
    "-//o'reilly and associates//dtd html extended 1.0//",
    "-//o'reilly and associates//dtd html extended relaxed 1.0//",
    "-//sq//dtd html 2.0 hotmetal + extensions//",
    "-//softquad software//dtd hotmetal pro 6.0::19990601::extensions to html 4.0//",
    "-//softquad//dtd hotmetal pro 4.0::19971010::extensions to html 4.0//",
    "-//spyglass//dtd html 2.0 extended//",
    "-//sun microsystems corp.//dtd hotjava html//",
    "-//sun microsystems corp.//dtd hotjava strict html//",
    "-//w3c//dtd html 3 1995-03-24//",
    "-//w3c//dtd html 3.2 draft//",
    "-//w3c//dtd html 3.2 final//",
    "-//w3c//dtd html 3.2//",
    "-//w3c//dtd html 3.2s draft//",
    "-//w3c//dtd html 4.0 frameset//",
    "-//w3c//dtd html 4.0 transitional//",
    "-//w3c//dtd html experimental 19960712//",
    "-//w3c//dtd html experimental 970421//",
    "-//w3c//dtd w3 html//",
    "-//w3o//dtd w3 html 3.0//",
    "-//webtechs//dtd mozilla html 2.0//",
    "-//webtechs//dtd mozilla html//",
};
// ... and these only without a system identifier.
constexpr const char *kQuirksWithoutSystemId[] = {
    "-//w3c//dtd html 4.01 frameset//",
    "-//w3c//dtd html 4.01 transitional//",
};

// Whether a page with this DOCTYPE is read in quirks mode, where a table does not close an open <p>.
bool quirksFor(const HtmlDoctype &d) {
    // A name other than "html" is enough for quirks mode, whatever the identifiers say; an empty
    // name counts as such.
    if (d.forceQuirks || d.name != QLatin1String("html")) {
        return true;
    }
    // Identifiers are compared without regard to case: the page's side is lowered here, so entries
    // in the two prefix lists have to be written in lower case to match at all.
    const QString pub = d.publicId.toLower();
    // These identifiers must match in full. As a prefix, "html" would also catch longer
    // identifiers that merely begin with it.
    if (pub == QLatin1String("-//w3o//dtd w3 html strict 3.0//en//") ||
        pub == QLatin1String("-/w3c/dtd html 4.0 transitional/en") || pub == QLatin1String("html") ||
        d.systemId.toLower() == QLatin1String("http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd")) {
        return true;
    }
    for (const char *prefix : kQuirksPublicPrefixes) {
        if (pub.startsWith(QLatin1String(prefix))) {
            return true;
        }
    }
    // With public identifier "-//W3C//DTD HTML 4.01 Transitional//EN" and no system identifier the
    // answer is true; with a system identifier present the same page falls through to false.
    for (const char *prefix : kQuirksWithoutSystemId) {
        if (!d.hasSystemId && pub.startsWith(QLatin1String(prefix))) {
            return true;
        }
    }
    return false;
}

// The tag of text whose visibility is the page root's, decided at the end; and of text left out.
constexpr int kRootTag = -2;
constexpr int kDropped = INT_MIN;

bool allWhite(QStringView text) {
    return std::all_of(text.begin(), text.end(), IsHtmlWhiteSpace);
}

// The root's verdict: nothing when <html> or <body> is not displayed at all.
bool rootHidden(bool hiddenAttribute, const InlineStyle &style) {
    return style.display == InlineStyle::Display::None ||
           (hiddenAttribute && style.display == InlineStyle::Display::Unset);
}

} // namespace

HtmlTreeReader::HtmlTreeReader(HtmlTokenizer &tokenizer, ShownText &text) : m_tokenizer(tokenizer), m_text(text) {
    // The html and body elements are there from the start: text anywhere in the page is body text,
    // as the standard's "in head" and "after body" modes make it. Whether the body has begun is the
    // phase's to say (a <frameset> may still take its place).
    int parentBox = -1;
    for (HtmlTag tag : {HtmlTag::Html, HtmlTag::Body}) {
        OpenElement e;
        e.tag = tag;
        e.name = int(tag);
        e.display = HtmlDisplay::Block;
        e.box = m_boxes.add(parentBox, {});
        e.anchor = m_text.end();
        parentBox = e.box;
        (tag == HtmlTag::Html ? m_html : m_body) = m_open.push(e, RolesFor(e));
    }
}

// Looks up the number an element name is filed under, or -1 if the name has not been met in that
// namespace. Known HTML tags use their HtmlTag value; other names, and all foreign ones, go
// through a table per namespace, so an SVG title is not taken for an HTML title.
int HtmlTreeReader::knownId(QStringView name, HtmlNamespace ns) const {
    if (ns == HtmlNamespace::Html) {
        const HtmlTag tag = HtmlTagOf(name);
        if (tag != HtmlTag::Other) {
            return int(tag);
        }
    }
    const QHash<QString, int> &ids = m_ids[int(ns)];
    const auto it = ids.constFind(name.toString());
    return it == ids.cend() ? -1 : it.value();
}

// Like knownId(), but gives a new name a number. Meant for elements being opened: an end tag has
// no need to register a name, since an element never opened cannot be closed.
int HtmlTreeReader::idOf(QStringView name, HtmlNamespace ns) {
    const int known = knownId(name, ns);
    if (known >= 0) {
        return known;
    }
    // One counter serves all namespaces, so equal names in different ones get different numbers.
    // It shares its range with the HtmlTag values and so has to stay clear of them.
    const int id = m_nextId++;
    m_ids[int(ns)].insert(name.toString(), id);
    return id;
}

bool HtmlTreeReader::currentIs(HtmlTag tag) const {
    const OpenElement &c = m_open.current();
    return c.ns == HtmlNamespace::Html && c.tag == tag;
}

bool HtmlTreeReader::currentIsTableSection() const {
    const OpenElement &c = m_open.current();
    return c.ns == HtmlNamespace::Html && IsTableSection(c.tag);
}

// The mode is worked out again just when the stack's version has moved. Whatever changes the stack
// must therefore change its version, or tokens would be handled by a stale mode.
HtmlTreeReader::Mode HtmlTreeReader::mode() const {
    if (m_modeVersion != m_open.version()) {
        m_mode = modeFromStack();
        m_modeVersion = m_open.version();
    }
    return m_mode;
}

HtmlTreeReader::Mode HtmlTreeReader::modeFromStack() const {
    // The insertion mode follows from the topmost of these elements, as "reset the insertion mode
    // appropriately" finds it; the reader keeps no mode of its own that could drift from the stack.
    if (topmost(HtmlTag::Table) < 0 && topmost(HtmlTag::Template) < 0 && topmost(HtmlTag::Select) < 0) {
        return Mode::Body; // (cells, rows and captions are open only in a table or a template)
    }
    struct Candidate {
        HtmlTag tag;
        Mode mode;
    };
    static constexpr Candidate candidates[] = {
        {HtmlTag::Select, Mode::Select},   {HtmlTag::Td, Mode::Cell},         {HtmlTag::Th, Mode::Cell},
        {HtmlTag::Tr, Mode::Row},          {HtmlTag::Tbody, Mode::TableBody}, {HtmlTag::Thead, Mode::TableBody},
        {HtmlTag::Tfoot, Mode::TableBody}, {HtmlTag::Caption, Mode::Caption}, {HtmlTag::Colgroup, Mode::ColumnGroup},
        {HtmlTag::Table, Mode::Table},     {HtmlTag::Template, Mode::Body},
    };
    int best = -1;
    Mode mode = Mode::Body;
    for (const Candidate &c : candidates) {
        const int at = topmost(c.tag);
        if (m_open.higher(at, best)) {
            best = at;
            mode = c.mode;
        }
    }
    if (mode == Mode::Select) {
        const int table = topmost(HtmlTag::Table);
        if (table >= 0 && m_open.higher(table, topmost(HtmlTag::Template))) {
            return Mode::SelectInTable;
        }
    }
    return mode;
}

bool HtmlTreeReader::allowsCdata() const {
    // As the engine does: where character data would be read by the foreign content rules (so not at
    // an integration point such as <mtext>, where the standard's wording would allow it too).
    return foreignRulesFor(false, HtmlTag::Other, nullptr);
}

// Whether a token is handled by the rules for SVG and MathML content instead of the HTML ones. It
// depends on the current element and on the kind of token: an integration point is itself foreign,
// yet takes start tags and text as HTML.
bool HtmlTreeReader::foreignRulesFor(bool startTag, HtmlTag tag, const HtmlStartTag *start) const {
    // `start` null with startTag false means character data.
    const OpenElement &c = m_open.current();
    if (c.ns == HtmlNamespace::Html) {
        return false;
    }
    const bool characters = !startTag && start == nullptr;
    // Inside <mtext> a <b> is read as HTML, while mglyph and malignmark remain MathML.
    if (c.textIntegration && (characters || (startTag && tag != HtmlTag::Mglyph && tag != HtmlTag::Malignmark))) {
        return false;
    }
    // An <svg> start tag in annotation-xml goes to the HTML rules even without a matching encoding
    // attribute, because startInBody is what opens the SVG namespace.
    if (c.ns == HtmlNamespace::MathMl && c.tag == HtmlTag::Annotation_xml && startTag && tag == HtmlTag::Svg) {
        return false;
    }
    if (c.htmlIntegration && (startTag || characters)) {
        return false;
    }
    return true;
}

// Building -------------------------------------------------------------------------------------------

HtmlTreeReader::Place HtmlTreeReader::place(bool element) const {
    if (m_fosterParenting && currentIsTableSection()) {
        return fosterPlace();
    }
    const int id = m_open.currentId();
    const OpenElement &c = m_open.at(id);
    if (element && m_open.depth() > MaxTreeDepth) {
        // The engine keeps its tree at most this deep: the element goes beside the current node.
        const int parent = m_boxes.parent(c.box);
        return {parent >= 0 ? parent : c.box, c.anchor, -1};
    }
    return {c.box, c.anchor, id};
}

HtmlTreeReader::Place HtmlTreeReader::fosterPlace() const {
    // Fostered content goes before the last table, into that table's parent (or into a template
    // opened inside the table).
    const int table = topmost(HtmlTag::Table);
    const int templ = topmost(HtmlTag::Template);
    if (table < 0 || m_open.higher(templ, table)) {
        const int at = templ >= 0 ? templ : m_open.currentId();
        return {m_open.at(at).box, m_open.at(at).anchor, at};
    }
    const OpenElement &t = m_open.at(table);
    const int parent = m_boxes.parent(t.box);
    return {parent >= 0 ? parent : t.box, t.marker, -1};
}

int HtmlTreeReader::tagFor(int box, bool lineBreak) {
    const int verdict = lineBreak ? m_boxes.boxVerdict(box) : m_boxes.textVerdict(box);
    const BoxOwn &own = m_boxes.own(box);
    if (m_volatile > 0 && !own.hard && own.textShown != 0) {
        // The adoption agency may yet move this box out of what hides it (or into what does): its
        // text is kept, and the box with it, until the end of the page says.
        m_boxes.retain(box);
        return box * 2 + (lineBreak ? 1 : 0);
    }
    if (verdict == 0) {
        return kDropped;
    }
    return verdict == 1 ? ShownText::Shown : kRootTag;
}

void HtmlTreeReader::writeText(const Place &at, QStringView text) {
    const int tag = tagFor(at.box, false);
    if (tag != kDropped) {
        m_text.append(at.anchor, text, m_boxes.state(at.box).preformatted, tag);
    }
}

void HtmlTreeReader::writeBreak(int anchor, int box) {
    const int tag = tagFor(box, true);
    if (tag != kDropped) {
        m_text.lineBreak(anchor, tag);
    }
}

void HtmlTreeReader::noteContentIn(int element, HtmlDisplay display, bool text) {
    // A cell ended in this element: the engine puts a tab after it if a later cell follows in the
    // same row (in a table row, anything after it is wrapped in a cell of its own); anything else
    // ends the row the cells were wrapped in, and the last cell of a row has no tab.
    OpenElement &p = m_open.at(element);
    if (p.pendingCell) {
        if (display == HtmlDisplay::Cell || p.display == HtmlDisplay::Row) {
            writeBreak(p.anchor, p.box);
        }
        p.pendingCell = false;
    }
    if (text || display != HtmlDisplay::Row) {
        return;
    }
    const int holder = RowHolder(m_open, element);
    if (holder >= 0 && m_open.at(holder).pendingRow) {
        // ... and a row that ended in the same table is followed by a line break.
        writeBreak(m_open.at(holder).anchor, m_open.at(holder).box);
        m_open.at(holder).pendingRow = false;
    }
}

int HtmlTreeReader::insertElement(const OpenElement &element, const BoxOwn &own) {
    OpenElement e = element;
    const Place at = place(true);
    if (at.element >= 0) {
        if (m_open.at(at.element).flexContainer && e.display == HtmlDisplay::Inline) {
            e.display = HtmlDisplay::Block; // a flex item
        }
        noteContentIn(at.element, e.display, false);
    }
    e.box = m_boxes.add(at.box, own);
    e.anchor = at.anchor;
    if (e.ns == HtmlNamespace::Html && e.tag == HtmlTag::Table) {
        e.marker = m_text.anchorBefore(at.anchor);
    }
    if (own.saysAnything() && m_openListed > 0) {
        // Below it a formatting element is open, whose misnested end tag may move this box's content
        // out of it (the adoption agency): what it shows is known only at the end of the page.
        e.volatileState = true;
        ++m_volatile;
    }
    if (e.display == HtmlDisplay::Block) {
        writeBreak(at.anchor, e.box);
    }
    if (e.inlineBlock) {
        writeEdge(at.anchor, e.box, true);
    }
    return m_open.push(e, RolesFor(e));
}

void HtmlTreeReader::writeEdge(int anchor, int box, bool start) {
    const int tag = tagFor(box, false);
    if (tag != kDropped) {
        m_text.boxEdge(anchor, start, tag);
    }
}

int HtmlTreeReader::insert(const Tag &t, HtmlNamespace ns) {
    OpenElement e;
    e.tag = t.tag;
    e.ns = ns;
    e.name = (ns == HtmlNamespace::Html && t.tag != HtmlTag::Other) ? int(t.tag) : idOf(t.name, ns);
    Layout layout;
    const BoxOwn own = ownOf(t, ns, layout);
    e.display = layout.display;
    e.flexContainer = layout.flexContainer;
    e.inlineBlock = layout.inlineBlock;
    if (ns == HtmlNamespace::Svg) {
        e.htmlIntegration = IsOneOf(t.tag, {HtmlTag::ForeignObject, HtmlTag::Desc, HtmlTag::Title});
    } else if (ns == HtmlNamespace::MathMl) {
        e.textIntegration = IsOneOf(t.tag, {HtmlTag::Mi, HtmlTag::Mo, HtmlTag::Mn, HtmlTag::Ms, HtmlTag::Mtext});
        if (t.tag == HtmlTag::Annotation_xml && t.start) {
            const std::optional<QStringView> encoding = t.start->attribute(u"encoding");
            e.htmlIntegration =
                encoding && (encoding->compare(QLatin1String("text/html"), Qt::CaseInsensitive) == 0 ||
                             encoding->compare(QLatin1String("application/xhtml+xml"), Qt::CaseInsensitive) == 0);
        }
    }
    return insertElement(e, own);
}

BoxOwn HtmlTreeReader::ownOf(const Tag &t, HtmlNamespace ns, Layout &layout) const {
    BoxOwn own;
    layout = Layout();
    HtmlDisplay &display = layout.display;
    const HtmlStartTag *start = t.start;
    InlineStyle style;
    if (start) {
        if (const std::optional<QStringView> text = start->attribute(u"style")) {
            style = ReadInlineStyle(*text);
        }
    }
    if (ns == HtmlNamespace::Html) {
        const HtmlElementTraits &traits = TraitsOf(t.tag);
        display = traits.display;
        own.preformatted = traits.preformatted;
        // The hidden attribute and a closed dialog come from the default style sheet, which an
        // inline display overrides; the elements whose content is never drawn stay hidden.
        // (The engine's <marquee> is drawn whatever its hidden attribute says.)
        const bool hiddenAttribute = start && start->has(u"hidden") && t.tag != HtmlTag::Marquee;
        const bool closedDialog = t.tag == HtmlTag::Dialog && !(start && start->has(u"open"));
        // Of a frame, a control, a film or an object that shows its data the box is drawn, but not
        // what is inside; <audio> without controls is drawn not at all.
        const bool boxOnly =
            IsOneOf(t.tag, {HtmlTag::Iframe, HtmlTag::Textarea, HtmlTag::Video, HtmlTag::Meter, HtmlTag::Progress}) ||
            (t.tag == HtmlTag::Audio && start && start->has(u"controls")) ||
            (t.tag == HtmlTag::Object && ObjectShowsItsData(start));
        own.contentHidden = boxOnly;
        own.hard = (traits.hidesContent && !boxOnly) || (style.display == InlineStyle::Display::Unset &&
                                                         (traits.undrawn || hiddenAttribute || closedDialog));
        own.closedDetails = t.tag == HtmlTag::Details && !(start && start->has(u"open"));
        own.summary = t.tag == HtmlTag::Summary;
        own.notOptionText = t.tag == HtmlTag::Script || t.tag == HtmlTag::Template;
        if (t.tag == HtmlTag::Select) {
            own.textShown = 0; // only its options are drawn
            own.select = true;
        } else if (t.tag == HtmlTag::Option) {
            own.textShown = 1;
            own.option = true;
        } else if (t.tag == HtmlTag::Optgroup) {
            own.textShown = 1;
            own.optionsOnly = true;
        }
    } else if (ns == HtmlNamespace::Svg) {
        own.notOptionText = t.tag == HtmlTag::Script || t.tag == HtmlTag::Template;
        // In SVG only <text> (laid out as a block of its own) and <foreignObject> draw text.
        display = t.tag == HtmlTag::Text ? HtmlDisplay::Block : HtmlDisplay::Inline;
        if (t.tag == HtmlTag::Text || t.tag == HtmlTag::ForeignObject) {
            own.textShown = 1;
        } else if (t.tag == HtmlTag::Svg) {
            own.textShown = 0;
        }
        own.hard = t.tag == HtmlTag::Desc || t.tag == HtmlTag::Title;
    } else {
        // The engine's style sheet makes only <math display="block"> a block.
        const std::optional<QStringView> mathDisplay = start ? start->attribute(u"display") : std::nullopt;
        display = t.tag == HtmlTag::Math && mathDisplay && *mathDisplay == u"block" ? HtmlDisplay::Block
                                                                                    : HtmlDisplay::Inline;
    }
    switch (style.display) {
    case InlineStyle::Display::Unset:
        break;
    case InlineStyle::Display::None:
        own.hard = true;
        break;
    case InlineStyle::Display::Inherit:
        display = m_open.current().display;
        break;
    case InlineStyle::Display::Inline:
        display = HtmlDisplay::Inline;
        break;
    case InlineStyle::Display::Block:
        display = HtmlDisplay::Block;
        break;
    case InlineStyle::Display::Contents:
        // The element has no box of its own and its content is drawn in its place; on an element
        // whose box is all it draws (a replaced element, a control) it draws nothing.
        display = HtmlDisplay::Inline;
        own.hard =
            own.hard ||
            (ns == HtmlNamespace::Html &&
             IsOneOf(t.tag, {HtmlTag::Object, HtmlTag::Canvas, HtmlTag::Iframe, HtmlTag::Img, HtmlTag::Video,
                             HtmlTag::Audio, HtmlTag::Embed, HtmlTag::Input, HtmlTag::Textarea, HtmlTag::Select}));
        break;
    case InlineStyle::Display::Cell:
        display = HtmlDisplay::Cell;
        break;
    case InlineStyle::Display::Row:
        display = HtmlDisplay::Row;
        break;
    }
    if (style.display != InlineStyle::Display::Unset && style.display != InlineStyle::Display::None) {
        layout.flexContainer = style.flexContainer;
        layout.inlineBlock = style.inlineBlock;
    }
    if (ns == HtmlNamespace::Html && IsOneOf(t.tag, {HtmlTag::Button, HtmlTag::Select, HtmlTag::Marquee})) {
        layout.inlineBlock = display == HtmlDisplay::Inline; // the engine's controls, and its <marquee>
    }
    if (ns == HtmlNamespace::Html && IsOneOf(t.tag, {HtmlTag::Legend, HtmlTag::Option})) {
        if (style.display == InlineStyle::Display::Contents) {
            own.hard = own.hard || t.tag == HtmlTag::Option; // an option has no content apart from its box
        } else {
            display = HtmlDisplay::Block; // the engine draws a legend and an option as blocks whatever they say
        }
    } else if (ns == HtmlNamespace::Html && IsOneOf(t.tag, {HtmlTag::Select, HtmlTag::Rt, HtmlTag::Rb, HtmlTag::Rtc})) {
        display =
            HtmlDisplay::Inline; // ... a select as a control, whose options break the lines, ruby text in its line
    }
    if (style.visibility == InlineStyle::Visibility::Visible) {
        own.visibility = 1;
    } else if (style.visibility == InlineStyle::Visibility::Hidden) {
        own.visibility = 0;
    }
    return own;
}

void HtmlTreeReader::insertRaw(const Tag &t, HtmlContent content) {
    insert(t);
    // The page's title is its first <title>, wherever it stands, but in a template.
    if (t.tag == HtmlTag::Title && m_titleState == TitleState::NotYet && topmost(HtmlTag::Template) < 0) {
        m_titleState = TitleState::Inside;
        m_titleInBody = m_phase == Phase::Body;
    }
    m_tokenizer.setContent(content, t.name);
    m_rawText = true;
}

void HtmlTreeReader::voidElement(const Tag &t, bool lineBreak) {
    // An element without content: a <br>, which breaks the line if it is drawn, or one whose box may
    // be a block (<hr>, an empty <p>, an <img> a style makes one).
    Layout layout;
    const BoxOwn own = ownOf(t, HtmlNamespace::Html, layout);
    HtmlDisplay display = layout.display;
    const Place at = place(true);
    if (at.element >= 0 && m_open.at(at.element).flexContainer) {
        display = HtmlDisplay::Block; // a flex item
    }
    if (!lineBreak && display != HtmlDisplay::Block) {
        return;
    }
    if (at.element >= 0) {
        noteContentIn(at.element, display, false);
    }
    const int box = m_boxes.add(at.box, own);
    writeBreak(at.anchor, box);
    m_boxes.release(box);
}

void HtmlTreeReader::insertText(QStringView text) {
    if (text.isEmpty()) {
        return;
    }
    const Place at = place(false);
    if (at.element >= 0 && !allWhite(text)) {
        noteContentIn(at.element, HtmlDisplay::Inline, true);
    }
    writeText(at, text);
}

void HtmlTreeReader::closeElement(int id) {
    // What the end of an element writes: a block's line break, the tab or line break a later cell or
    // row of the same table would follow.
    OpenElement &e = m_open.at(id);
    if (e.inlineBlock) {
        writeEdge(e.anchor, e.box, false);
    }
    if (e.display == HtmlDisplay::Block) {
        writeBreak(e.anchor, e.box);
    }
    if (e.breakAfter) {
        m_text.lineBreak(e.anchor);
    }
    if ((e.display == HtmlDisplay::Cell || e.display == HtmlDisplay::Row) && m_boxes.boxVerdict(e.box) != 0) {
        const int below = m_open.below(id);
        if (e.display == HtmlDisplay::Cell) {
            if (below >= 0) {
                m_open.at(below).pendingCell = true;
            }
        } else if (const int holder = RowHolder(m_open, below); holder >= 0) {
            m_open.at(holder).pendingRow = true;
        }
    }
}

void HtmlTreeReader::removeElement(int id) {
    OpenElement &e = m_open.at(id);
    if (id == m_form) {
        m_form = -1; // the form pointer stays set; only its element is gone
    }
    if (e.listed) {
        const int entry = m_formatting.indexOfElement(id);
        if (entry >= 0) {
            m_formatting.at(entry).element = -1;
        }
        --m_openListed;
    }
    if (e.volatileState) {
        --m_volatile;
    }
    m_boxes.release(e.box);
    m_open.remove(id);
}

void HtmlTreeReader::popCurrent() {
    if (!aboveBody()) {
        return; // html and body stay open
    }
    const int id = m_open.currentId();
    closeElement(id);
    removeElement(id);
}

void HtmlTreeReader::popThrough(int id) {
    if (id < 0 || id == m_html || id == m_body) {
        return;
    }
    while (m_open.isOpen(id) && aboveBody()) {
        popCurrent();
    }
}

void HtmlTreeReader::closeParagraph() {
    if (inScope(HtmlTag::P, OpenElements::Scope::Button)) {
        generateImpliedEndTags(HtmlTag::P);
        popThrough(topmost(HtmlTag::P));
    }
}

void HtmlTreeReader::closeCell() {
    generateImpliedEndTags();
    popThrough(m_open.higherOf(topmost(HtmlTag::Td), topmost(HtmlTag::Th)));
    clearFormattingToMarker();
}

void HtmlTreeReader::generateImpliedEndTags(HtmlTag except) {
    while (aboveBody()) {
        const OpenElement &c = m_open.current();
        if (c.ns != HtmlNamespace::Html || !TraitsOf(c.tag).impliedEnd || c.tag == except) {
            return;
        }
        popCurrent();
    }
}

void HtmlTreeReader::clearStackBackTo(std::initializer_list<HtmlTag> tags) {
    while (aboveBody()) {
        const OpenElement &c = m_open.current();
        if (c.ns == HtmlNamespace::Html && IsOneOf(c.tag, tags)) {
            return;
        }
        popCurrent();
    }
}

bool HtmlTreeReader::closeSelect() {
    // The select closes if nothing but its options stand above it ("in select scope").
    int at = m_open.currentId();
    while (at >= 0 && at != m_body && m_open.at(at).ns == HtmlNamespace::Html &&
           (m_open.at(at).tag == HtmlTag::Option || m_open.at(at).tag == HtmlTag::Optgroup)) {
        at = m_open.below(at);
    }
    if (at >= 0 && at != m_body && m_open.at(at).ns == HtmlNamespace::Html && m_open.at(at).tag == HtmlTag::Select) {
        popThrough(at);
        return true;
    }
    return false;
}

void HtmlTreeReader::mergeRoot(RootWords &root, const HtmlStartTag *start) {
    // A later <html> or <body> tag adds only the attributes the element does not have yet.
    if (!start) {
        return;
    }
    if (!root.hasStyle) {
        if (const std::optional<QStringView> style = start->attribute(u"style")) {
            root.hasStyle = true;
            root.style = ReadInlineStyle(*style);
        }
    }
    root.hidden = root.hidden || start->has(u"hidden");
}

// Tokens ---------------------------------------------------------------------------------------------

void HtmlTreeReader::beginContent() {
    m_sawContent = true;
    m_skipNewline = false;
}

void HtmlTreeReader::flushTableText() {
    if (m_pendingTableText.isEmpty()) {
        return;
    }
    const QString text = std::move(m_pendingTableText);
    m_pendingTableText.clear();
    if (allWhite(text)) {
        insertText(text);
        return;
    }
    // Text in a table outside its cells is drawn before the table.
    m_fosterParenting = true;
    reconstructFormatting();
    insertText(text);
    m_framesetOk = false;
    m_fosterParenting = false;
}

void HtmlTreeReader::characters(QStringView text) {
    if (m_skipNewline) {
        m_skipNewline = false;
        if (text.startsWith(u'\r')) {
            text = text.mid(1);
            if (text.isEmpty()) {
                m_skipNewline = true; // a "\n" right after the "\r" goes with it
                return;
            }
        }
        if (text.startsWith(u'\n')) {
            text = text.mid(1);
        }
    }
    if (text.isEmpty()) {
        return;
    }
    if (!m_sawContent && !allWhite(text)) {
        m_sawContent = true;
    }
    if (m_rawText) {
        if (m_titleState == TitleState::Inside) {
            m_title += text;
        }
        insertText(text);
        return;
    }
    switch (m_phase) {
    case Phase::Frameset:
    case Phase::AfterFrameset:
        return; // a frameset draws no text of its own
    case Phase::Head:
    case Phase::HeadNoscript: {
        if (topmost(HtmlTag::Template) >= 0) {
            bodyCharacters(text); // the content of a template in the head
            return;
        }
        qsizetype k = 0;
        while (k < text.size() && IsHtmlWhiteSpace(text[k])) {
            ++k;
        }
        if (k == text.size()) {
            return; // white space in the head
        }
        leaveHead();
        bodyCharacters(text.mid(k));
        return;
    }
    case Phase::Body:
        bodyCharacters(text);
        return;
    }
}

void HtmlTreeReader::leaveHead() {
    // Anything the head cannot hold begins the body.
    if (m_phase == Phase::HeadNoscript) {
        popCurrent();
    }
    m_phase = Phase::Body;
}

void HtmlTreeReader::bodyCharacters(QStringView text) {
    if (foreignRulesFor(false, HtmlTag::Other, nullptr)) {
        // In SVG and MathML U+0000 reads as U+FFFD.
        if (text.contains(QChar(0))) {
            QString replaced = text.toString();
            replaced.replace(QChar(0), QChar(0xFFFD));
            insertText(replaced);
        } else {
            insertText(text);
        }
        m_framesetOk = m_framesetOk && allWhite(text);
        return;
    }
    // Elsewhere U+0000 is dropped.
    QString withoutNul;
    if (text.contains(QChar(0))) {
        withoutNul = text.toString();
        withoutNul.remove(QChar(0));
        text = withoutNul;
        if (text.isEmpty()) {
            return;
        }
    }
    switch (mode()) {
    case Mode::Table:
    case Mode::TableBody:
    case Mode::Row:
        if (currentIsTableSection()) {
            m_pendingTableText += text;
            return;
        }
        m_fosterParenting = true;
        reconstructFormatting();
        insertText(text);
        m_framesetOk = m_framesetOk && allWhite(text);
        m_fosterParenting = false;
        return;
    case Mode::ColumnGroup: {
        qsizetype k = 0;
        while (k < text.size() && IsHtmlWhiteSpace(text[k])) {
            ++k;
        }
        if (k == text.size()) {
            return;
        }
        if (!currentIs(HtmlTag::Colgroup)) {
            bodyCharacters(text.mid(k + 1)); // ignored
            return;
        }
        popCurrent();
        bodyCharacters(text.mid(k));
        return;
    }
    case Mode::Select:
    case Mode::SelectInTable:
        insertText(text);
        return;
    default:
        reconstructFormatting();
        insertText(text);
        m_framesetOk = m_framesetOk && allWhite(text);
    }
}

// A comment draws nothing but ends a run of table text and the wait for a newline. It does not set
// m_sawContent, so a DOCTYPE after a comment still counts.
void HtmlTreeReader::comment() {
    flushTableText();
    m_skipNewline = false;
}

void HtmlTreeReader::doctype(const HtmlDoctype &doctype) {
    flushTableText();
    // Just the first DOCTYPE can decide, since beginContent() below marks content as seen.
    if (!m_sawContent) {
        m_quirks = quirksFor(doctype);
    }
    beginContent();
}

void HtmlTreeReader::startTag(const HtmlStartTag &start) {
    flushTableText();
    beginContent();
    const Tag t{HtmlTagOf(start.name), &start, start.name};
    switch (m_phase) {
    case Phase::Head:
    case Phase::HeadNoscript:
        headStart(t);
        return;
    case Phase::Frameset:
    case Phase::AfterFrameset:
        framesetStart(t);
        return;
    case Phase::Body:
        processStart(t);
        return;
    }
}

void HtmlTreeReader::endTag(QStringView name) {
    flushTableText();
    beginContent();
    if (m_rawText) {
        // The tokenizer ends raw text only at the element's own end tag.
        popCurrent();
        m_rawText = false;
        if (m_titleState == TitleState::Inside) {
            m_titleState = TitleState::Done;
        }
        return;
    }
    const HtmlTag tag = HtmlTagOf(name);
    switch (m_phase) {
    case Phase::Head:
    case Phase::HeadNoscript:
        headEnd(tag, name);
        return;
    case Phase::Frameset:
    case Phase::AfterFrameset:
        framesetEnd(tag);
        return;
    case Phase::Body:
        processEnd(tag, name);
        return;
    }
}

void HtmlTreeReader::headStart(const Tag &t) {
    // Before the body: the "in head", "in head noscript" and "after head" modes. What they put into
    // the head is never drawn; anything else begins the body.
    if (topmost(HtmlTag::Template) >= 0) {
        processStart(t); // the content of a template in the head
        return;
    }
    const HtmlTag tag = t.tag;
    if (m_phase == Phase::HeadNoscript) {
        switch (tag) {
        case HtmlTag::Html:
            mergeRoot(m_htmlWords, t.start);
            return;
        case HtmlTag::Basefont:
        case HtmlTag::Bgsound:
        case HtmlTag::Link:
        case HtmlTag::Meta:
        case HtmlTag::Head:
        case HtmlTag::Noscript:
            return;
        case HtmlTag::Noframes:
        case HtmlTag::Style:
            insertRaw(t, HtmlContent::RawText);
            return;
        default:
            popCurrent(); // the <noscript> of the head ends, and the tag is read in the head
            m_phase = Phase::Head;
            headStart(t);
            return;
        }
    }
    switch (tag) {
    case HtmlTag::Html:
        mergeRoot(m_htmlWords, t.start);
        return;
    case HtmlTag::Head:
    case HtmlTag::Base:
    case HtmlTag::Basefont:
    case HtmlTag::Bgsound:
    case HtmlTag::Link:
    case HtmlTag::Meta:
        return;
    case HtmlTag::Title:
        insertRaw(t, HtmlContent::RcData);
        return;
    case HtmlTag::Noframes:
    case HtmlTag::Style:
        insertRaw(t, HtmlContent::RawText);
        return;
    case HtmlTag::Script:
        insertRaw(t, HtmlContent::ScriptData);
        return;
    case HtmlTag::Template:
        insert(t);
        m_formatting.pushMarker();
        m_framesetOk = false;
        return;
    case HtmlTag::Noscript:
        if (!m_headClosed) {
            // With page scripts off a <noscript> of the head holds what the head may; anything else
            // ends it and begins the body.
            insert(t);
            m_phase = Phase::HeadNoscript;
            return;
        }
        break;
    case HtmlTag::Frameset:
        m_phase = Phase::Frameset;
        m_framesets = 1;
        return;
    case HtmlTag::Body:
        m_phase = Phase::Body;
        m_framesetOk = false;
        mergeRoot(m_bodyWords, t.start);
        return;
    default:
        break;
    }
    leaveHead();
    processStart(t);
}

void HtmlTreeReader::headEnd(HtmlTag tag, QStringView name) {
    if (topmost(HtmlTag::Template) >= 0 && tag != HtmlTag::Template) {
        processEnd(tag, name);
        return;
    }
    if (m_phase == Phase::HeadNoscript) {
        if (tag == HtmlTag::Noscript) {
            popCurrent();
            m_phase = Phase::Head;
        } else if (tag == HtmlTag::Br) {
            leaveHead();
            processEnd(tag, name);
        }
        return;
    }
    switch (tag) {
    case HtmlTag::Head:
        m_headClosed = true;
        return;
    case HtmlTag::Template:
        endInBody(tag, name);
        return;
    case HtmlTag::Body:
    case HtmlTag::Html:
    case HtmlTag::Br:
        leaveHead();
        processEnd(tag, name);
        return;
    default:
        return; // any other end tag before the body counts for nothing
    }
}

void HtmlTreeReader::framesetStart(const Tag &t) {
    // A frameset shows frames, each a page of its own; of its own markup only <noframes> is read,
    // and not drawn.
    switch (t.tag) {
    case HtmlTag::Html:
        mergeRoot(m_htmlWords, t.start);
        return;
    case HtmlTag::Frameset:
        if (m_phase == Phase::Frameset) {
            ++m_framesets;
        }
        return;
    case HtmlTag::Noframes:
        insertRaw(t, HtmlContent::RawText);
        return;
    default:
        return;
    }
}

void HtmlTreeReader::framesetEnd(HtmlTag tag) {
    if (tag == HtmlTag::Frameset && m_phase == Phase::Frameset && --m_framesets == 0) {
        m_phase = Phase::AfterFrameset;
    }
}

void HtmlTreeReader::takeOverWithFrameset() {
    // A <frameset> takes the body's place while the body has shown nothing but white space: what was
    // opened in the body closes, and nothing it held is drawn.
    if (!m_framesetOk || topmost(HtmlTag::Template) >= 0) {
        return;
    }
    while (aboveBody()) {
        removeElement(m_open.currentId());
    }
    m_text.clear();
    if (m_titleInBody) {
        m_title.clear();
        m_titleState = TitleState::Done;
    }
    m_phase = Phase::Frameset;
    m_framesets = 1;
}

void HtmlTreeReader::finish() {
    flushTableText();
    while (aboveBody()) {
        popCurrent();
    }
}

QString HtmlTreeReader::takeText() {
    if (m_phase == Phase::Frameset || m_phase == Phase::AfterFrameset ||
        rootHidden(m_htmlWords.hidden, m_htmlWords.style) || rootHidden(m_bodyWords.hidden, m_bodyWords.style)) {
        return QString();
    }
    // The root's visibility: the body's own, else the html element's, else visible.
    InlineStyle::Visibility v = m_bodyWords.style.visibility;
    if (v == InlineStyle::Visibility::Unset || v == InlineStyle::Visibility::Inherit) {
        v = m_htmlWords.style.visibility;
    }
    const bool rootVisible = v != InlineStyle::Visibility::Hidden;
    return m_text.take([&](int tag) {
        if (tag == kRootTag) {
            return rootVisible;
        }
        const int box = tag / 2;
        const int verdict = tag % 2 ? m_boxes.boxVerdict(box) : m_boxes.textVerdict(box);
        return verdict < 0 ? rootVisible : verdict == 1;
    });
}
