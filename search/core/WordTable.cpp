/*
 * Joins the vocabulary parts stored in the database into one string with a line feed on both sides
 * of every word, and answers byte-run searches over it. load() must succeed before the lookups are
 * of use: it fills the string and the start offsets that find() and word() share. A word's number
 * is its index in those offsets.
 */
#include "search/core/WordTable.h"

#include "search/core/IndexChecksum.h"
#include "search/core/RecordWalk.h"
#include "search/core/SqliteStatement.h"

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
    // Gives the first word a line feed before it too, so a Prefix or Whole needle can match there.
    m_words.push_back('\n');
    // Every part as the build wrote it, each checked, in order and none missing.
    long long count = 0;
    SqliteStatement parts(db, "SELECT part, words FROM fold_vocab ORDER BY part");
    while (IndexChecksum::Step(parts, "fold_vocab")) {
        const std::optional<std::string_view> words = IndexChecksum::Open(parts.bytes(1), parts.integer(0));
        // Part numbers must run 0, 1, 2 and so on; a gap shows up as a number that differs from
        // the count.
        if (!words || parts.integer(0) != count) {
            clear();
            throw DamagedIndex("fold_vocab", QStringLiteral("part %1").arg(parts.integer(0)));
        }
        m_words += *words;
        ++count;
    }
    if (count != IndexChecksum::MetaNumber(db, "vocab_parts") || m_words.back() != '\n') {
        clear();
        throw DamagedIndex("fold_vocab", QStringLiteral("%1 parts").arg(count));
    }
    const char *const begin = m_words.data();
    const char *const last = begin + m_words.size() - 1; // the final line feed starts no word
    // For "\nab\nc\n" the feeds at 0 and 3 give starts 1 and 4; the feed at 5 lies outside the
    // search.
    for (const char *p = begin; p < last;) {
        const auto *feed = static_cast<const char *>(std::memchr(p, '\n', size_t(last - p)));
        if (!feed) {
            break;
        }
        m_starts.push_back(std::uint32_t(feed + 1 - begin));
        p = feed + 1;
    }
    if (qint64(m_starts.size()) != IndexChecksum::MetaNumber(db, "words")) {
        const size_t words = m_starts.size();
        clear();
        throw DamagedIndex("fold_vocab", QStringLiteral("%1 words").arg(words));
    }
    // Set last, so that after a throw the next call loads afresh.
    m_loaded = true;
}

// `number` must be below the count of words; it is not checked here.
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
    // A leading line feed belongs to the word after it.
    const size_t lead = needle.front() == '\n' ? 1 : 0;
    ForEachRecordHolding(
        m_words, needle, lead, m_starts.begin(), m_starts.end(), [](std::uint32_t start) { return start; },
        [&](std::vector<std::uint32_t>::const_iterator word, size_t) {
            numbers.push_back(std::uint32_t(word - m_starts.begin()));
            // With a limit of 2, the third match is still stored and then ends the walk.
            return numbers.size() <= limit;
        });
    return numbers;
}
