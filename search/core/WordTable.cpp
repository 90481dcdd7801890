#include "WordTable.h"

#include "ByteSearch.h"
#include "SqliteStatement.h"

#include <algorithm>
#include <cstring>

void WordTable::clear() {
    m_loaded = false;
    m_words = std::string();
    m_starts = std::vector<std::uint32_t>();
}

void WordTable::load(sqlite3 *db) {
    if (m_loaded) {
        return;
    }
    clear();
    m_words.push_back('\n');
    SqliteStatement parts(db, "SELECT words FROM fold_vocab ORDER BY part");
    while (parts.step()) {
        m_words += parts.bytes(0);
    }
    if (m_words.back() != '\n') {
        m_words.push_back('\n'); // a damaged last part: its last word still ends
    }
    const char *const begin = m_words.data();
    const char *const last = begin + m_words.size() - 1; // the final line feed starts no word
    for (const char *p = begin; p < last;) {
        const auto *feed = static_cast<const char *>(std::memchr(p, '\n', size_t(last - p)));
        if (!feed) {
            break;
        }
        m_starts.push_back(std::uint32_t(feed + 1 - begin));
        p = feed + 1;
    }
    m_loaded = true;
}

std::string_view WordTable::word(std::uint32_t number) const {
    const size_t begin = m_starts[number];
    return std::string_view(m_words).substr(begin, m_words.find('\n', begin) - begin);
}

std::vector<std::uint32_t> WordTable::find(std::string_view run, Place place, size_t limit) const {
    std::vector<std::uint32_t> numbers;
    if (run.empty() || m_starts.empty()) {
        return numbers;
    }
    std::string needle;
    if (place == Prefix || place == Whole) {
        needle.push_back('\n');
    }
    needle += run;
    if (place == Suffix || place == Whole) {
        needle.push_back('\n');
    }
    const std::string_view all(m_words);
    size_t from = 0;
    while (numbers.size() <= limit) {
        const size_t hit = FindBytes(all, needle, from);
        if (hit == std::string_view::npos) {
            break;
        }
        // The word the hit lies in (a leading line feed belongs to the word after it).
        const size_t inside = needle.front() == '\n' ? hit + 1 : hit;
        const auto next = std::upper_bound(m_starts.begin(), m_starts.end(), std::uint32_t(inside));
        const size_t number = size_t(next - m_starts.begin()) - 1;
        numbers.push_back(std::uint32_t(number));
        // On after the end of that word: its line feed starts the next word's place.
        from = next == m_starts.end() ? all.size() : size_t(*next) - 1;
    }
    return numbers;
}
