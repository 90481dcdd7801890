// HtmlTreeReader: start and end tags once the body has begun, by insertion mode.
#include "search/index/HtmlTreeReader.h"
#include "search/index/HtmlTreeReaderRules.h"

using namespace HtmlTreeRules;
using Scope = OpenElements::Scope;

// Start tags enter here and come back here: a branch that closes or opens an element the tag
// implies calls processStart again, so mode() is asked afresh with the changed stack. Such a
// branch must change the stack first, or the same tag would take the same branch forever.
void HtmlTreeReader::processStart(const Tag &t) {
    if (foreignRulesFor(true, t.tag, t.start)) {
        startInForeign(t);
        return;
    }
    const Mode m = mode();
    const HtmlTag tag = t.tag;
    auto tableTag = [&](std::initializer_list<HtmlTag> tags) { return IsOneOf(tag, tags); };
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
        // None of these tags can stand inside a cell, so the cell closes and the tag is read again
        // by the table's rules. A td met while a td is open thus becomes its sibling, not its
        // child. With no cell in table scope there is nothing to close and the tag is dropped.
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
                // The caption's formatting goes back to the marker pushed when it was inserted,
                // before the tag is read again; otherwise a b left open in the caption could be
                // reopened in the rows.
                generateImpliedEndTags();
                popThrough(topmost(HtmlTag::Caption));
                clearFormattingToMarker();
                processStart(t);
            }
            return;
        }
        startInBody(t);
        return;
    case Mode::ColumnGroup:
        // A col holds no text, so it opens nothing and the colgroup stays current for the next
        // col.
        if (tag == HtmlTag::Col || tag == HtmlTag::Html) {
            return;
        }
        if (tag == HtmlTag::Template) {
            startInBody(t);
            return;
        }
        // Any other tag ends the column group and is read again as the table's. If something else
        // is current, such as a template, the tag is dropped.
        if (currentIs(HtmlTag::Colgroup)) {
            popCurrent();
            processStart(t);
        }
        return;
    case Mode::Select:
    case Mode::SelectInTable:
        // Only a select inside a table gives way to these tags; in a plain select they reach the
        // default branch and are dropped. A td here first closes the select, then, read again, the
        // cell around it.
        if (m == Mode::SelectInTable && tableTag({HtmlTag::Caption, HtmlTag::Table, HtmlTag::Tbody, HtmlTag::Tfoot,
                                                  HtmlTag::Thead, HtmlTag::Tr, HtmlTag::Td, HtmlTag::Th})) {
            popThrough(topmost(HtmlTag::Select));
            processStart(t);
            return;
        }
        switch (tag) {
        case HtmlTag::Html:
            mergeRoot(m_htmlWords, t.start);
            return;
        case HtmlTag::Option:
            if (currentIs(HtmlTag::Option)) {
                popCurrent();
            }
            insert(t);
            return;
        case HtmlTag::Optgroup:
            // (An <hr> in a select is dropped as anything else: the viewer's engine predates the rule
            // that draws it.)
            if (currentIs(HtmlTag::Option)) {
                popCurrent();
            }
            // Tested after the option is gone, because the group it stood in is current only then.
            // With optgroup and option open, a new optgroup closes both and becomes their sibling.
            if (currentIs(HtmlTag::Optgroup)) {
                popCurrent();
            }
            insert(t);
            return;
        case HtmlTag::Select:
            // A select start tag inside a select acts as its end tag and opens no new one.
            popThrough(topmost(HtmlTag::Select));
            return;
        case HtmlTag::Input:
        case HtmlTag::Keygen:
        case HtmlTag::Textarea:
            // The control is read again only if a select was really closed; otherwise the mode
            // would be unchanged and the call would never end.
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

// Serves three modes in layers: a row and a row group first take the tags that concern them, what
// they leave falls to the table's own switch, and what that leaves is read by the body's rules
// with foster parenting on.
void HtmlTreeReader::startInTable(const Tag &t) {
    const Mode m = mode();
    const HtmlTag tag = t.tag;
    // Elements the markup leaves out have no start tag behind them, so their start is null. Code
    // that reads attributes through it has to test it first.
    const Tag tbody{HtmlTag::Tbody, nullptr, u"tbody"};
    const Tag tr{HtmlTag::Tr, nullptr, u"tr"};
    if (m == Mode::Row) {
        if (tag == HtmlTag::Td || tag == HtmlTag::Th) {
            // Pops what stands above the row so that the cell becomes its child. Template and Html
            // are listed as floors: the popping stops there even if no row lies above them.
            clearStackBackTo({HtmlTag::Tr, HtmlTag::Template, HtmlTag::Html});
            insert(t);
            // The marker keeps formatting opened outside the cell from being reopened inside it.
            // Closing the cell clears the list back to this marker, so each push here needs that
            // matching clear.
            m_formatting.pushMarker();
            return;
        }
        if (IsOneOf(tag, {HtmlTag::Caption, HtmlTag::Col, HtmlTag::Colgroup, HtmlTag::Tbody, HtmlTag::Tfoot,
                          HtmlTag::Thead, HtmlTag::Tr})) {
            // The row closes and the tag is read again by the row group's rules, where a tr opens
            // the next row and a tbody goes on to close the group too.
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
        if (IsOneOf(tag, {HtmlTag::Caption, HtmlTag::Col, HtmlTag::Colgroup, HtmlTag::Tbody, HtmlTag::Tfoot,
                          HtmlTag::Thead})) {
            // Whichever of the three groups is open will do, since the new tag ends it whatever
            // its kind: a tfoot closes an open tbody.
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
        clearStackBackTo(tableContext);
        insert(t);
        m_formatting.pushMarker();
        return;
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
        // Supplies the missing row group and reads the tag again. For a td straight inside a
        // table, this round inserts tbody, the next one, in the row group's rules, inserts tr, and
        // the third inserts the td itself.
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
    case HtmlTag::Input: {
        // An input without a type is not hidden, so it leaves the switch and is fostered like
        // other content. The comparison ignores case, so HIDDEN counts as well.
        const std::optional<QStringView> type = t.start ? t.start->attribute(u"type") : std::nullopt;
        if (type && type->compare(QLatin1String("hidden"), Qt::CaseInsensitive) == 0) {
            return; // inserted into the table and closed at once: no text, nothing fostered
        }
        break;
    }
    case HtmlTag::Form:
        // Only the flag is set, and m_form is left alone, because no element stays open. Further
        // form tags outside a template are dropped until a form end tag clears the flag.
        if (topmost(HtmlTag::Template) < 0 && !m_formPointer) {
            m_formPointer = true; // the form is inserted and closed at once
        }
        return;
    default:
        break;
    }
    // Content that may not stand directly in a table is placed before it, as the standard's foster
    // parenting has it. The flag covers this one tag; left on, it would also affect the rows and
    // cells that follow.
    m_fosterParenting = true;
    startInBody(t);
    m_fosterParenting = false;
}

// These rules also serve cells, captions, templates and fostered tags. Three steps recur:
// closeParagraph before a block, since a p cannot hold one; reconstructFormatting before inline
// content, to reopen formatting elements that were cut off; and clearing m_framesetOk once the
// page has content that a later frameset must not replace.
void HtmlTreeReader::startInBody(const Tag &t) {
    const HtmlTag tag = t.tag;
    switch (tag) {
    case HtmlTag::Html:
        // A second html tag opens no element; its start tag is only merged into the words kept for
        // the root. Inside a template it is ignored, as it does not concern the page's root.
        if (topmost(HtmlTag::Template) < 0) {
            mergeRoot(m_htmlWords, t.start);
        }
        return;
    case HtmlTag::Body:
        if (topmost(HtmlTag::Template) < 0) {
            m_framesetOk = false;
            mergeRoot(m_bodyWords, t.start);
        }
        return;
    case HtmlTag::Frameset:
        takeOverWithFrameset();
        return;
    case HtmlTag::Head:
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
    case HtmlTag::Param:
    case HtmlTag::Source:
    case HtmlTag::Track:
        return; // no text of their own, or out of place and dropped
    case HtmlTag::Embed:
    case HtmlTag::Wbr:
        // Nothing is inserted, yet the formatting elements are reopened as for any inline content,
        // so the stack is in the state the following tags expect.
        reconstructFormatting();
        m_framesetOk = false;
        return;
    case HtmlTag::Area:
    case HtmlTag::Img:
    case HtmlTag::Image:
    case HtmlTag::Keygen:
        // No text, but a style may make its box a block.
        reconstructFormatting();
        voidElement(t);
        m_framesetOk = false;
        return;
    case HtmlTag::Input: {
        reconstructFormatting();
        const std::optional<QStringView> type = t.start ? t.start->attribute(u"type") : std::nullopt;
        // A hidden input makes no box and leaves m_framesetOk as it was; a missing type counts as
        // visible.
        if (!type || type->compare(QLatin1String("hidden"), Qt::CaseInsensitive) != 0) {
            voidElement(t);
            m_framesetOk = false;
        }
        return;
    }
    case HtmlTag::Title:
        insertRaw(t, HtmlContent::RcData);
        return;
    case HtmlTag::Textarea:
        insertRaw(t, HtmlContent::RcData);
        // A newline right after the start tag is not part of the content, by the standard; pre and
        // listing set the same flag.
        m_skipNewline = true;
        m_framesetOk = false;
        return;
    case HtmlTag::Noframes:
    case HtmlTag::Style:
    case HtmlTag::Noembed:
        insertRaw(t, HtmlContent::RawText);
        return;
    case HtmlTag::Iframe:
        m_framesetOk = false;
        insertRaw(t, HtmlContent::RawText);
        return;
    case HtmlTag::Xmp:
        // Xmp is a block, unlike the other raw text elements here, so an open paragraph has to end
        // before its text begins.
        closeParagraph();
        reconstructFormatting();
        m_framesetOk = false;
        insertRaw(t, HtmlContent::RawText);
        return;
    case HtmlTag::Script:
        insertRaw(t, HtmlContent::ScriptData);
        return;
    case HtmlTag::Plaintext:
        // Everything after it is text, read by the body's rules.
        closeParagraph();
        insert(t);
        m_tokenizer.setContent(HtmlContent::PlainText, t.name);
        return;
    case HtmlTag::Template:
        insert(t);
        // Separates the template's formatting from that outside it; the template's end tag clears
        // back to this marker.
        m_formatting.pushMarker();
        m_framesetOk = false;
        return;
    case HtmlTag::H1:
    case HtmlTag::H2:
    case HtmlTag::H3:
    case HtmlTag::H4:
    case HtmlTag::H5:
    case HtmlTag::H6:
        closeParagraph();
        // Only a heading that is current closes. An h2 right after an h1's text ends the h1, but
        // with a span still open inside the h1, the h2 nests in it.
        if (m_open.current().ns == HtmlNamespace::Html && IsHeading(m_open.current().tag)) {
            popCurrent();
        }
        insert(t);
        return;
    case HtmlTag::Pre:
    case HtmlTag::Listing:
        closeParagraph();
        insert(t);
        m_skipNewline = true;
        m_framesetOk = false;
        return;
    case HtmlTag::Form: {
        const bool inTemplate = topmost(HtmlTag::Template) >= 0;
        // Forms do not nest: while one is pending, a second start tag is dropped before it can
        // even close a paragraph. Templates neither heed nor set the pending form.
        if (m_formPointer && !inTemplate) {
            return;
        }
        closeParagraph();
        const int at = insert(t);
        if (!inTemplate) {
            m_formPointer = true;
            // The id is kept because the end tag closes this very element, wherever it then stands
            // in the stack, and not just the topmost form.
            m_form = at;
        }
        return;
    }
    case HtmlTag::Li:
    case HtmlTag::Dd:
    case HtmlTag::Dt: {
        // An open item of the same kind closes, unless a block of another kind stands above it.
        m_framesetOk = false;
        const bool li = tag == HtmlTag::Li;
        // Dd and dt end each other, so the nearer of the two is the candidate, while li looks only
        // for li. Each kind counts as a barrier for the other.
        const int item = li ? topmost(HtmlTag::Li) : m_open.higherOf(topmost(HtmlTag::Dd), topmost(HtmlTag::Dt));
        const int other = li ? m_open.higherOf(topmost(HtmlTag::Dd), topmost(HtmlTag::Dt)) : topmost(HtmlTag::Li);
        // The item must stand above both barriers. In ul, li, a new li finds the ul below the old
        // item and closes it; in ul, li, ul, the inner ul is above the item, so the outer li stays
        // open. With no item open, higher gets -1 and answers false.
        if (m_open.higher(item, m_open.higherOf(m_open.topmostListSearchEnd(), other))) {
            // The item's own tag is exempt, so that popThrough still finds it. It is taken from
            // the stack because a dt may be closing a dd.
            generateImpliedEndTags(m_open.at(item).tag);
            popThrough(item);
        }
        closeParagraph();
        insert(t);
        return;
    }
    case HtmlTag::Button:
        // Buttons do not nest, so an open one in scope ends, with all that is still open inside
        // it, before the new one begins.
        if (inScope(HtmlTag::Button)) {
            generateImpliedEndTags();
            popThrough(topmost(HtmlTag::Button));
        }
        reconstructFormatting();
        insert(t);
        m_framesetOk = false;
        return;
    case HtmlTag::Applet:
    case HtmlTag::Marquee:
    case HtmlTag::Object:
        reconstructFormatting();
        insert(t);
        m_formatting.pushMarker();
        m_framesetOk = false;
        return;
    case HtmlTag::Table:
        // In quirks mode a table may stay inside an open paragraph; otherwise the paragraph ends
        // before it.
        if (!m_quirks) {
            closeParagraph();
        }
        insert(t);
        m_framesetOk = false;
        return;
    case HtmlTag::Br:
        reconstructFormatting();
        voidElement(t, true);
        m_framesetOk = false;
        return;
    case HtmlTag::Hr:
        closeParagraph();
        voidElement(t);
        m_framesetOk = false;
        return;
    case HtmlTag::Select:
        reconstructFormatting();
        insert(t);
        m_framesetOk = false;
        return;
    case HtmlTag::Optgroup:
    case HtmlTag::Option:
        if (currentIs(HtmlTag::Option)) {
            popCurrent();
        }
        reconstructFormatting();
        insert(t);
        return;
    case HtmlTag::Rb:
    case HtmlTag::Rtc:
    case HtmlTag::Rp:
    case HtmlTag::Rt:
        if (inScope(HtmlTag::Ruby)) {
            // Rp and rt may stand inside an rtc, so it is exempt and stays open. Rb and rtc name
            // no such exception and end an open rtc as well.
            generateImpliedEndTags(tag == HtmlTag::Rp || tag == HtmlTag::Rt ? HtmlTag::Rtc : HtmlTag::Other);
        }
        insert(t);
        return;
    case HtmlTag::Math:
    case HtmlTag::Svg:
        reconstructFormatting();
        insert(t, tag == HtmlTag::Math ? HtmlNamespace::MathMl : HtmlNamespace::Svg);
        // The slash of a self-closing tag counts in foreign content, so such an svg closes at
        // once. On an ordinary HTML element it has no effect.
        if (t.start && t.start->selfClosing) {
            popCurrent();
        }
        return;
    default:
        // Formatting elements go their own way because they are also recorded in the formatting
        // list, from which they can be reopened later.
        if (TraitsOf(tag).formatting) {
            startFormatting(t);
            return;
        }
        // A block does not reopen formatting itself; that waits for the first inline content
        // inside it. Tags without a case of their own, unknown ones included, are sorted by their
        // traits here.
        if (TraitsOf(tag).closesParagraph) {
            closeParagraph();
        } else {
            reconstructFormatting();
        }
        insert(t);
    }
}

void HtmlTreeReader::startInForeign(const Tag &t) {
    const HtmlTag tag = t.tag;
    // A font tag leaves foreign content only if it carries one of these three attributes. Without
    // them it is an ordinary element of the SVG or MathML around it.
    const bool fontBreaksOut =
        tag == HtmlTag::Font && t.start && (t.start->has(u"color") || t.start->has(u"face") || t.start->has(u"size"));
    if (fontBreaksOut ||
        IsOneOf(tag,
                {HtmlTag::B,       HtmlTag::Big,  HtmlTag::Blockquote, HtmlTag::Body,  HtmlTag::Br,   HtmlTag::Center,
                 HtmlTag::Code,    HtmlTag::Dd,   HtmlTag::Div,        HtmlTag::Dl,    HtmlTag::Dt,   HtmlTag::Em,
                 HtmlTag::Embed,   HtmlTag::H1,   HtmlTag::H2,         HtmlTag::H3,    HtmlTag::H4,   HtmlTag::H5,
                 HtmlTag::H6,      HtmlTag::Head, HtmlTag::Hr,         HtmlTag::I,     HtmlTag::Img,  HtmlTag::Li,
                 HtmlTag::Listing, HtmlTag::Menu, HtmlTag::Meta,       HtmlTag::Nobr,  HtmlTag::Ol,   HtmlTag::P,
                 HtmlTag::Pre,     HtmlTag::Ruby, HtmlTag::S,          HtmlTag::Small, HtmlTag::Span, HtmlTag::Strong,
                 HtmlTag::Strike,  HtmlTag::Sub,  HtmlTag::Sup,        HtmlTag::Table, HtmlTag::Tt,   HtmlTag::U,
                 HtmlTag::Ul,      HtmlTag::Var})) {
        // An HTML element inside SVG or MathML closes them up to HTML content.
        while (aboveBody()) {
            // Popping stops at an HTML element or an integration point, where HTML content is
            // allowed. A div inside svg, g closes both and, read again, becomes a sibling of the
            // svg.
            const OpenElement &c = m_open.current();
            if (c.ns == HtmlNamespace::Html || c.htmlIntegration || c.textIntegration) {
                break;
            }
            popCurrent();
        }
        processStart(t);
        return;
    }
    // The element takes the namespace of the one around it, so a title inside an svg is an SVG
    // element and its content is not read as the HTML title's would be.
    insert(t, m_open.current().ns);
    if (t.start && t.start->selfClosing) {
        popCurrent();
    }
}

// The namespace of the current element alone decides here, while start tags ask foreignRulesFor.
void HtmlTreeReader::processEnd(HtmlTag tag, QStringView name) {
    if (m_open.current().ns != HtmlNamespace::Html) {
        endInForeign(tag, name);
        return;
    }
    endByMode(tag, name);
}

// Kept apart from processEnd so that endInForeign can hand a tag to the HTML rules directly.
// Through processEnd the tag would come straight back to endInForeign as long as a foreign element
// is current.
void HtmlTreeReader::endByMode(HtmlTag tag, QStringView name) {
    const Mode m = mode();
    auto is = [tag](std::initializer_list<HtmlTag> tags) { return IsOneOf(tag, tags); };
    switch (m) {
    case Mode::Body:
        endInBody(tag, name);
        return;
    case Mode::Row:
        if (tag == HtmlTag::Tr || tag == HtmlTag::Table || is({HtmlTag::Tbody, HtmlTag::Tfoot, HtmlTag::Thead})) {
            // Both checks come before anything is popped: an end tag for a group that is not open
            // must leave the row as it is.
            if (is({HtmlTag::Tbody, HtmlTag::Tfoot, HtmlTag::Thead}) && !inScope(tag, Scope::Table)) {
                return;
            }
            if (!inScope(HtmlTag::Tr, Scope::Table)) {
                return;
            }
            // Closes the row, then passes the wider end tags on. A table end tag read in a row
            // pops the tr here, the tbody in the next round and the table in the last.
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
            // A table end tag closes whichever row group is open, but a group's end tag must
            // match: a tfoot end tag inside a tbody is dropped.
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
            // The end tag has to name the open cell's kind, so a th end tag inside a td changes
            // nothing.
            if (inScope(tag, Scope::Table)) {
                generateImpliedEndTags();
                popThrough(topmost(tag));
                clearFormattingToMarker();
            }
            return;
        }
        if (is({HtmlTag::Body, HtmlTag::Caption, HtmlTag::Col, HtmlTag::Colgroup, HtmlTag::Html})) {
            return;
        }
        if (is({HtmlTag::Table, HtmlTag::Tbody, HtmlTag::Tfoot, HtmlTag::Thead, HtmlTag::Tr})) {
            // The cell closes only if the element named is open around it. A stray thead end tag
            // in a tbody's cell is dropped and the cell goes on.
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
                clearFormattingToMarker();
                // A table end tag ends the caption first and is then read again to close the
                // table.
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
        // Other end tags end the column group and are read again by the table's rules, just as
        // start tags do.
        if (currentIs(HtmlTag::Colgroup)) {
            popCurrent();
            processEnd(tag, name);
        }
        return;
    case Mode::Select:
    case Mode::SelectInTable:
        if (m == Mode::SelectInTable && is({HtmlTag::Caption, HtmlTag::Table, HtmlTag::Tbody, HtmlTag::Tfoot,
                                            HtmlTag::Thead, HtmlTag::Tr, HtmlTag::Td, HtmlTag::Th})) {
            // Start tags of this kind close the select without a check; an end tag does so only if
            // its element is open, since otherwise it has nothing to end.
            if (inScope(tag, Scope::Table)) {
                popThrough(topmost(HtmlTag::Select));
                processEnd(tag, name);
            }
            return;
        }
        if (tag == HtmlTag::Optgroup) {
            if (currentIs(HtmlTag::Option)) {
                // An option left open is closed on behalf of its group only if the group stands
                // right below it. With optgroup, option open, both go; with a lone option in the
                // select, neither test holds and it stays open.
                const int below = m_open.below(m_open.currentId());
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
        // Table, row group and row modes meet here with what they did not settle above. Popping
        // through the table also closes all that is still open inside it.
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
    // The flag is on for this one end tag, because handling it may itself insert elements, such as
    // the empty paragraph for a stray p end tag.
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
            clearFormattingToMarker();
        }
        return;
    case HtmlTag::Body:
    case HtmlTag::Html:
        return; // what follows is body text all the same
    case HtmlTag::Form:
        if (topmost(HtmlTag::Template) < 0) {
            // The pending form is forgotten before the scope check, so even an end tag that closes
            // nothing lets the next form start tag through.
            const int node = m_form;
            m_formPointer = false;
            m_form = -1;
            if (node < 0 || !m_open.inScopeElement(node, Scope::Default)) {
                return;
            }
            generateImpliedEndTags();
            if (node == m_open.currentId()) {
                popCurrent();
                return;
            }
            // The form leaves the stack; what was opened inside it stays open, and the form's box
            // ends with it.
            const int above = m_open.above(node);
            if (m_boxes.boxVerdict(m_open.at(node).box) != 0) {
                m_open.at(above).breakAfter = true;
            }
            removeElement(node);
        } else if (inScope(HtmlTag::Form)) {
            // Inside a template no form is remembered, so the topmost one in scope is closed by
            // name.
            generateImpliedEndTags();
            popThrough(topmost(HtmlTag::Form));
        }
        return;
    case HtmlTag::P:
        // Button scope keeps an end tag inside a button from closing a paragraph that was opened
        // outside it.
        if (!inScope(HtmlTag::P, Scope::Button)) {
            voidElement({HtmlTag::P, nullptr, u"p"}); // an empty paragraph
            return;
        }
        closeParagraph();
        return;
    case HtmlTag::Li:
        // A list between the end tag and the item ends this scope, so in li, ul an li end tag does
        // not close the outer item.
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
        // Any heading's end tag closes the topmost open heading, whatever its level: an h3 end tag
        // ends an open h1. The loop gathers both whether one is in scope and which stands highest.
        bool any = false;
        int top = -1;
        for (HtmlTag h : {HtmlTag::H1, HtmlTag::H2, HtmlTag::H3, HtmlTag::H4, HtmlTag::H5, HtmlTag::H6}) {
            any = any || inScope(h);
            top = m_open.higherOf(top, topmost(h));
        }
        if (any) {
            generateImpliedEndTags();
            popThrough(top);
        }
        return;
    }
    case HtmlTag::Br:
        // "</br>" is read as "<br>"
        reconstructFormatting();
        voidElement({HtmlTag::Br, nullptr, u"br"}, true);
        m_framesetOk = false;
        return;
    case HtmlTag::Applet:
    case HtmlTag::Marquee:
    case HtmlTag::Object:
        if (inScope(tag)) {
            generateImpliedEndTags();
            popThrough(topmost(tag));
            // Drops the formatting entries down to the marker pushed when this element was
            // inserted.
            clearFormattingToMarker();
        }
        return;
    default:
        break;
    }
    const HtmlElementTraits &traits = TraitsOf(tag);
    if (traits.formatting) {
        // The adoption agency untangles overlapping formatting, such as b, i closed in the order
        // b, i. When it declines the tag, the plain rule for end tags applies.
        if (!adoptionAgency(tag)) {
            anyOtherEndTag(name);
        }
        return;
    }
    // Blocks and buttons close by scope, together with anything left open inside: a div end tag in
    // div, span ends both. Inline elements go to anyOtherEndTag, where a block in between stops
    // them.
    if ((traits.closesParagraph && traits.display == HtmlDisplay::Block) || tag == HtmlTag::Button) {
        if (inScope(tag)) {
            generateImpliedEndTags();
            popThrough(topmost(tag));
        }
        return;
    }
    anyOtherEndTag(name);
}

// For inline and unknown names. In span, div, a span end tag is dropped because the div stands
// above the span; in span, em it closes both. The body and html elements are never closed this
// way.
void HtmlTreeReader::anyOtherEndTag(QStringView name) {
    const int id = knownId(name, HtmlNamespace::Html);
    const int at = id < 0 ? -1 : m_open.topmost(id);
    // The element closes unless a special element (a block, a cell ...) was opened inside it.
    if (at < 0 || m_open.higher(m_open.topmostSpecial(), at) || at == m_body || at == m_html) {
        return;
    }
    // The element's own tag is exempt, so popThrough still finds it open.
    generateImpliedEndTags(m_open.at(at).tag);
    popThrough(at);
}

void HtmlTreeReader::endInForeign(HtmlTag tag, QStringView name) {
    if (tag == HtmlTag::Br || tag == HtmlTag::P) {
        // Read as HTML, breaking out of the foreign content.
        while (aboveBody()) {
            // Stops at the same places as the loop in startInForeign, so the tag meets HTML
            // content when the mode's rules read it.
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
    // Ids belong to a name within a namespace, so both foreign namespaces are looked up and the
    // nearer match counts. A name not known in one of them has no id and cannot be open there.
    const int math = knownId(name, HtmlNamespace::MathMl);
    const int at = m_open.higherOf(svg < 0 ? -1 : m_open.topmost(svg), math < 0 ? -1 : m_open.topmost(math));
    // In svg, g, path, a g end tag pops the path and the g. In svg, foreignObject, div, math, an
    // svg end tag finds the div above the svg, so it is left to the HTML rules.
    if (at >= 0 && m_open.higher(at, m_open.topmostHtml())) {
        popThrough(at);
        return;
    }
    endByMode(tag, name);
}
