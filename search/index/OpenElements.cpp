/*
 * Keeps the stack of open elements so that the topmost element of a name, its scope and its order
 * against another are found without walking the stack. An element lives in a slot whose index is
 * its id; links through the slots form the stack, a chain for each name and one for HTML elements.
 * Lists in stack order hold the special elements and those that end a scope. push and remove keep
 * links, chains and lists in step, while moveAbove changes only position, links and chains.
 */
#include "search/index/OpenElements.h"

#include <algorithm>

namespace {

// Takes `id` out of a list of ids in stack order; it is near the end, as the element is usually close
// to the top, so the search runs from the end.
void eraseFromEnd(std::vector<int> &ids, int id) {
    const auto it = std::find(ids.rbegin(), ids.rend(), id);
    if (it != ids.rend()) {
        // A reverse iterator's base lies one past its element, hence the step. In 3, 7, 9 with id
        // 7, base() would give the 9, and next(it).base() gives the 7.
        ids.erase(std::next(it).base());
    }
}

} // namespace

// Grows the table on demand, with -1 for names that have no open element. A later call with a new
// name may move the table, so the reference should not be kept.
int &OpenElements::topOfName(int name) {
    if (size_t(name) >= m_topOfName.size()) {
        m_topOfName.resize(size_t(name) + 1, -1);
    }
    return m_topOfName[size_t(name)];
}

// -1 means no element and lies below everything, so callers can pass a failed lookup straight in.
// An element is not higher than itself.
bool OpenElements::higher(int a, int b) const {
    if (a < 0) {
        return false;
    }
    if (b < 0) {
        return true;
    }
    return before(m_slots[size_t(b)].position, m_slots[size_t(a)].position);
}

int OpenElements::push(const OpenElement &element, const Roles &roles) {
    ++m_version;
    int id = 0;
    if (m_free.empty()) {
        id = int(m_slots.size());
        m_slots.emplace_back();
    } else {
        // Ids are reused, the last freed first, so an id kept after its element was removed may
        // come to name another one.
        id = m_free.back();
        m_free.pop_back();
    }
    Slot &s = m_slots[size_t(id)];
    s.element = element;
    s.roles = roles;
    // Labels only grow, so a pushed element stands above all others without any renumbering.
    s.position = {++m_labels, 0};
    s.open = true;
    s.below = m_top;
    s.above = -1;
    if (m_top >= 0) {
        m_slots[size_t(m_top)].above = id;
    }
    m_top = id;
    ++m_depth;
    linkChains(id, -1, topOfName(element.name), -1, m_htmlTop);
    if (roles.special) {
        m_special.push_back(id);
    }
    if (roles.endsListSearch) {
        m_specialOther.push_back(id);
    }
    // The default scope's boundaries end the list item and button scopes as well, so such an
    // element enters all three lists; table scope has its own. dropFromLists must repeat these
    // conditions exactly.
    if (roles.endsDefault || roles.endsListItem) {
        m_boundary[int(Scope::ListItem)].push_back(id);
    }
    if (roles.endsDefault || roles.endsButton) {
        m_boundary[int(Scope::Button)].push_back(id);
    }
    if (roles.endsDefault) {
        m_boundary[int(Scope::Default)].push_back(id);
    }
    if (roles.endsTable) {
        m_boundary[int(Scope::Table)].push_back(id);
    }
    return id;
}

void OpenElements::linkChains(int id, int nameAbove, int nameBelow, int htmlAbove, int htmlBelow) {
    // Into the chains of its name and of its namespace, starting from where it was (for a push: the
    // top) and past the members that now stand below it: for a move up, the few elements the
    // adoption agency has just walked.
    Slot &s = m_slots[size_t(id)];
    auto link = [this, id, &s](int lower, int upper, int Slot::*below, int Slot::*above, int &top) {
        while (upper >= 0 && before(m_slots[size_t(upper)].position, s.position)) {
            lower = upper;
            upper = m_slots[size_t(upper)].*above;
        }
        s.*below = lower;
        s.*above = upper;
        if (lower >= 0) {
            m_slots[size_t(lower)].*above = id;
        }
        if (upper >= 0) {
            m_slots[size_t(upper)].*below = id;
        } else {
            top = id;
        }
    };
    link(nameBelow, nameAbove, &Slot::sameNameBelow, &Slot::sameNameAbove, topOfName(s.element.name));
    s.htmlBelow = s.htmlAbove = -1;
    if (s.element.ns == HtmlNamespace::Html) {
        link(htmlBelow, htmlAbove, &Slot::htmlBelow, &Slot::htmlAbove, m_htmlTop);
    }
}

