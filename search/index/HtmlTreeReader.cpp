#include "search/index/HtmlTreeReader.h"

#include <algorithm>
#include <array>

namespace {

using Scope = OpenElements::Scope;

bool isOneOf(HtmlTag t, std::initializer_list<HtmlTag> tags) {
    return std::find(tags.begin(), tags.end(), t) != tags.end();
}

bool isHeading(HtmlTag t) {
    return isOneOf(t, {HtmlTag::H1, HtmlTag::H2, HtmlTag::H3, HtmlTag::H4, HtmlTag::H5, HtmlTag::H6});
}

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
    if (d.forceQuirks || d.name != QLatin1String("html")) {
        return true;
    }
    const QString pub = d.publicId.toLower();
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
    for (const char *prefix : kQuirksWithoutSystemId) {
        if (!d.hasSystemId && pub.startsWith(QLatin1String(prefix))) {
            return true;
        }
    }
    return false;
}

// What an inline style attribute says of display and visibility; the last declaration counts,
// unless an earlier one is !important.
void applyInlineStyle(const QString &style, OpenElement &e, bool &displaySet) {
    bool displayImportant = false;
    bool visibilityImportant = false;
    for (QStringView declaration : QStringView(style).split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0) {
            continue;
        }
        const QString property = declaration.left(colon).trimmed().toString().toLower();
        QString value = declaration.mid(colon + 1).trimmed().toString().toLower();
        const bool important = value.endsWith(QLatin1String("!important"));
        if (important) {
            value = value.left(value.size() - 10).trimmed();
        }
        if (property == QLatin1String("display") && (important || !displayImportant)) {
            displayImportant = important;
            displaySet = true;
            e.ownHard = value == QLatin1String("none");
        } else if (property == QLatin1String("visibility") && (important || !visibilityImportant)) {
            visibilityImportant = important;
            if (value == QLatin1String("hidden") || value == QLatin1String("collapse")) {
                e.ownVisibility = 0;
            } else if (value == QLatin1String("visible")) {
                e.ownVisibility = 1;
            }
        }
    }
}

bool rendered(const OpenElement &e) {
    return !e.hard && e.visible;
}

bool shown(const OpenElement &e) {
    return rendered(e) && e.textShown && !e.closedDetails;
}

OpenElements::Roles rolesFor(const OpenElement &e) {
    OpenElements::Roles r;
    const HtmlTag t = e.tag;
    if (e.ns == HtmlNamespace::Html) {
        r.special = TraitsOf(t).special;
        r.endsDefault = isOneOf(t, {HtmlTag::Applet, HtmlTag::Caption, HtmlTag::Html, HtmlTag::Table, HtmlTag::Td,
                                    HtmlTag::Th, HtmlTag::Marquee, HtmlTag::Object, HtmlTag::Template});
        r.endsListItem = isOneOf(t, {HtmlTag::Ol, HtmlTag::Ul});
        r.endsButton = t == HtmlTag::Button;
        r.endsTable = isOneOf(t, {HtmlTag::Html, HtmlTag::Table, HtmlTag::Template});
    } else {
        r.special =
            e.htmlIntegration || e.textIntegration || (e.ns == HtmlNamespace::MathMl && t == HtmlTag::Annotation_xml);
        r.endsDefault = r.special;
    }
    r.endsListSearch =
        r.special && !isOneOf(t, {HtmlTag::Address, HtmlTag::Div, HtmlTag::P, HtmlTag::Li, HtmlTag::Dd, HtmlTag::Dt});
    if (e.ns != HtmlNamespace::Html) {
        r.endsListSearch = r.special;
    }
    return r;
}

} // namespace

HtmlTreeReader::HtmlTreeReader(HtmlTokenizer &tokenizer, ShownText &text) : m_tokenizer(tokenizer), m_text(text) {
    // The html and body elements are there from the start: text anywhere in the page is body text,
    // as the standard's "in head" and "after body" modes make it.
    for (HtmlTag tag : {HtmlTag::Html, HtmlTag::Body}) {
        OpenElement e;
        e.tag = tag;
        e.name = int(tag);
        e.block = true;
        e.anchor = m_text.end();
        m_open.push(e, rolesFor(e));
    }
}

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

