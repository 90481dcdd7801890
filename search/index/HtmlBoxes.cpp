#include "search/index/HtmlBoxes.h"

int HtmlBoxes::add(int parent, BoxOwn own) {
    int box = 0;
    if (m_free.empty()) {
        box = int(m_boxes.size());
        m_boxes.emplace_back();
    } else {
        box = m_free.back();
        m_free.pop_back();
    }
    Box &b = m_boxes[size_t(box)];
    b = Box();
    b.parent = parent;
    b.refs = 1;
    b.own = own;
    if (parent >= 0) {
        retain(parent);
        noteSummary(box);
    }
    return box;
}

void HtmlBoxes::retain(int box) {
    ++m_boxes[size_t(box)].refs;
}

void HtmlBoxes::release(int box) {
    // A box nothing needs any more goes, and with it its hold on its parent.
    while (box >= 0 && --m_boxes[size_t(box)].refs == 0) {
        const int parent = m_boxes[size_t(box)].parent;
        if (parent >= 0 && m_boxes[size_t(parent)].firstSummary == box) {
            m_boxes[size_t(parent)].firstSummary = -2; // the first summary stays the first
        }
        if (m_boxes[size_t(box)].self >= 0) {
            release(m_boxes[size_t(box)].self);
        }
        m_free.push_back(box);
        box = parent;
    }
}

void HtmlBoxes::setSelf(int box, int self) {
    retain(self);
    m_boxes[size_t(box)].self = self;
}

void HtmlBoxes::noteSummary(int box) {
    Box &b = m_boxes[size_t(box)];
    Box &parent = m_boxes[size_t(b.parent)];
    if (b.own.summary && parent.own.closedDetails && parent.firstSummary == -1) {
        parent.firstSummary = box;
    }
}

void HtmlBoxes::setParent(int box, int parent) {
    Box &b = m_boxes[size_t(box)];
    if (b.parent == parent) {
        return;
    }
    // The states worked out so far stay true when the box shows under its new parent what it showed
    // under the old one: most moves of the adoption agency, on a page that hides nothing, so that a
    // page of them reads in time linear in its tags and not in their depth as well.
    if (!sameForChildren(b.parent, parent)) {
        ++m_epoch;
    }
    if (parent >= 0) {
        retain(parent);
    }
    const int old = b.parent;
    b.parent = parent;
    if (parent >= 0) {
        noteSummary(box);
    }
    release(old);
}

void HtmlBoxes::setOwn(int box, const BoxOwn &own) {
    BoxOwn &old = m_boxes[size_t(box)].own;
    if (old.saysAnything() || own.saysAnything()) {
        ++m_epoch; // (two words that say nothing are the same words)
    }
    old = own;
}

bool HtmlBoxes::sameForChildren(int a, int b) const {
    // What a child shows follows from its parent's state and from these words of the parent's own.
    auto plain = [this](int parent) {
        if (parent < 0) {
            return true;
        }
        const BoxOwn &own = m_boxes[size_t(parent)].own;
        return !own.option && !own.select && !own.closedDetails && !own.optionsOnly && !own.contentHidden;
    };
    if (!plain(a) || !plain(b)) {
        return false;
    }
    const BoxState sa = a < 0 ? BoxState() : state(a);
    const BoxState sb = b < 0 ? BoxState() : state(b);
    return sa.hard == sb.hard && sa.visible == sb.visible && sa.rootVisibility == sb.rootVisibility &&
           sa.textShown == sb.textShown && sa.preformatted == sb.preformatted && sa.inOption == sb.inOption &&
           sa.inSelect == sb.inSelect;
}

BoxState HtmlBoxes::derive(int box, const BoxState &p) const {
    const Box &b = m_boxes[size_t(box)];
    const BoxOwn &own = b.own;
    BoxState s = p;
    if (p.inOption) {
        // An option draws the text of everything inside it but scripts, whatever the elements say.
        s.hard = p.hard || own.notOptionText;
        return s;
    }
    if (p.inSelect) {
        // A select draws the text of its options, whatever they and their groups say of themselves.
        s.hard = p.hard || own.notOptionText;
        if (own.textShown >= 0) {
            s.textShown = own.textShown == 1;
        }
        return s;
    }
    bool filtered = false;
    if (b.parent >= 0) {
        const Box &parent = m_boxes[size_t(b.parent)];
        filtered = (parent.own.closedDetails && parent.firstSummary != box) ||
                   (parent.own.optionsOnly && !own.option) || parent.own.contentHidden;
    }
    s.hard = p.hard || own.hard || filtered;
    if (own.visibility >= 0) {
        s.visible = own.visibility == 1;
        s.rootVisibility = false;
    }
    if (own.textShown >= 0) {
        s.textShown = own.textShown == 1;
    }
    s.preformatted = p.preformatted || own.preformatted;
    return s;
}

BoxState HtmlBoxes::state(int box) const {
    // Up to the nearest box whose state is known in this epoch (or the root), then down again.
    m_chain.clear();
    int at = box;
    while (at >= 0 && m_boxes[size_t(at)].epoch != m_epoch) {
        m_chain.push_back(at);
        at = m_boxes[size_t(at)].parent;
    }
    BoxState s = at >= 0 ? m_boxes[size_t(at)].state : BoxState();
    for (auto it = m_chain.rbegin(); it != m_chain.rend(); ++it) {
        const int parent = m_boxes[size_t(*it)].parent;
        if (parent >= 0 && m_boxes[size_t(parent)].own.option && !s.inOption) {
            s.inOption = true; // what is inside an option
            s.preformatted = false;
        }
        if (parent >= 0 && m_boxes[size_t(parent)].own.select) {
            s.inSelect = true;
        }
        s = derive(*it, s);
        const Box &b = m_boxes[size_t(*it)];
        b.state = s;
        b.epoch = m_epoch;
    }
    return s;
}

int HtmlBoxes::textVerdict(int box) const {
    const BoxState s = state(box);
    const BoxOwn &own = m_boxes[size_t(box)].own;
    if (s.hard || !s.textShown || (!s.inOption && own.contentHidden) ||
        (!s.inOption && !own.option && (own.closedDetails || own.optionsOnly))) {
        return 0;
    }
    return s.rootVisibility ? -1 : int(s.visible);
}

int HtmlBoxes::boxVerdict(int box) const {
    while (m_boxes[size_t(box)].self >= 0) {
        box = m_boxes[size_t(box)].self;
    }
    const BoxState s = state(box);
    if (s.hard || s.inOption) {
        return 0; // (an option's text is one line)
    }
    return s.rootVisibility ? -1 : int(s.visible);
}
