#include "WordIndex.h"

#include <algorithm>

namespace WordIndex {

bool IsOneWord(std::string_view text) {
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) { return IsSeparator(c); });
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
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
            words.push_back(text.substr(begin, i - begin));
        }
    }
    return words;
}

std::vector<std::string> PageWords(std::string_view text1, std::string_view text2) {
    std::vector<std::string_view> all = Words(text1);
    const std::vector<std::string_view> more = Words(text2);
    all.insert(all.end(), more.begin(), more.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return {all.begin(), all.end()};
}

} // namespace WordIndex