int HtmlTreeReader::idOf(QStringView name, HtmlNamespace ns) {
    const int known = knownId(name, ns);
    if (known >= 0) {
        return known;
    }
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
    return c.ns == HtmlNamespace::Html &&
           isOneOf(c.tag, {HtmlTag::Table, HtmlTag::Tbody, HtmlTag::Tfoot, HtmlTag::Thead, HtmlTag::Tr});
}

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
        if (at > best) {
            best = at;
            mode = c.mode;
        }
    }
    if (mode == Mode::Select) {
        const int table = topmost(HtmlTag::Table);
        if (table >= 0 && table > topmost(HtmlTag::Template)) {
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

bool HtmlTreeReader::foreignRulesFor(bool startTag, HtmlTag tag, const HtmlStartTag *start) const {
    // `start` null with startTag false means character data.
    const OpenElement &c = m_open.current();
    if (c.ns == HtmlNamespace::Html) {
        return false;
    }
    const bool characters = !startTag && start == nullptr;
    if (c.textIntegration && (characters || (startTag && tag != HtmlTag::Mglyph && tag != HtmlTag::Malignmark))) {
        return false;
    }
    if (c.ns == HtmlNamespace::MathMl && c.tag == HtmlTag::Annotation_xml && startTag && tag == HtmlTag::Svg) {
        return false;
    }
    if (c.htmlIntegration && (startTag || characters)) {
        return false;
    }
    return true;
}

void HtmlTreeReader::derive(OpenElement &e, const OpenElement &parent) const {
    const bool detailsSummary = parent.closedDetails && e.ns == HtmlNamespace::Html && e.tag == HtmlTag::Summary;
    e.hard = parent.hard || e.ownHard || (parent.closedDetails && !detailsSummary);
    e.visible = e.ownVisibility >= 0 ? e.ownVisibility == 1 : parent.visible;
    e.textShown = e.ownTextShown >= 0 ? e.ownTextShown == 1 : parent.textShown;
    e.preformatted = parent.preformatted || e.ownPreformatted;
}

int HtmlTreeReader::fosterParent(int &anchor) const {
    // Fostered content goes before the last table, into that table's parent (or into a template
    // opened inside the table).
    const int table = topmost(HtmlTag::Table);
    const int templ = topmost(HtmlTag::Template);
    if (table < 0 || templ > table) {
        const int at = templ > table ? templ : m_open.currentIndex();
        anchor = m_open.at(at).anchor;
        return at;
    }
    anchor = m_open.at(table).marker;
    return std::max(0, m_open.below(table));
}

int HtmlTreeReader::insert(const Tag &t, HtmlNamespace ns) {
    OpenElement e;
    e.tag = t.tag;
    e.ns = ns;
    e.name = (ns == HtmlNamespace::Html && t.tag != HtmlTag::Other) ? int(t.tag) : idOf(t.name, ns);
    int anchor = 0;
    int parentAt = 0;
    if (m_fosterParenting && currentIsTableSection()) {
        parentAt = fosterParent(anchor);
    } else {
        parentAt = m_open.currentIndex();
        anchor = m_open.current().anchor;
    }
    OpenElement &parent = m_open.at(parentAt);
    const HtmlStartTag *start = t.start;
    bool displaySet = false;
    if (start) {
        if (const QString *style = start->attribute(u"style")) {
            applyInlineStyle(*style, e, displaySet);
        }
    }
    if (ns == HtmlNamespace::Html) {
        const HtmlElementTraits &traits = TraitsOf(t.tag);
        e.block = traits.block;
        e.ownPreformatted = traits.preformatted;
        // The hidden attribute and a closed dialog come from the default style sheet, which an
        // inline display overrides; the elements whose content is never drawn stay hidden.
        const bool hiddenAttribute = start && start->attribute(u"hidden");
        const bool closedDialog = t.tag == HtmlTag::Dialog && !(start && start->attribute(u"open"));
        if (traits.hidesContent || (!displaySet && (hiddenAttribute || closedDialog))) {
            e.ownHard = true;
        }
        if (t.tag == HtmlTag::Details) {
            e.closedDetails = !(start && start->attribute(u"open"));
        }
        if (t.tag == HtmlTag::Summary && parent.closedDetails && parent.ns == HtmlNamespace::Html) {
            e.ownHard = e.ownHard || parent.summaryTaken;
            parent.summaryTaken = true;
        }
        if (t.tag == HtmlTag::Select) {
            e.ownTextShown = 0; // only its options are drawn
        } else if (t.tag == HtmlTag::Option || t.tag == HtmlTag::Optgroup) {
            e.ownTextShown = 1;
        }
    } else if (ns == HtmlNamespace::Svg) {
        // In SVG only <text> (laid out as a block of its own) and <foreignObject> draw text.
        e.htmlIntegration = isOneOf(t.tag, {HtmlTag::ForeignObject, HtmlTag::Desc, HtmlTag::Title});
        e.block = t.tag == HtmlTag::Text;
        if (t.tag == HtmlTag::Text || t.tag == HtmlTag::ForeignObject) {
            e.ownTextShown = 1;
        } else if (t.tag == HtmlTag::Svg) {
            e.ownTextShown = 0;
        }
        if (t.tag == HtmlTag::Desc || t.tag == HtmlTag::Title) {
            e.ownHard = true;
        }
    } else {
        e.textIntegration = isOneOf(t.tag, {HtmlTag::Mi, HtmlTag::Mo, HtmlTag::Mn, HtmlTag::Ms, HtmlTag::Mtext});
        if (t.tag == HtmlTag::Annotation_xml && start) {
            const QString *encoding = start->attribute(u"encoding");
            e.htmlIntegration =
                encoding && (encoding->compare(QLatin1String("text/html"), Qt::CaseInsensitive) == 0 ||
                             encoding->compare(QLatin1String("application/xhtml+xml"), Qt::CaseInsensitive) == 0);
        }
    }
    derive(e, parent);
    e.anchor = anchor;
    if (ns == HtmlNamespace::Html && t.tag == HtmlTag::Table) {
        e.marker = m_text.anchorBefore(anchor);
    }
    if (e.block && rendered(e)) {
        m_text.lineBreak(anchor);
    }
    return m_open.push(e, rolesFor(e));
}

void HtmlTreeReader::insertText(QStringView text) {
    if (text.isEmpty()) {
        return;
    }
    int anchor = 0;
    int at = 0;
    if (m_fosterParenting && currentIsTableSection()) {
        at = fosterParent(anchor);
    } else {
        at = m_open.currentIndex();
        anchor = m_open.current().anchor;
    }
    const OpenElement &e = m_open.at(at);
    if (shown(e)) {
        m_text.append(anchor, text, e.preformatted);
    }
}

void HtmlTreeReader::lineBreakHere() {
    int anchor = 0;
    int at = 0;
    if (m_fosterParenting && currentIsTableSection()) {
        at = fosterParent(anchor);
    } else {
        at = m_open.currentIndex();
        anchor = m_open.current().anchor;
    }
    if (rendered(m_open.at(at)) && !m_open.at(at).closedDetails) {
        m_text.lineBreak(anchor);
    }
}

void HtmlTreeReader::popCurrent() {
    const int at = m_open.currentIndex();
    if (at <= 1) {
        return; // html and body stay open
    }
    const OpenElement &e = m_open.at(at);
    if ((e.block && rendered(e)) || e.breakAfter) {
        m_text.lineBreak(e.anchor);
    }
    if (at == m_form) {
        m_form = -1; // the form pointer stays set; only its element is gone
    }
    m_open.pop();
}

void HtmlTreeReader::popThrough(int index) {
    while (m_open.currentIndex() >= std::max(index, 2)) {
        popCurrent();
    }
}

void HtmlTreeReader::closeParagraph() {
    if (inScope(HtmlTag::P, Scope::Button)) {
        generateImpliedEndTags(HtmlTag::P);
        popThrough(topmost(HtmlTag::P));
    }
}

void HtmlTreeReader::closeCell() {
    generateImpliedEndTags();
    popThrough(std::max(topmost(HtmlTag::Td), topmost(HtmlTag::Th)));
}

void HtmlTreeReader::generateImpliedEndTags(HtmlTag except) {
    while (m_open.currentIndex() > 1) {
        const OpenElement &c = m_open.current();
        if (c.ns != HtmlNamespace::Html || !TraitsOf(c.tag).impliedEnd || c.tag == except) {
            return;
        }
        popCurrent();
    }
}

void HtmlTreeReader::clearStackBackTo(std::initializer_list<HtmlTag> tags) {
    while (m_open.currentIndex() > 1) {
        const OpenElement &c = m_open.current();
        if (c.ns == HtmlNamespace::Html && isOneOf(c.tag, tags)) {
            return;
        }
        popCurrent();
    }
}

void HtmlTreeReader::recomputeAbove(int index) {
    // The elements that stay open above a misnested formatting element no longer inherit from it.
    for (int k = index + 1; k <= m_open.currentIndex(); ++k) {
        OpenElement &e = m_open.at(k);
        if (!e.alive) {
            continue;
        }
        OpenElement updated = e;
        derive(updated, m_open.at(std::max(0, m_open.below(k))));
        if (updated.hard == e.hard && updated.visible == e.visible && updated.textShown == e.textShown &&
            updated.preformatted == e.preformatted) {
            return;
        }
        e = updated;
    }
}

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
    // Text in a table outside its cells is drawn before the table, unless it is all white space.
    m_fosterParenting = !std::all_of(text.begin(), text.end(), IsHtmlWhiteSpace);
    insertText(text);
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
    if (!m_sawContent && !std::all_of(text.begin(), text.end(), IsHtmlWhiteSpace)) {
        m_sawContent = true;
    }
    if (m_rawText || foreignRulesFor(false, HtmlTag::Other, nullptr)) {
        if (m_rawText && m_titleState == TitleState::Inside) {
            m_title += text;
        }
        insertText(text);
        return;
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
        insertText(text);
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
            characters(text.mid(k + 1)); // ignored
            return;
        }
        popCurrent();
        characters(text.mid(k));
        return;
    }
    default:
        insertText(text);
    }
}

