// HtmlTreeReader: the list of active formatting elements, the adoption agency that closes a misnested
// formatting element, and the reopening of formatting elements a block closed.
#include "search/index/HtmlTreeReader.h"
#include "search/index/HtmlTreeReaderRules.h"

#include <algorithm>

using namespace HtmlTreeRules;

namespace {

// The engine's bounds of the adoption agency's loops, which are the standard's.
constexpr int kOuterLoop = 8;
constexpr int kInnerLoop = 3;

// A tag's attributes in one text that is the same for two tags of the same attributes, in any order.
QString attributesOf(const HtmlStartTag *start) {
    if (!start || start->count() == 0) {
        return QString();
    }
    std::vector<qsizetype> order(size_t(start->count()));
    for (qsizetype k = 0; k < start->count(); ++k) {
        order[size_t(k)] = k;
    }
    std::sort(order.begin(), order.end(),
              [start](qsizetype a, qsizetype b) { return start->nameAt(a) < start->nameAt(b); });
    QString out;
    for (qsizetype k : order) {
        out += start->nameAt(k);
        out += QChar(0);
        out += start->valueAt(k);
        out += QChar(0);
    }
    return out;
}

} // namespace

void HtmlTreeReader::unlist(int element) {
    OpenElement &e = m_open.at(element);
    if (e.listed) {
        e.listed = false;
        --m_openListed;
    }
}

void HtmlTreeReader::takeDropped() {
    for (int element : m_dropped) {
        if (m_open.isOpen(element)) {
            unlist(element);
        }
    }
    m_dropped.clear();
}

void HtmlTreeReader::clearFormattingToMarker() {
    m_formatting.clearToLastMarker(m_dropped);
    takeDropped();
}

void HtmlTreeReader::startFormatting(const Tag &t) {
    if (t.tag == HtmlTag::A) {
        // An <a> inside an <a> first closes the outer one.
        const int entry = m_formatting.lastAfterMarker(HtmlTag::A);
        if (entry >= 0) {
            const int outer = m_formatting.at(entry).element;
            adoptionAgency(HtmlTag::A);
            if (!m_adoptionCopied && m_open.isOpen(outer)) {
                const int stillListed = m_formatting.indexOfElement(outer);
                if (stillListed >= 0) {
                    m_formatting.remove(stillListed);
                    unlist(outer);
                }
                removeElement(outer);
            }
        }
    }
    reconstructFormatting();
    if (t.tag == HtmlTag::Nobr && inScope(HtmlTag::Nobr)) {
        adoptionAgency(HtmlTag::Nobr);
        reconstructFormatting();
    }
    OpenElement e;
    e.tag = t.tag;
    e.name = int(t.tag);
    FormattingEntry entry;
    entry.tag = t.tag;
    Layout layout;
    entry.own = ownOf(t, HtmlNamespace::Html, layout);
    e.display = entry.display = layout.display;
    e.flexContainer = entry.flexContainer = layout.flexContainer;
    e.inlineBlock = entry.inlineBlock = layout.inlineBlock;
    entry.saysAnything = entry.own.saysAnything();
    entry.attributes = attributesOf(t.start);
    entry.element = insertElement(e, entry.own);
    const int id = entry.element;
    m_formatting.push(std::move(entry), m_dropped);
    OpenElement &opened = m_open.at(id);
    opened.listed = true;
    ++m_openListed;
    if (m_formatting.at(m_formatting.size() - 1).saysAnything && !opened.volatileState) {
        opened.volatileState = true; // its own words may yet come to stand elsewhere (the adoption agency)
        ++m_volatile;
    }
    takeDropped();
}

void HtmlTreeReader::reconstructFormatting() {
    // The formatting elements a block or a cell closed before their end tags open again, copies of
    // them, in the same order; at most HtmlFormattingElements::MaxAfterMarker of them.
    for (int i = m_formatting.firstToReopen(); i < m_formatting.size(); ++i) {
        const FormattingEntry &entry = m_formatting.at(i);
        OpenElement e;
        e.tag = entry.tag;
        e.name = int(entry.tag);
        e.display = entry.display;
        e.flexContainer = entry.flexContainer;
        e.inlineBlock = entry.inlineBlock;
        const bool saysAnything = entry.saysAnything;
        const int id = insertElement(e, entry.own);
        m_formatting.at(i).element = id;
        OpenElement &opened = m_open.at(id);
        opened.listed = true;
        ++m_openListed;
        if (saysAnything && !opened.volatileState) {
            opened.volatileState = true;
            ++m_volatile;
        }
    }
}

