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

void AppendNumber(std::string &out, std::uint64_t value) {
    char bytes[10];
    size_t n = 0;
    while (value >= 0x80) {
        bytes[n++] = char(0x80 | (value & 0x7F));
        value >>= 7;
    }
    bytes[n++] = char(value);
    out.append(bytes, n);
}

bool ReadLongNumber(std::string_view &bytes, std::uint64_t &value) {
    value = 0;
    for (size_t i = 0; i < bytes.size() && i < 10; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        value |= std::uint64_t(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) {
            bytes.remove_prefix(i + 1);
            return true;
        }
    }
    return false;
}

namespace {

// The words of a page seen so far, as views into the page; one set a thread is kept from one page to
// the next, so that a page costs no allocation but its words'.
using WordSet = DistinctKeys<std::string_view, std::hash<std::string_view>>;

void appendRun(std::string &out, std::string_view run) {
    AppendNumber(out, run.size());
    out.append(run);
}

} // namespace

std::vector<PageWord> PageWords(std::string_view text1, std::string_view text2) {
    thread_local WordSet seen;
    thread_local std::vector<std::uint32_t> lastOrdinal;
    std::vector<PageWord> words;
    std::uint32_t ordinal = 0;
    for (std::string_view text : {text1, text2}) {
        // The run before each word, then the word; the run after a word is the run before the next.
        size_t i = 0;
        size_t runStart = 0;
        std::string_view pendingWord;
        std::uint32_t pendingNumber = 0;
        std::string_view pendingBefore;
        auto flush = [&](std::string_view after) {
            if (pendingWord.empty()) {
                return;
            }
            std::string &places = words[pendingNumber].places;
            const std::uint32_t gap = ordinal - 1 - lastOrdinal[pendingNumber];
            lastOrdinal[pendingNumber] = ordinal - 1;
            const bool blankBefore = pendingBefore == kBlank;
            const bool blankAfter = after == kBlank;
            AppendNumber(places, (std::uint64_t(gap) << 2) | (blankBefore ? 2 : 0) | (blankAfter ? 1 : 0));
            if (!blankBefore) {
                appendRun(places, pendingBefore);
            }
            if (!blankAfter) {
                appendRun(places, after);
            }
            pendingWord = {};
        };
        while (i < text.size()) {
            while (i < text.size() && IsSeparator(static_cast<unsigned char>(text[i]))) {
                ++i;
            }
            const std::string_view run = text.substr(runStart, i - runStart);
            flush(run);
            if (i == text.size()) {
                break;
            }
            const size_t begin = i;
            while (i < text.size() && !IsSeparator(static_cast<unsigned char>(text[i]))) {
                ++i;
            }
            const std::string_view word = text.substr(begin, i - begin);
            const auto [number, fresh] = seen.insert(word);
            if (fresh) {
                words.push_back({std::string(word), {}});
                lastOrdinal.push_back(0);
            }
            // The first place of a word counts from 0, each later one from the one before.
            if (fresh) {
                lastOrdinal[number] = 0;
            }
            pendingWord = word;
            pendingNumber = number;
            pendingBefore = run;
            ++ordinal;
            runStart = i;
        }
        flush(text.substr(runStart));
        ++ordinal; // the ordinal left free between the texts
    }
    seen.clear();
    lastOrdinal.clear();
    return words;
}

} // namespace WordIndex
