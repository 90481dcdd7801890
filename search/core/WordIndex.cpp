#include "search/core/WordIndex.h"

#include "search/core/DistinctKeys.h"

#include <algorithm>
#include <functional>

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

// The words of a page seen so far, as views into the page; one set a thread is kept from one page to
// the next, so that a page costs no allocation but its words'.
using WordSet = DistinctKeys<std::string_view, std::hash<std::string_view>>;

} // namespace

std::vector<std::string> PageWords(std::string_view text1, std::string_view text2) {
    thread_local WordSet seen;
    std::vector<std::string> words;
    for (std::string_view text : {text1, text2}) {
        ForEachWord(text, [&](std::string_view word) {
            if (seen.insert(word).second) {
                words.emplace_back(word);
            }
        });
    }
    seen.clear();
    return words;
}

} // namespace WordIndex
