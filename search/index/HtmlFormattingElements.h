#pragma once

#include "search/index/HtmlBoxes.h"
#include "search/index/HtmlElements.h"

#include <QString>
#include <vector>

/// One entry of the list of active formatting elements: a marker, or a formatting element with what
/// its copies need (the adoption agency and the reopening of formatting elements make copies).
struct FormattingEntry {
    bool marker = false;
    HtmlTag tag = HtmlTag::Other;
    int element = -1; // its open element (OpenElements), or -1 once that is closed
    BoxOwn own;       // what it and its copies say of themselves
    HtmlDisplay display = HtmlDisplay::Inline;
    bool flexContainer = false;
    bool inlineBlock = false;
    bool saysAnything = false;
    QString attributes; // its attributes in a form that is equal for equal sets (Noah's Ark)
};

/// The HTML standard's list of active formatting elements. After the last marker it keeps at most
/// three entries of equal elements (the standard's Noah's Ark clause) and at most MaxAfterMarker in
/// all, the earliest dropped: the standard sets no such limit, and a page of many different unclosed
/// formatting elements then makes the engine reopen every one of them in every paragraph, a DOM of
/// quadratic size that no page a person reads has; the limit keeps every step of the list constant.
///   l.push({.tag = HtmlTag::B}, dropped) four times #=> three entries, the first one dropped
class HtmlFormattingElements {
public:
    static constexpr int MaxAfterMarker = 64;

    int size() const { return int(m_entries.size()); }
    FormattingEntry &at(int i) { return m_entries[size_t(i)]; }
    const FormattingEntry &at(int i) const { return m_entries[size_t(i)]; }

    void pushMarker();
    /// Appends an entry; the open elements of the entries it pushes out are added to `dropped`.
    void push(FormattingEntry entry, std::vector<int> &dropped);
    /// Removes the entries after the last marker and the marker; their open elements go to `dropped`.
    void clearToLastMarker(std::vector<int> &dropped);
    void remove(int i) { m_entries.erase(m_entries.begin() + i); }
    void insert(int i, FormattingEntry entry) { m_entries.insert(m_entries.begin() + i, std::move(entry)); }

    /// The last entry after the last marker for an element of this tag, or -1.
    int lastAfterMarker(HtmlTag tag) const;
    /// The entry of an open element, or -1 (only entries after the last marker can have one).
    int indexOfElement(int element) const;
    /// The first entry that "reconstruct the active formatting elements" reopens, or size() for none.
    int firstToReopen() const;

private:
    std::vector<FormattingEntry> m_entries;
};