void HtmlTreeReader::comment() {
    flushTableText();
    m_skipNewline = false;
}

void HtmlTreeReader::doctype(const HtmlDoctype &doctype) {
    flushTableText();
    if (!m_sawContent) {
        m_quirks = quirksFor(doctype);
    }
    beginContent();
}

void HtmlTreeReader::startTag(const HtmlStartTag &start) {
    flushTableText();
    beginContent();
    processStart({HtmlTagOf(start.name), &start, start.name});
}

void HtmlTreeReader::processStart(const Tag &t) {
    if (foreignRulesFor(true, t.tag, t.start)) {
        startInForeign(t);
        return;
    }
    const Mode m = mode();
    const HtmlTag tag = t.tag;
    auto tableTag = [&](std::initializer_list<HtmlTag> tags) { return isOneOf(tag, tags); };
    switch (m) {
    case Mode::Body:
        startInBody(t);
        return;
    case Mode::Table:
    case Mode::TableBody:
    case Mode::Row:
        startInTable(t);
        return;
    case Mode::Cell:
        if (tableTag({HtmlTag::Caption, HtmlTag::Col, HtmlTag::Colgroup, HtmlTag::Tbody, HtmlTag::Td, HtmlTag::Tfoot,
                      HtmlTag::Th, HtmlTag::Thead, HtmlTag::Tr})) {
            if (inScope(HtmlTag::Td, Scope::Table) || inScope(HtmlTag::Th, Scope::Table)) {
                closeCell();
                processStart(t);
            }
            return;
        }
        startInBody(t);
        return;
    case Mode::Caption:
        if (tableTag({HtmlTag::Caption, HtmlTag::Col, HtmlTag::Colgroup, HtmlTag::Tbody, HtmlTag::Td, HtmlTag::Tfoot,
                      HtmlTag::Th, HtmlTag::Thead, HtmlTag::Tr})) {
            if (inScope(HtmlTag::Caption, Scope::Table)) {
                generateImpliedEndTags();
                popThrough(topmost(HtmlTag::Caption));
                processStart(t);
            }
            return;
        }
        startInBody(t);
        return;
    case Mode::ColumnGroup:
        if (tag == HtmlTag::Col || tag == HtmlTag::Html) {
            return;
        }
        if (tag == HtmlTag::Template) {
            startInBody(t);
            return;
        }
        if (currentIs(HtmlTag::Colgroup)) {
            popCurrent();
            processStart(t);
        }
        return;
    case Mode::Select:
    case Mode::SelectInTable:
        if (m == Mode::SelectInTable && tableTag({HtmlTag::Caption, HtmlTag::Table, HtmlTag::Tbody, HtmlTag::Tfoot,
                                                  HtmlTag::Thead, HtmlTag::Tr, HtmlTag::Td, HtmlTag::Th})) {
            popThrough(topmost(HtmlTag::Select));
            processStart(t);
            return;
        }
        switch (tag) {
        case HtmlTag::Option:
            if (currentIs(HtmlTag::Option)) {
                popCurrent();
            }
            insert(t);
            return;
        case HtmlTag::Optgroup:
        case HtmlTag::Hr:
            if (currentIs(HtmlTag::Option)) {
                popCurrent();
            }
            if (currentIs(HtmlTag::Optgroup)) {
                popCurrent();
            }
            if (tag == HtmlTag::Hr) {
                lineBreakHere();
            } else {
                insert(t);
            }
            return;
        case HtmlTag::Select:
            popThrough(topmost(HtmlTag::Select));
            return;
        case HtmlTag::Input:
        case HtmlTag::Keygen:
        case HtmlTag::Textarea:
            if (closeSelect()) {
                processStart(t);
            }
            return;
        case HtmlTag::Script:
        case HtmlTag::Template:
            startInBody(t);
            return;
        default:
            return; // anything else inside a select is dropped
        }
    }
}

