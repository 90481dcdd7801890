#pragma once

#include "search/index/HtmlElements.h"

#include <QtGlobal>
#include <cstdint>
#include <vector>

/// The namespaces an element can be in.
enum class HtmlNamespace : uint8_t { Html, Svg, MathMl };

/// One element of the stack of open elements: its name id, and what its content inherits.
struct OpenElement {
    int name = 0;                 // HtmlTag for HTML names; the reader's own ids past HtmlTag::Count
    HtmlTag tag = HtmlTag::Other; // what the name is, in any namespace
    HtmlNamespace ns = HtmlNamespace::Html;
    bool alive = true;         // false once taken out of the middle of the stack
    bool hard = false;         // displayed as nothing: nothing inside it is shown
    bool visible = true;       // CSS visibility, which a descendant may turn on again
    bool textShown = true;     // text directly inside is drawn (not in <select> or <svg>)
    bool preformatted = false; // line breaks are the page's own
    bool block = false;
    bool htmlIntegration = false; // an HTML integration point (<foreignObject>, <desc> ...)
    bool textIntegration = false; // a MathML text integration point (<mi>, <mtext> ...)
    // What the element itself says, from which the states above follow given its parent's.
    bool ownHard = false;
    int8_t ownVisibility = -1; // -1 inherited, 0 hidden, 1 visible
    int8_t ownTextShown = -1;  // -1 inherited, 0 no, 1 yes
    bool ownPreformatted = false;
    bool closedDetails = false; // a <details> without "open": only its first <summary> is shown
    bool summaryTaken = false;  // ... which has been read
    bool breakAfter = false;    // a block taken out of the stack below it ends where this element ends
    int anchor = 0;             // where its text goes (ShownText)
    int marker = -1;            // for a table: where content fostered out of it goes
};

/// The HTML standard's stack of open elements, with every question the tree construction asks of it
/// ("is a p in button scope?", "the topmost table") answered without walking the stack, so that a
/// page of a million nested elements reads in linear time. Elements are identified by their index,
/// which stays the same while they are open (an element taken out of the middle is marked dead and
/// dropped when the elements above it are popped).
///   OpenElements s; s.push({.name = int(HtmlTag::P)}, ...); s.inScope(int(HtmlTag::P), Scope::Button) #=> true
class OpenElements {
public:
    /// The scopes of the standard: each stops the search at its own set of elements.
    enum class Scope { Default, ListItem, Button, Table };
    /// Which scopes an element ends, and whether it is special; set by the reader on push.
    struct Roles {
        bool special = false;
        bool endsListSearch = false; // special, but not address, div, p, li, dd or dt
        bool endsDefault = false;    // also ends the list-item and button scopes
        bool endsListItem = false;
        bool endsButton = false;
        bool endsTable = false;
    };

    /// Pushes an element and returns its index.
    int push(const OpenElement &element, const Roles &roles);
    /// Pops the current node.
    void pop();
    /// Takes the element at `index` out of the stack, leaving the elements above it open.
    void remove(int index);

    bool empty() const { return currentIndex() < 0; }
    /// A number that changes whenever the stack does, for remembering what was worked out from it.
    quint64 version() const { return m_version; }
    /// The index of the current node (the topmost live element), or -1.
    int currentIndex() const;
    const OpenElement &at(int index) const { return m_stack[size_t(index)]; }
    OpenElement &at(int index) { return m_stack[size_t(index)]; }
    const OpenElement &current() const { return at(currentIndex()); }
    /// The index of the live element just below `index`, or -1.
    int below(int index) const;

    /// The topmost open element with this name id, or -1.
    int topmost(int name) const;
    /// The topmost special element, or -1 (the html element at the bottom is one).
    int topmostSpecial() const;
    /// The topmost element that ends the search for an open <li>, <dd> or <dt> when a new one starts.
    int topmostListSearchEnd() const;
    /// The topmost element in the HTML namespace, or -1.
    int topmostHtml() const;
    /// True when an element with this name is in the given scope.
    bool inScope(int name, Scope scope) const;

private:
    std::vector<int> &byName(int name);
    int boundary(Scope scope) const;
    static void dropIndex(std::vector<int> &indices, int index);

    quint64 m_version = 0;
    std::vector<OpenElement> m_stack;
    std::vector<Roles> m_roles;
    std::vector<std::vector<int>> m_byName;
    std::vector<int> m_special;
    std::vector<int> m_specialOther;
    std::vector<int> m_html;
    std::vector<int> m_boundary[4];
};