bool HtmlTreeReader::adoptionAgency(HtmlTag subject) {
    // The standard's adoption agency algorithm, in the document tree as far as the text depends on
    // it: the boxes of the elements it moves change their parents (HtmlBoxes), so that what their
    // content shows is what the engine's tree shows. False: read the end tag as "any other end tag".
    m_adoptionCopied = false;
    const int current = m_open.currentId();
    if (currentIs(subject) && !m_open.at(current).listed) {
        popCurrent();
        return true;
    }
    for (int outer = 0; outer < kOuterLoop; ++outer) {
        const int feEntry = m_formatting.lastAfterMarker(subject);
        if (feEntry < 0) {
            return false;
        }
        const int fe = m_formatting.at(feEntry).element;
        if (fe < 0) {
            m_formatting.remove(feEntry);
            return true;
        }
        if (!m_open.inScopeElement(fe, OpenElements::Scope::Default)) {
            return true;
        }
        const int fb = m_open.lowestSpecialAbove(fe);
        if (fb < 0) {
            popThrough(fe);
            m_formatting.remove(feEntry);
            return true;
        }
        const int common = m_open.below(fe);
        int bookmark = feEntry;
        // The furthest block gets a box of its own; its old box, with its content, passes to the copy
        // of the formatting element made below (steps 15 to 17).
        const int blockBox = m_boxes.add(-1, m_boxes.own(m_open.at(fb).box));
        int lastBox = blockBox;
        bool lastIsBlock = true;
        int nodeBelow = m_open.below(fb);
        for (int inner = 1;; ++inner) {
            const int node = nodeBelow;
            if (node == fe) {
                break;
            }
            nodeBelow = m_open.below(node);
            int nodeEntry = m_open.at(node).listed ? m_formatting.indexOfElement(node) : -1;
            if (inner > kInnerLoop && nodeEntry >= 0) {
                m_formatting.remove(nodeEntry);
                if (nodeEntry < bookmark) {
                    --bookmark;
                }
                unlist(node);
                nodeEntry = -1;
            }
            if (nodeEntry < 0) {
                removeElement(node);
                continue;
            }
            // The element stands for a copy of itself from now on: a new, empty box, which the last
            // node goes into; the old box stays where it was with what it held.
            OpenElement &n = m_open.at(node);
            const int copyBox = m_boxes.add(-1, m_formatting.at(nodeEntry).own);
            m_boxes.release(n.box);
            n.box = copyBox;
            if (lastIsBlock) {
                bookmark = nodeEntry + 1;
                lastIsBlock = false;
            }
            m_boxes.setParent(lastBox, copyBox);
            lastBox = copyBox;
        }
        // The last node goes into the common ancestor, or before the table if that is a table's part.
        const OpenElement &ancestor = m_open.at(common);
        const int target =
            ancestor.ns == HtmlNamespace::Html && IsTableSection(ancestor.tag) ? fosterPlace().box : ancestor.box;
        m_boxes.setParent(lastBox, target);
        // A copy of the formatting element takes what the furthest block holds, and goes into it.
        FormattingEntry copy = m_formatting.at(feEntry);
        OpenElement &block = m_open.at(fb);
        const int content = block.box;
        m_boxes.setOwn(content, copy.own);
        m_boxes.setParent(content, blockBox);
        m_boxes.setSelf(content, blockBox);
        block.box = blockBox;
        OpenElement &f = m_open.at(fe);
        m_boxes.release(f.box);
        f.box = content;
        f.anchor = block.anchor;
        m_formatting.remove(feEntry);
        if (bookmark > feEntry) {
            --bookmark;
        }
        copy.element = fe;
        m_formatting.insert(bookmark, std::move(copy));
        m_open.moveAbove(fe, fb);
        m_adoptionCopied = true;
    }
    return true;
}