void HtmlTreeReader::startInTable(const Tag &t) {
    const Mode m = mode();
    const HtmlTag tag = t.tag;
    const Tag tbody{HtmlTag::Tbody, nullptr, u"tbody"};
    const Tag tr{HtmlTag::Tr, nullptr, u"tr"};
    if (m == Mode::Row) {
        if (tag == HtmlTag::Td || tag == HtmlTag::Th) {
            clearStackBackTo({HtmlTag::Tr, HtmlTag::Template, HtmlTag::Html});
            insert(t);
            return;
        }
        if (isOneOf(tag, {HtmlTag::Caption, HtmlTag::Col, HtmlTag::Colgroup, HtmlTag::Tbody, HtmlTag::Tfoot,
                          HtmlTag::Thead, HtmlTag::Tr})) {
            if (inScope(HtmlTag::Tr, Scope::Table)) {
                clearStackBackTo({HtmlTag::Tr, HtmlTag::Template, HtmlTag::Html});
                popCurrent();
                processStart(t);
            }
            return;
        }
    } else if (m == Mode::TableBody) {
        const auto bodyContext = {HtmlTag::Tbody, HtmlTag::Tfoot, HtmlTag::Thead, HtmlTag::Template, HtmlTag::Html};
        if (tag == HtmlTag::Tr) {
            clearStackBackTo(bodyContext);
            insert(t);
            return;
        }
        if (tag == HtmlTag::Td || tag == HtmlTag::Th) {
            clearStackBackTo(bodyContext);
            insert(tr);
            processStart(t);
            return;
        }
        if (isOneOf(tag, {HtmlTag::Caption, HtmlTag::Col, HtmlTag::Colgroup, HtmlTag::Tbody, HtmlTag::Tfoot,
                          HtmlTag::Thead})) {
            if (inScope(HtmlTag::Tbody, Scope::Table) || inScope(HtmlTag::Thead, Scope::Table) ||
                inScope(HtmlTag::Tfoot, Scope::Table)) {
                clearStackBackTo(bodyContext);
                popCurrent();
                processStart(t);
            }
            return;
        }
    }
    const auto tableContext = {HtmlTag::Table, HtmlTag::Template, HtmlTag::Html};
    switch (tag) {
    case HtmlTag::Caption:
    case HtmlTag::Colgroup:
    case HtmlTag::Tbody:
    case HtmlTag::Tfoot:
    case HtmlTag::Thead:
        clearStackBackTo(tableContext);
        insert(t);
        return;
    case HtmlTag::Col:
        clearStackBackTo(tableContext);
        insert({HtmlTag::Colgroup, nullptr, u"colgroup"});
        processStart(t);
        return;
    case HtmlTag::Td:
    case HtmlTag::Th:
    case HtmlTag::Tr:
        clearStackBackTo(tableContext);
        insert(tbody);
        processStart(t);
        return;
    case HtmlTag::Table:
        // A table start tag inside a table closes it and opens the next one after it.
        if (inScope(HtmlTag::Table, Scope::Table)) {
            popThrough(topmost(HtmlTag::Table));
            processStart(t);
        }
        return;
    case HtmlTag::Style:
    case HtmlTag::Script:
    case HtmlTag::Template:
        startInBody(t);
        return;
    case HtmlTag::Input:
        return; // a void element without text, fostered or not
    case HtmlTag::Form:
        if (topmost(HtmlTag::Template) < 0 && !m_formPointer) {
            m_formPointer = true; // the form is inserted and closed at once
        }
        return;
    default:
        m_fosterParenting = true;
        startInBody(t);
        m_fosterParenting = false;
    }
}

