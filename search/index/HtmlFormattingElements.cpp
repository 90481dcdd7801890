/*
 * Keeps the list of active formatting elements as a vector, oldest entry first, which markers
 * divide into sections. The searches run backwards and stop at the last marker, so earlier
 * sections stay out of reach until clearToLastMarker removes it. Methods that discard entries
 * report those still open through `dropped`, which is appended to and never cleared here.
 */
#include "search/index/HtmlFormattingElements.h"

void HtmlFormattingElements::pushMarker() {
    FormattingEntry marker;
    marker.marker = true;
    m_entries.push_back(std::move(marker));
}

void HtmlFormattingElements::push(FormattingEntry entry, std::vector<int> &dropped) {
    int equal = 0;
    int earliestEqual = -1;
    int count = 0;
    int i = size() - 1;
    for (; i >= 0 && !m_entries[size_t(i)].marker; --i) {
        const FormattingEntry &e = m_entries[size_t(i)];
        ++count;
        if (e.tag == entry.tag && e.attributes == entry.attributes) {
            ++equal;
            earliestEqual = i;
        }
    }
    const int firstAfterMarker = i + 1;
    auto drop = [&](int at) {
        if (m_entries[size_t(at)].element >= 0) {
            dropped.push_back(m_entries[size_t(at)].element);
        }
        remove(at);
    };
    // One push drops at most one entry for equality: with three equal ones the earliest goes and
    // the new one makes three again. Lowering count keeps a full section of 64 from losing a
    // second entry below.
    if (equal >= 3) {
        drop(earliestEqual);
        --count;
    }
    if (count >= MaxAfterMarker) {
        drop(firstAfterMarker);
    }
    m_entries.push_back(std::move(entry));
}

void HtmlFormattingElements::clearToLastMarker(std::vector<int> &dropped) {
    while (!m_entries.empty()) {
        const bool marker = m_entries.back().marker;
        if (m_entries.back().element >= 0) {
            dropped.push_back(m_entries.back().element);
        }
        m_entries.pop_back();
        if (marker) {
            return;
        }
    }
}

int HtmlFormattingElements::lastAfterMarker(HtmlTag tag) const {
    for (int i = size() - 1; i >= 0 && !m_entries[size_t(i)].marker; --i) {
        if (m_entries[size_t(i)].tag == tag) {
            return i;
        }
    }
    return -1;
}

int HtmlFormattingElements::indexOfElement(int element) const {
    for (int i = size() - 1; i >= 0 && !m_entries[size_t(i)].marker; --i) {
        if (m_entries[size_t(i)].element == element) {
            return i;
        }
    }
    return -1;
}

int HtmlFormattingElements::firstToReopen() const {
    // The entries after the last one that is a marker or still open, which are all closed.
    int i = size();
    while (i > 0 && !m_entries[size_t(i - 1)].marker && m_entries[size_t(i - 1)].element < 0) {
        --i;
    }
    return i;
}
