#pragma once

#include "search/index/HtmlElements.h"

#include <QtGlobal>
#include <cstdint>
#include <vector>

/// The namespaces an element can be in.
enum class HtmlNamespace : uint8_t { Html, Svg, MathMl };

/// One element of the stack of open elements: what the tree construction asks of it, and where its
/// text goes.
struct OpenElement {
    int name = 0;                 // HtmlTag for HTML names; the reader's own ids past HtmlTag::Count
    HtmlTag tag = HtmlTag::Other; // what the name is, in any namespace
    HtmlNamespace ns = HtmlNamespace::Html;
    HtmlDisplay display = HtmlDisplay::Inline;
    bool htmlIntegration : 1 = false; // an HTML integration point (<foreignObject>, <desc> ...)
    bool textIntegration : 1 = false; // a MathML text integration point (<mi>, <mtext> ...)
    bool flexContainer : 1 = false;   // a flex or grid container: its children are blocks
    bool inlineBlock : 1 = false;     // an inline box drawn as a block of its own: no blank just inside its edges
    bool listed : 1 = false;          // in the list of active formatting elements
    bool volatileState : 1 = false;   // its box may still be moved so that what it shows changes (HtmlTreeReader)
    bool breakAfter : 1 = false;      // a block taken out of the stack below it ends where this element ends
    bool pendingCell : 1 = false;     // a cell inside it ended: a later cell would follow after a tab
    bool pendingRow : 1 = false;      // a row inside it ended: a later row would follow on a line of its own
    int box = -1;                     // its box (HtmlBoxes): what it shows
    int anchor = 0;                   // where its text goes (ShownText)
    int marker = -1;                  // for a table: where content fostered out of it goes
};

/// The HTML standard's stack of open elements, with every question the tree construction asks of it
/// ("is a p in button scope?", "the topmost table") answered without walking the stack, so that a
/// page of a million nested elements reads in linear time. Elements are known by an id that stays
/// theirs while they are open (and is given to another element once they are closed). The stack is a
/// linked list ordered by a position, so that the adoption agency can take an element out of the
/// middle or move one up above another in constant time; the elements of each name, and those of
/// the HTML namespace, are chains in the same order.
///   OpenElements s; const int p = s.push({.name = int(HtmlTag::P)}, {.special = true});
///   s.inScope(int(HtmlTag::P), OpenElements::Scope::Button) #=> true
class OpenElements {
public:
    /// The scopes of the standard: each stops the search at its own set of elements.
    enum class Scope { Default, ListItem, Button, Table };
    /// Which scopes an element ends, and whether it is special; set by the reader on push.
    struct Roles {
        bool special : 1 = false;
        bool endsListSearch : 1 = false; // special, but not address, div, p, li, dd or dt
        bool endsDefault : 1 = false;    // also ends the list-item and button scopes
        bool endsListItem : 1 = false;
        bool endsButton : 1 = false;
        bool endsTable : 1 = false;
    };

    /// Pushes an element and returns its id.
    int push(const OpenElement &element, const Roles &roles);
    /// Pops the current node.
    void pop();
    /// Takes the element `id` out of the stack, leaving the elements above it open.
    void remove(int id);
    /// Moves the element `id`, of no special role, to just above `target`: the adoption agency's
    /// "remove formatting element from the stack, and insert the new element immediately below the
    /// furthest block". Takes time in the number of elements of its name passed on the way.
    void moveAbove(int id, int target);

    bool empty() const { return m_top < 0; }
    /// How many elements are open.
    int depth() const { return m_depth; }
    /// A number that changes whenever the stack does, for remembering what was worked out from it.
    quint64 version() const { return m_version; }
    /// The id of the current node (the topmost element), or -1.
    int currentId() const { return m_top; }
    const OpenElement &at(int id) const { return m_slots[size_t(id)].element; }
    OpenElement &at(int id) { return m_slots[size_t(id)].element; }
    const OpenElement &current() const { return at(m_top); }
    OpenElement &current() { return at(m_top); }
    /// The element just below `id`, or -1.
    int below(int id) const { return m_slots[size_t(id)].below; }
    /// The element just above `id`, or -1.
    int above(int id) const { return m_slots[size_t(id)].above; }
    /// True when element `a` stands higher in the stack than element `b`; -1 stands for "none" and
    /// is lower than every element.
    bool higher(int a, int b) const;
    /// The higher of two elements (or -1).
    int higherOf(int a, int b) const { return higher(a, b) ? a : b; }
    /// True when the element `id` is open.
    bool isOpen(int id) const { return id >= 0 && size_t(id) < m_slots.size() && m_slots[size_t(id)].open; }

    /// The topmost open element with this name id, or -1.
    int topmost(int name) const;
    /// The topmost special element, or -1 (the html element at the bottom is one).
    int topmostSpecial() const { return last(m_special); }
    /// The lowest special element above `id`, or -1: the adoption agency's furthest block.
    int lowestSpecialAbove(int id) const;
    /// The topmost element that ends the search for an open <li>, <dd> or <dt> when a new one starts.
    int topmostListSearchEnd() const { return last(m_specialOther); }
    /// The topmost element in the HTML namespace, or -1.
    int topmostHtml() const { return m_htmlTop; }
    /// True when an element with this name is in the given scope.
    bool inScope(int name, Scope scope) const;
    /// True when the open element `id` is in the given scope.
    bool inScopeElement(int id, Scope scope) const { return isOpen(id) && !higher(boundary(scope), id); }

private:
    struct Position {
        quint32 label = 0; // the order of pushes (a page of at most 64 MB holds fewer than 2^32 tags)
        quint32 sub = 0;   // 0 for a pushed element; for one moved up above another, nearer to it the later it came
    };
    struct Slot {
        OpenElement element;
        Roles roles;
        Position position;
        bool open = false;
        int below = -1;
        int above = -1;
        int sameNameBelow = -1;
        int sameNameAbove = -1;
        int htmlBelow = -1;
        int htmlAbove = -1;
    };
    static bool before(const Position &a, const Position &b) {
        return a.label < b.label || (a.label == b.label && a.sub < b.sub);
    }
    static int last(const std::vector<int> &v) { return v.empty() ? -1 : v.back(); }
    int &topOfName(int name);
    void unlink(int id);
    void linkChains(int id, int nameAbove, int nameBelow, int htmlAbove, int htmlBelow);
    void dropFromLists(int id);
    int boundary(Scope scope) const { return last(m_boundary[int(scope)]); }

    quint64 m_version = 0;
    quint32 m_labels = 0;
    quint32 m_subs = 0;
    std::vector<Slot> m_slots;
    std::vector<int> m_free;
    int m_top = -1;
    int m_depth = 0;
    int m_htmlTop = -1;
    std::vector<int> m_topOfName; // by name id: the topmost open element of that name
    // Elements of each role, lowest first: only special elements are in them, and those are only
    // ever pushed on top, so each stays in stack order.
    std::vector<int> m_special;
    std::vector<int> m_specialOther;
    std::vector<int> m_boundary[4];
};