bool HtmlTreeReader::closeSelect() {
    // The select closes if nothing but its options stand above it ("in select scope").
    int at = m_open.currentIndex();
    while (at > 1 && m_open.at(at).ns == HtmlNamespace::Html &&
           (m_open.at(at).tag == HtmlTag::Option || m_open.at(at).tag == HtmlTag::Optgroup)) {
        at = m_open.below(at);
    }
    if (at > 1 && m_open.at(at).ns == HtmlNamespace::Html && m_open.at(at).tag == HtmlTag::Select) {
        popThrough(at);
        return true;
    }
    return false;
}

void HtmlTreeReader::insertRaw(const Tag &t, HtmlContent content) {
    insert(t);
    // The page's title is its first <title>, wherever it stands.
    if (t.tag == HtmlTag::Title && m_titleState == TitleState::NotYet) {
        m_titleState = TitleState::Inside;
    }
    m_tokenizer.setContent(content, t.name);
    m_rawText = true;
}

void HtmlTreeReader::startInBody(const Tag &t) {
    const HtmlTag tag = t.tag;
    switch (tag) {
    case HtmlTag::Html:
    case HtmlTag::Body:
    case HtmlTag::Head:
    case HtmlTag::Frameset:
    case HtmlTag::Frame:
    case HtmlTag::Base:
    case HtmlTag::Basefont:
    case HtmlTag::Bgsound:
    case HtmlTag::Link:
    case HtmlTag::Meta:
    case HtmlTag::Caption:
    case HtmlTag::Col:
    case HtmlTag::Colgroup:
    case HtmlTag::Tbody:
    case HtmlTag::Td:
    case HtmlTag::Tfoot:
    case HtmlTag::Th:
    case HtmlTag::Thead:
    case HtmlTag::Tr:
    case HtmlTag::Area:
    case HtmlTag::Embed:
    case HtmlTag::Img:
    case HtmlTag::Image:
    case HtmlTag::Keygen:
    case HtmlTag::Wbr:
    case HtmlTag::Input:
    case HtmlTag::Param:
    case HtmlTag::Source:
    case HtmlTag::Track:
        return; // no text of their own, or out of place and dropped
    case HtmlTag::Title:
        insertRaw(t, HtmlContent::RcData);
        return;
    case HtmlTag::Textarea:
        insertRaw(t, HtmlContent::RcData);
        m_skipNewline = true;
        return;
    case HtmlTag::Noscript:
    case HtmlTag::Noframes:
    case HtmlTag::Style:
    case HtmlTag::Iframe:
    case HtmlTag::Noembed:
        insertRaw(t, HtmlContent::RawText);
        return;
    case HtmlTag::Xmp:
        closeParagraph();
        insertRaw(t, HtmlContent::RawText);
        return;
    case HtmlTag::Script:
        insertRaw(t, HtmlContent::ScriptData);
        return;
    case HtmlTag::Plaintext:
        closeParagraph();
        insertRaw(t, HtmlContent::PlainText);
        return;
    case HtmlTag::H1:
    case HtmlTag::H2:
    case HtmlTag::H3:
    case HtmlTag::H4:
    case HtmlTag::H5:
    case HtmlTag::H6:
        closeParagraph();
        if (m_open.current().ns == HtmlNamespace::Html && isHeading(m_open.current().tag)) {
            popCurrent();
        }
        insert(t);
        return;
    case HtmlTag::Pre:
    case HtmlTag::Listing:
        closeParagraph();
        insert(t);
        m_skipNewline = true;
        return;
    case HtmlTag::Form: {
        const bool inTemplate = topmost(HtmlTag::Template) >= 0;
        if (m_formPointer && !inTemplate) {
            return;
        }
        closeParagraph();
        const int at = insert(t);
        if (!inTemplate) {
            m_formPointer = true;
            m_form = at;
        }
        return;
    }
    case HtmlTag::Li:
    case HtmlTag::Dd:
    case HtmlTag::Dt: {
        // An open item of the same kind closes, unless a block of another kind stands above it.
        const bool li = tag == HtmlTag::Li;
        const int item = li ? topmost(HtmlTag::Li) : std::max(topmost(HtmlTag::Dd), topmost(HtmlTag::Dt));
        const int other = li ? std::max(topmost(HtmlTag::Dd), topmost(HtmlTag::Dt)) : topmost(HtmlTag::Li);
        if (item >= 0 && item > std::max(m_open.topmostListSearchEnd(), other)) {
            generateImpliedEndTags(m_open.at(item).tag);
            popThrough(item);
        }
        closeParagraph();
        insert(t);
        return;
    }
    case HtmlTag::Button:
        if (inScope(HtmlTag::Button)) {
            generateImpliedEndTags();
            popThrough(topmost(HtmlTag::Button));
        }
        insert(t);
        return;
    case HtmlTag::A: {
        int marker = -1;
        for (HtmlTag m : {HtmlTag::Td, HtmlTag::Th, HtmlTag::Caption, HtmlTag::Applet, HtmlTag::Object,
                          HtmlTag::Marquee, HtmlTag::Template}) {
            marker = std::max(marker, topmost(m));
        }
        if (topmost(HtmlTag::A) > marker) {
            formattingEnd(HtmlTag::A);
        }
        insert(t);
        return;
    }
    case HtmlTag::Nobr:
        if (inScope(HtmlTag::Nobr)) {
            formattingEnd(HtmlTag::Nobr);
        }
        insert(t);
        return;
    case HtmlTag::Table:
        if (!m_quirks) {
            closeParagraph();
        }
        insert(t);
        return;
    case HtmlTag::Br:
        lineBreakHere();
        return;
    case HtmlTag::Hr:
        closeParagraph();
        lineBreakHere();
        return;
    case HtmlTag::Optgroup:
    case HtmlTag::Option:
        if (currentIs(HtmlTag::Option)) {
            popCurrent();
        }
        insert(t);
        return;
    case HtmlTag::Rb:
    case HtmlTag::Rtc:
    case HtmlTag::Rp:
    case HtmlTag::Rt:
        if (inScope(HtmlTag::Ruby)) {
            generateImpliedEndTags(tag == HtmlTag::Rp || tag == HtmlTag::Rt ? HtmlTag::Rtc : HtmlTag::Other);
        }
        insert(t);
        return;
    case HtmlTag::Math:
    case HtmlTag::Svg:
        insert(t, tag == HtmlTag::Math ? HtmlNamespace::MathMl : HtmlNamespace::Svg);
        if (t.start && t.start->selfClosing) {
            popCurrent();
        }
        return;
    default:
        if (TraitsOf(tag).closesParagraph) {
            closeParagraph();
        }
        insert(t);
    }
}