// Only the neighbours and tops change. The element's own links stay as they were, and its slot is
// not freed here.
void OpenElements::unlink(int id) {
    Slot &s = m_slots[size_t(id)];
    if (s.below >= 0) {
        m_slots[size_t(s.below)].above = s.above;
    }
    if (s.above >= 0) {
        m_slots[size_t(s.above)].below = s.below;
    } else {
        m_top = s.below;
    }
    if (s.sameNameBelow >= 0) {
        m_slots[size_t(s.sameNameBelow)].sameNameAbove = s.sameNameAbove;
    }
    if (s.sameNameAbove >= 0) {
        m_slots[size_t(s.sameNameAbove)].sameNameBelow = s.sameNameBelow;
    } else {
        topOfName(s.element.name) = s.sameNameBelow;
    }
    if (s.element.ns == HtmlNamespace::Html) {
        if (s.htmlBelow >= 0) {
            m_slots[size_t(s.htmlBelow)].htmlAbove = s.htmlAbove;
        }
        if (s.htmlAbove >= 0) {
            m_slots[size_t(s.htmlAbove)].htmlBelow = s.htmlBelow;
        } else {
            m_htmlTop = s.htmlBelow;
        }
    }
}

void OpenElements::dropFromLists(int id) {
    const Roles &roles = m_slots[size_t(id)].roles;
    auto drop = [id](std::vector<int> &v) {
        if (!v.empty() && v.back() == id) {
            v.pop_back();
        } else {
            eraseFromEnd(v, id);
        }
    };
    if (roles.special) {
        drop(m_special);
    }
    if (roles.endsListSearch) {
        drop(m_specialOther);
    }
    if (roles.endsDefault || roles.endsListItem) {
        drop(m_boundary[int(Scope::ListItem)]);
    }
    if (roles.endsDefault || roles.endsButton) {
        drop(m_boundary[int(Scope::Button)]);
    }
    if (roles.endsDefault) {
        drop(m_boundary[int(Scope::Default)]);
    }
    if (roles.endsTable) {
        drop(m_boundary[int(Scope::Table)]);
    }
}

void OpenElements::pop() {
    if (m_top >= 0) {
        remove(m_top);
    }
}

void OpenElements::remove(int id) {
    if (!isOpen(id)) {
        return;
    }
    ++m_version;
    unlink(id);
    dropFromLists(id);
    Slot &s = m_slots[size_t(id)];
    // The slot stays in place, so other ids remain valid.
    s.open = false;
    s.below = s.above = -1;
    --m_depth;
    m_free.push_back(id);
}

void OpenElements::moveAbove(int id, int target) {
    if (!isOpen(id) || !isOpen(target) || id == target) {
        return;
    }
    ++m_version;
    // Out of the stack and its chains ...
    const Slot old = m_slots[size_t(id)];
    unlink(id);
    Slot &s = m_slots[size_t(id)];
    // ... and in again just above the target: at the target's label, below whatever was moved above
    // the target before (which came earlier and so stands further from it).
    s.position = {m_slots[size_t(target)].position.label, ~quint32(0) - ++m_subs};
    Slot &t = m_slots[size_t(target)];
    s.below = target;
    // Read after unlink, so if the element already stood right above the target, this is its
    // former upper neighbour and not the element itself.
    s.above = t.above;
    if (t.above >= 0) {
        m_slots[size_t(t.above)].below = id;
    } else {
        m_top = id;
    }
    t.above = id;
    linkChains(id, old.sameNameAbove, old.sameNameBelow, old.htmlAbove, old.htmlBelow);
}

// Unlike topOfName, this never grows the table; a name beyond its end gives -1.
int OpenElements::topmost(int name) const {
    return size_t(name) < m_topOfName.size() ? m_topOfName[size_t(name)] : -1;
}

int OpenElements::lowestSpecialAbove(int id) const {
    const Position &p = m_slots[size_t(id)].position;
    // The binary search relies on m_special being in stack order. The comparison is strict, so a
    // special element does not find itself.
    const auto it = std::upper_bound(m_special.begin(), m_special.end(), p, [this](const Position &pos, int e) {
        return before(pos, m_slots[size_t(e)].position);
    });
    return it == m_special.end() ? -1 : *it;
}

bool OpenElements::inScope(int name, Scope scope) const {
    const int id = topmost(name);
    // A boundary counts only if strictly above the element, so a table is in table scope although
    // it ends that scope itself. In table, td, table, a td is out of scope.
    return id >= 0 && !higher(boundary(scope), id);
}
