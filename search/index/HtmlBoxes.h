#pragma once

#include <QtGlobal>
#include <cstdint>
#include <vector>

/// What an element says of itself about being drawn; what it shows follows from this and from its
/// ancestors'.
struct BoxOwn {
    bool hard : 1 = false;          // displayed as nothing (display: none, hidden)
    bool contentHidden : 1 = false; // its box is drawn (a frame, a control, a film), but none of its content
    int8_t visibility = -1;         // -1 inherited, 0 hidden, 1 visible
    int8_t textShown = -1;          // -1 inherited, 0 no (inside <select> or <svg>), 1 yes
    bool preformatted : 1 = false;  // its line breaks are the page's own
    bool closedDetails : 1 = false; // a <details> without "open": of its children only the first <summary> is drawn
    bool optionsOnly : 1 = false;   // an <optgroup>: of its children only <option>s are drawn
    bool summary : 1 = false;       // a <summary>
    bool option : 1 = false;        // an <option>: draws the text of all inside it as one line, whatever that says
    bool select : 1 = false;        // a <select>: draws its options, whatever they say
    bool notOptionText : 1 = false; // a <script> or <template>, whose content is no part of an option's text
    /// True when the element says anything at all that changes what its content shows.
    bool saysAnything() const {
        return hard || contentHidden || visibility >= 0 || textShown >= 0 || preformatted || closedDetails ||
               optionsOnly || summary || option || select || notOptionText;
    }
};

/// What a box shows: worked out from its own and its ancestors' words.
struct BoxState {
    bool hard : 1 = false;          // nothing inside is drawn
    bool visible : 1 = true;        // CSS visibility
    bool rootVisibility : 1 = true; // ... which comes from the page's root (<html>, <body>), decided at the end
    bool textShown : 1 = true;
    bool preformatted : 1 = false;
    bool inOption : 1 = false; // inside an <option>, which draws its text as one line, whatever the elements inside say
    bool inSelect : 1 = false; // inside a <select>, which draws its options whatever they say
};

/// The boxes of a page's elements, each with its parent in the document tree, which is not always the
/// element below it in the stack of open elements: content fostered out of a table, an element past
/// the engine's depth limit, the adoption agency moving an element and its content elsewhere. What a
/// box shows is worked out when it is asked for and kept until the tree changes. A box lives while
/// its element is open, a child box or a piece of text (ShownText) needs it, counted by references.
///   HtmlBoxes b; const int root = b.add(-1, {}); const int span = b.add(root, {.visibility = 0});
///   b.state(b.add(span, {})).visible #=> false
class HtmlBoxes {
public:
    /// A new box under `parent` (-1 for the root), referenced once.
    int add(int parent, BoxOwn own); // (a copy: `own` may be a box's own, which the new box may move)
    void retain(int box);
    void release(int box);
    /// Moves a box (and all inside it) under another parent.
    void setParent(int box, int parent);
    /// What the box says of itself, changed (the adoption agency gives a box to a new element).
    void setOwn(int box, const BoxOwn &own);
    /// The box's element has a new box, `self`, while the old one keeps the element's content for
    /// another (the adoption agency): the element's own line breaks, written before, go with `self`.
    void setSelf(int box, int self);
    int parent(int box) const { return m_boxes[size_t(box)].parent; }
    const BoxOwn &own(int box) const { return m_boxes[size_t(box)].own; }

    /// What the box shows.
    BoxState state(int box) const;
    /// Whether text directly inside the box is drawn: 1 yes, 0 no, -1 as the root's visibility decides.
    int textVerdict(int box) const;
    /// Whether the box itself is drawn (its line breaks): 1 yes, 0 no, -1 as the root's visibility decides.
    int boxVerdict(int box) const;

private:
    struct Box {
        int parent = -1;
        int refs = 0;
        int firstSummary = -1; // for a closed <details>: the box of its first <summary> child (-2: one that is gone)
        int self = -1;         // where the element's own line breaks went (setSelf), or -1
        BoxOwn own;
        mutable quint32 epoch = 0; // the tree's epoch that `state` was worked out in; 0 never
        mutable BoxState state;
    };
    BoxState derive(int box, const BoxState &parentState) const;
    /// True when a box shows the same under parent `a` as under parent `b` (-1: none).
    bool sameForChildren(int a, int b) const;
    void noteSummary(int box);

    std::vector<Box> m_boxes;
    std::vector<int> m_free;
    quint32 m_epoch = 1; // moves on whenever a box's parent or words change
    mutable std::vector<int> m_chain;
};