void HtmlTreeReader::startInForeign(const Tag &t) {
    const HtmlTag tag = t.tag;
    const bool fontBreaksOut =
        tag == HtmlTag::Font && t.start &&
        (t.start->attribute(u"color") || t.start->attribute(u"face") || t.start->attribute(u"size"));
    if (fontBreaksOut ||
        isOneOf(tag,
                {HtmlTag::B,       HtmlTag::Big,  HtmlTag::Blockquote, HtmlTag::Body,  HtmlTag::Br,   HtmlTag::Center,
                 HtmlTag::Code,    HtmlTag::Dd,   HtmlTag::Div,        HtmlTag::Dl,    HtmlTag::Dt,   HtmlTag::Em,
                 HtmlTag::Embed,   HtmlTag::H1,   HtmlTag::H2,         HtmlTag::H3,    HtmlTag::H4,   HtmlTag::H5,
                 HtmlTag::H6,      HtmlTag::Head, HtmlTag::Hr,         HtmlTag::I,     HtmlTag::Img,  HtmlTag::Li,
                 HtmlTag::Listing, HtmlTag::Menu, HtmlTag::Meta,       HtmlTag::Nobr,  HtmlTag::Ol,   HtmlTag::P,
                 HtmlTag::Pre,     HtmlTag::Ruby, HtmlTag::S,          HtmlTag::Small, HtmlTag::Span, HtmlTag::Strong,
                 HtmlTag::Strike,  HtmlTag::Sub,  HtmlTag::Sup,        HtmlTag::Table, HtmlTag::Tt,   HtmlTag::U,
                 HtmlTag::Ul,      HtmlTag::Var})) {
        // An HTML element inside SVG or MathML closes them up to HTML content.
        while (m_open.currentIndex() > 1) {
            const OpenElement &c = m_open.current();
            if (c.ns == HtmlNamespace::Html || c.htmlIntegration || c.textIntegration) {
                break;
            }
            popCurrent();
        }
        processStart(t);
        return;
    }
    insert(t, m_open.current().ns);
    if (t.start && t.start->selfClosing) {
        popCurrent();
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
    processEnd(HtmlTagOf(name), name);
}

void HtmlTreeReader::processEnd(HtmlTag tag, QStringView name) {
    if (m_open.current().ns != HtmlNamespace::Html) {
        endInForeign(tag, name);
        return;
    }
    endByMode(tag, name);
}

void HtmlTreeReader::endByMode(HtmlTag tag, QStringView name) {
    const Mode m = mode();
    auto is = [tag](std::initializer_list<HtmlTag> tags) { return isOneOf(tag, tags); };
    switch (m) {
    case Mode::Body:
        endInBody(tag, name);
        return;
    case Mode::Row:
        if (tag == HtmlTag::Tr || tag == HtmlTag::Table || is({HtmlTag::Tbody, HtmlTag::Tfoot, HtmlTag::Thead})) {
            if (is({HtmlTag::Tbody, HtmlTag::Tfoot, HtmlTag::Thead}) && !inScope(tag, Scope::Table)) {
                return;
            }
            if (!inScope(HtmlTag::Tr, Scope::Table)) {
                return;
            }
            clearStackBackTo({HtmlTag::Tr, HtmlTag::Template, HtmlTag::Html});
            popCurrent();
            if (tag != HtmlTag::Tr) {
                processEnd(tag, name);
            }
            return;
        }
        if (is({HtmlTag::Body, HtmlTag::Caption, HtmlTag::Col, HtmlTag::Colgroup, HtmlTag::Html, HtmlTag::Td,
                HtmlTag::Th})) {
            return;
        }
        break;
    case Mode::TableBody:
        if (is({HtmlTag::Tbody, HtmlTag::Tfoot, HtmlTag::Thead, HtmlTag::Table})) {
            const bool any = tag == HtmlTag::Table
                                 ? inScope(HtmlTag::Tbody, Scope::Table) || inScope(HtmlTag::Thead, Scope::Table) ||
                                       inScope(HtmlTag::Tfoot, Scope::Table)
                                 : inScope(tag, Scope::Table);
            if (!any) {
                return;
            }
            clearStackBackTo({HtmlTag::Tbody, HtmlTag::Tfoot, HtmlTag::Thead, HtmlTag::Template, HtmlTag::Html});
            popCurrent();
            if (tag == HtmlTag::Table) {
                processEnd(tag, name);
            }
            return;
        }
        if (is({HtmlTag::Body, HtmlTag::Caption, HtmlTag::Col, HtmlTag::Colgroup, HtmlTag::Html, HtmlTag::Td,
                HtmlTag::Th, HtmlTag::Tr})) {
            return;
        }
        break;
    case Mode::Table:
        break;
    case Mode::Cell:
        if (tag == HtmlTag::Td || tag == HtmlTag::Th) {
            if (inScope(tag, Scope::Table)) {
                generateImpliedEndTags();
                popThrough(topmost(tag));
            }
            return;
        }
        if (is({HtmlTag::Body, HtmlTag::Caption, HtmlTag::Col, HtmlTag::Colgroup, HtmlTag::Html})) {
            return;
        }
        if (is({HtmlTag::Table, HtmlTag::Tbody, HtmlTag::Tfoot, HtmlTag::Thead, HtmlTag::Tr})) {
            if (inScope(tag, Scope::Table)) {
                closeCell();
                processEnd(tag, name);
            }
            return;
        }
        endInBody(tag, name);
        return;
    case Mode::Caption:
        if (tag == HtmlTag::Caption || tag == HtmlTag::Table) {
            if (inScope(HtmlTag::Caption, Scope::Table)) {
                generateImpliedEndTags();
                popThrough(topmost(HtmlTag::Caption));
                if (tag == HtmlTag::Table) {
                    processEnd(tag, name);
                }
            }
            return;
        }
        if (is({HtmlTag::Body, HtmlTag::Col, HtmlTag::Colgroup, HtmlTag::Html, HtmlTag::Tbody, HtmlTag::Td,
                HtmlTag::Tfoot, HtmlTag::Th, HtmlTag::Thead, HtmlTag::Tr})) {
            return;
        }
        endInBody(tag, name);
        return;
    case Mode::ColumnGroup:
        if (tag == HtmlTag::Colgroup) {
            if (currentIs(HtmlTag::Colgroup)) {
                popCurrent();
            }
            return;
        }
        if (tag == HtmlTag::Col) {
            return;
        }
        if (tag == HtmlTag::Template) {
            endInBody(tag, name);
            return;
        }
        if (currentIs(HtmlTag::Colgroup)) {
            popCurrent();
            processEnd(tag, name);
        }
        return;
    case Mode::Select:
    case Mode::SelectInTable:
        if (m == Mode::SelectInTable && is({HtmlTag::Caption, HtmlTag::Table, HtmlTag::Tbody, HtmlTag::Tfoot,
                                            HtmlTag::Thead, HtmlTag::Tr, HtmlTag::Td, HtmlTag::Th})) {
            if (inScope(tag, Scope::Table)) {
                popThrough(topmost(HtmlTag::Select));
                processEnd(tag, name);
            }
            return;
        }
        if (tag == HtmlTag::Optgroup) {
            if (currentIs(HtmlTag::Option)) {
                const int below = m_open.below(m_open.currentIndex());
                if (below >= 0 && m_open.at(below).ns == HtmlNamespace::Html &&
                    m_open.at(below).tag == HtmlTag::Optgroup) {
                    popCurrent();
                }
            }
            if (currentIs(HtmlTag::Optgroup)) {
                popCurrent();
            }
        } else if (tag == HtmlTag::Option) {
            if (currentIs(HtmlTag::Option)) {
                popCurrent();
            }
        } else if (tag == HtmlTag::Select) {
            closeSelect();
        } else if (tag == HtmlTag::Template) {
            endInBody(tag, name);
        }
        return;
    }
    // In a table, what is not a table's own end tag is read as in the body, fostered.
    if (tag == HtmlTag::Table) {
        if (inScope(HtmlTag::Table, Scope::Table)) {
            popThrough(topmost(HtmlTag::Table));
        }
        return;
    }
    if (is({HtmlTag::Body, HtmlTag::Caption, HtmlTag::Col, HtmlTag::Colgroup, HtmlTag::Html, HtmlTag::Tbody,
            HtmlTag::Td, HtmlTag::Tfoot, HtmlTag::Th, HtmlTag::Thead, HtmlTag::Tr})) {
        return;
    }
    if (tag == HtmlTag::Template) {
        endInBody(tag, name);
        return;
    }
    m_fosterParenting = true;
    endInBody(tag, name);
    m_fosterParenting = false;
}

void HtmlTreeReader::endInBody(HtmlTag tag, QStringView name) {
    switch (tag) {
    case HtmlTag::Template:
        if (topmost(HtmlTag::Template) >= 0) {
            generateImpliedEndTags();
            popThrough(topmost(HtmlTag::Template));
        }
        return;
    case HtmlTag::Body:
    case HtmlTag::Html:
        return; // what follows is body text all the same
    case HtmlTag::Form:
        if (topmost(HtmlTag::Template) < 0) {
            const int node = m_form;
            m_formPointer = false;
            m_form = -1;
            if (node < 0 || topmost(HtmlTag::Form) != node || !inScope(HtmlTag::Form)) {
                return;
            }
            generateImpliedEndTags();
            // The form leaves the stack; what was opened inside it stays open, and the form's box
            // ends with it.
            const int above = node + 1 <= m_open.currentIndex() ? node + 1 : -1;
            if (above >= 0 && rendered(m_open.at(node))) {
                m_open.at(above).breakAfter = true;
            } else if (rendered(m_open.at(node))) {
                m_text.lineBreak(m_open.at(node).anchor);
            }
            m_open.remove(node);
            recomputeAbove(node);
        } else if (inScope(HtmlTag::Form)) {
            generateImpliedEndTags();
            popThrough(topmost(HtmlTag::Form));
        }
        return;
    case HtmlTag::P:
        if (!inScope(HtmlTag::P, Scope::Button)) {
            lineBreakHere(); // an empty paragraph
            return;
        }
        closeParagraph();
        return;
    case HtmlTag::Li:
        if (inScope(HtmlTag::Li, Scope::ListItem)) {
            generateImpliedEndTags(HtmlTag::Li);
            popThrough(topmost(HtmlTag::Li));
        }
        return;
    case HtmlTag::Dd:
    case HtmlTag::Dt:
        if (inScope(tag)) {
            generateImpliedEndTags(tag);
            popThrough(topmost(tag));
        }
        return;
    case HtmlTag::H1:
    case HtmlTag::H2:
    case HtmlTag::H3:
    case HtmlTag::H4:
    case HtmlTag::H5:
    case HtmlTag::H6: {
        bool any = false;
        int top = -1;
        for (HtmlTag h : {HtmlTag::H1, HtmlTag::H2, HtmlTag::H3, HtmlTag::H4, HtmlTag::H5, HtmlTag::H6}) {
            any = any || inScope(h);
            top = std::max(top, topmost(h));
        }
        if (any) {
            generateImpliedEndTags();
            popThrough(top);
        }
        return;
    }
    case HtmlTag::Br:
        lineBreakHere(); // "</br>" is read as "<br>"
        return;
    default:
        break;
    }
    const HtmlElementTraits &traits = TraitsOf(tag);
    if (traits.formatting) {
        formattingEnd(tag);
        return;
    }
    if ((traits.closesParagraph && traits.block) ||
        isOneOf(tag, {HtmlTag::Button, HtmlTag::Applet, HtmlTag::Marquee, HtmlTag::Object})) {
        if (inScope(tag)) {
            generateImpliedEndTags();
            popThrough(topmost(tag));
        }
        return;
    }
    anyOtherEndTag(name);
}

void HtmlTreeReader::anyOtherEndTag(QStringView name) {
    const int id = knownId(name, HtmlNamespace::Html);
    const int at = id < 0 ? -1 : m_open.topmost(id);
    // The element closes unless a special element (a block, a cell ...) was opened inside it.
    if (at < 0 || m_open.topmostSpecial() > at) {
        return;
    }
    generateImpliedEndTags(m_open.at(at).tag);
    popThrough(at);
}

void HtmlTreeReader::formattingEnd(HtmlTag tag) {
    // The adoption agency algorithm, as far as the text depends on it: a formatting element closed
    // inside a block that was opened within it closes, while the block stays open (the standard
    // moves the block out of it and wraps the block's earlier content in a copy of it).
    const int at = topmost(tag);
    if (at < 0 || !inScope(tag)) {
        return;
    }
    if (m_open.topmostSpecial() < at) {
        popThrough(at);
        return;
    }
    m_open.remove(at);
    recomputeAbove(at);
}

void HtmlTreeReader::endInForeign(HtmlTag tag, QStringView name) {
    if (tag == HtmlTag::Br || tag == HtmlTag::P) {
        // Read as HTML, breaking out of the foreign content.
        while (m_open.currentIndex() > 1) {
            const OpenElement &c = m_open.current();
            if (c.ns == HtmlNamespace::Html || c.htmlIntegration || c.textIntegration) {
                break;
            }
            popCurrent();
        }
        endByMode(tag, name);
        return;
    }
    // The topmost foreign element of this name closes, if no HTML element stands above it; else the
    // end tag is read as HTML.
    const int svg = knownId(name, HtmlNamespace::Svg);
    const int math = knownId(name, HtmlNamespace::MathMl);
    const int at = std::max(svg < 0 ? -1 : m_open.topmost(svg), math < 0 ? -1 : m_open.topmost(math));
    if (at >= 0 && at > m_open.topmostHtml()) {
        popThrough(at);
        return;
    }
    endByMode(tag, name);
}

void HtmlTreeReader::finish() {
    flushTableText();
    while (m_open.currentIndex() > 1) {
        popCurrent();
    }
}
