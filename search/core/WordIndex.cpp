#include "WordIndex.h"

#include <algorithm>

namespace WordIndex {

bool IsOneWord(std::string_view text) {
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) { return IsSeparator(c); });
}

namespace {

// Calls `f` with each word of `text`, in text order.
template <typename F> void ForEachWord(std::string_view text, F &&f) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSeparator(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        const size_t begin = i;
        while (i < text.size() && !IsSeparator(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        if (i > begin) {
            f(text.substr(begin, i - begin));
        }
    }
}

} // namespace

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    ForEachWord(text, [&](std::string_view word) { words.push_back(word); });
    return words;
}

namespace {

// The words of a page seen so far: open addressing over views into the page, kept by each thread from
// one page to the next so that a page costs no allocation but its words'.
class WordSet {
public:
    bool insert(std::string_view word) {
        if ((m_used.size() + 1) * 2 > m_slots.size()) {
            grow();
        }
        const size_t mask = m_slots.size() - 1;
        for (size_t i = std::hash<std::string_view>()(word) & mask;; i = (i + 1) & mask) {
            if (m_slots[i].data() == nullptr) {
                m_slots[i] = word;
                m_used.push_back(i);
                return true;
            }
            if (m_slots[i] == word) {
                return false;
            }
        }
    }
    void clear() {
        for (size_t i : m_used) {
            m_slots[i] = std::string_view();
        }
        m_used.clear();
    }

private:
    void grow() {
        std::vector<std::string_view> old;
        for (size_t i : m_used) {
            old.push_back(m_slots[i]);
        }
        clear();
        m_slots.assign(std::max<size_t>(1024, m_slots.size() * 2), std::string_view());
        for (std::string_view w : old) {
            insert(w);
        }
    }
    std::vector<std::string_view> m_slots; // a null view is an empty slot
    std::vector<size_t> m_used;
};

} // namespace

std::vector<std::string> PageWords(std::string_view text1, std::string_view text2) {
    thread_local WordSet seen;
    std::vector<std::string> words;
    for (std::string_view text : {text1, text2}) {
        ForEachWord(text, [&](std::string_view word) {
            if (seen.insert(word)) {
                words.emplace_back(word);
            }
        });
    }
    seen.clear();
    return words;
}

} // namespace WordIndex
