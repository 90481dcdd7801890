#include "search/core/CandidateIndex.h"

#include "search/core/IndexChecksum.h"
#include "search/core/SearchSchema.h"
#include "search/core/TrigramIndex.h"
#include "search/core/WordIndex.h"
#include "search/core/WordPhrase.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <limits>
#include <sqlite3.h>
#include <string>

namespace {

// More words than this holding a run of a phrase that is not one word, and reading their lists costs
// more than it saves: such a run is in most pages anyway.
constexpr size_t kRunWordLimit = 256;

// The most words that may stand in one word of a phrase across words whose places are read; past it the
// phrase is looked for in the pages.
constexpr size_t kSlotWordLimit = 4096;
// The most bytes of places read for one word of such a phrase, and as many a page of the file: joining
// places on one thread costs about as much a byte as the scan on all cores spends on a page's text a
// hundred bytes at a time, so that a small file's pages are read sooner than a common word's places.
constexpr size_t kSlotPlaceBytes = 16 << 20;
constexpr size_t kSlotPlaceBytesPerPage = 160;

// The most words checked against a whole phrase with wildcards for the pages it surely matches.
constexpr size_t kDefiniteWordLimit = 20000;

// The widest id range kept as a bit set while lists are joined; wider ones are sorted instead.
constexpr qint64 kBitSetSpan = qint64(1) << 26;

std::vector<qint64> intersection(const std::vector<qint64> &a, const std::vector<qint64> &b) {
    std::vector<qint64> both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return both;
}

} // namespace

std::optional<std::string> CandidateIndex::gramList(std::int64_t key) {
    if (!m_lookup) {
        // The row of the key, or the one before it, which names the key after its own.
        m_lookup =
            SqliteStatement(m_db, "SELECT gram, docs FROM fold_gram WHERE gram <= ?1 ORDER BY gram DESC LIMIT 1");
    }
    m_lookup.reset();
    m_lookup.bind(1, static_cast<long long>(key));
    if (!IndexChecksum::Step(m_lookup, "fold_gram")) {
        throw DamagedIndex("fold_gram", QStringLiteral("its first row is missing"));
    }
    const std::int64_t found = m_lookup.integer(0);
    const std::optional<std::string_view> sealed = IndexChecksum::Open(m_lookup.bytes(1), found);
    if (!sealed || sealed->size() < 8) {
        throw DamagedIndex("fold_gram", QStringLiteral("the list of key %1").arg(found));
    }
    std::uint64_t next = 0;
    for (int i = 0; i < 8; ++i) {
        next |= std::uint64_t(static_cast<unsigned char>((*sealed)[sealed->size() - 8 + size_t(i)])) << (8 * i);
    }
    if (found == key) {
        std::string list(sealed->substr(0, sealed->size() - 8));
        m_lookup.reset();
        return list;
    }
    m_lookup.reset();
    if (std::int64_t(next) <= key) {
        throw DamagedIndex("fold_gram", QStringLiteral("the list of key %1 is missing").arg(key));
    }
    return std::nullopt;
}

bool CandidateIndex::gramHeld(std::int64_t key) {
    if (!m_heldLookup) {
        m_heldLookup = SqliteStatement(m_db, "SELECT 1 FROM fold_gram WHERE gram = ?1");
    }
    m_heldLookup.reset();
    m_heldLookup.bind(1, static_cast<long long>(key));
    const bool row = IndexChecksum::Step(m_heldLookup, "fold_gram");
    m_heldLookup.reset();
    // A key without a row is in no page only where the row before it says so: a row lost to damage
    // must not read as an absent key.
    return row || gramList(key).has_value();
}

std::string CandidateIndex::wordList(std::uint32_t number) {
    if (!m_wordLookup) {
        m_wordLookup = SqliteStatement(m_db, "SELECT docs FROM fold_word WHERE word = ?1");
    }
    m_wordLookup.reset();
    m_wordLookup.bind(1, static_cast<long long>(number));
    // Every word of the vocabulary has its list.
    const std::optional<std::string_view> list = IndexChecksum::Step(m_wordLookup, "fold_word")
                                                     ? IndexChecksum::Open(m_wordLookup.bytes(0), number)
                                                     : std::nullopt;
    if (!list) {
        m_wordLookup.reset();
        throw DamagedIndex("fold_word", QStringLiteral("the list of word %1").arg(number));
    }
    std::string copy(*list);
    m_wordLookup.reset();
    return copy;
}

size_t CandidateIndex::placesBytes(std::uint32_t number) {
    const int rc = m_placesBlob ? sqlite3_blob_reopen(m_placesBlob, number)
                                : sqlite3_blob_open(m_db, "main", "fold_wpos", "places", number, 0, &m_placesBlob);
    if (rc != SQLITE_OK) {
        if (rc != SQLITE_ERROR && (rc & 0xFF) != SQLITE_CORRUPT) {
            throw SearchError(QString::fromUtf8(sqlite3_errmsg(m_db)));
        }
        throw DamagedIndex("fold_wpos", QStringLiteral("the places of word %1").arg(number));
    }
    return size_t(sqlite3_blob_bytes(m_placesBlob));
}

std::string CandidateIndex::placesList(std::uint32_t number) {
    // Read straight into the list's own buffer: a word's places can be megabytes, and a statement
    // would copy them once more.
    const int rc = m_placesBlob ? sqlite3_blob_reopen(m_placesBlob, number)
                                : sqlite3_blob_open(m_db, "main", "fold_wpos", "places", number, 0, &m_placesBlob);
    std::string list;
    if (rc == SQLITE_OK) {
        list.resize(size_t(sqlite3_blob_bytes(m_placesBlob)));
        if (sqlite3_blob_read(m_placesBlob, list.data(), int(list.size()), 0) == SQLITE_OK) {
            if (const std::optional<std::string_view> places = IndexChecksum::Open(list, number)) {
                list.resize(places->size());
                return list;
            }
        }
    } else if (rc != SQLITE_ERROR && (rc & 0xFF) != SQLITE_CORRUPT) {
        throw SearchError(QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
    throw DamagedIndex("fold_wpos", QStringLiteral("the places of word %1").arg(number));
}

CandidateIndex::~CandidateIndex() {
    sqlite3_blob_close(m_placesBlob);
}

std::optional<CandidateIndex::Candidates> CandidateIndex::phrasePages(const WordPhrase &phrase) {
    m_words.load(m_db);
    std::vector<std::vector<std::uint32_t>> numbers;
    for (const WordPhrase::Slot &slot : phrase.words) {
        const WordTable::Place place = slot.match == WordPhrase::Whole    ? WordTable::Whole
                                       : slot.match == WordPhrase::Prefix ? WordTable::Prefix
                                                                          : WordTable::Suffix;
        numbers.push_back(m_words.find(slot.word, place, kSlotWordLimit));
        if (numbers.back().empty()) {
            return Candidates{{}, true, {}}; // a word no page holds
        }
    }
    std::vector<std::string> storage;
    std::vector<std::vector<WordPhrase::List>> lists(numbers.size());
    std::vector<bool> skipped(numbers.size(), false);
    {
        // The handle is closed when the lists are read: an open one would hold the file's lock.
        struct Close {
            sqlite3_blob *&blob;
            ~Close() {
                sqlite3_blob_close(blob);
                blob = nullptr;
            }
        } close{m_placesBlob};
        // A word of the phrase that stands for too many words, or for words in most places of every
        // page, costs more to read than the pages its neighbours leave: it is left to the pages.
        const size_t limit =
            std::min(kSlotPlaceBytes, size_t(std::max<qint64>(m_documents, 1)) * kSlotPlaceBytesPerPage);
        for (size_t s = 0; s < numbers.size(); ++s) {
            size_t bytes = 0;
            skipped[s] = numbers[s].size() > kSlotWordLimit;
            for (size_t k = 0; k < numbers[s].size() && !skipped[s]; ++k) {
                bytes += placesBytes(numbers[s][k]);
                skipped[s] = bytes > limit;
            }
        }
        if (std::all_of(skipped.begin(), skipped.end(), [](bool s) { return s; })) {
            return std::nullopt;
        }
        for (size_t s = 0; s < numbers.size(); ++s) {
            for (size_t k = 0; k < numbers[s].size() && !skipped[s]; ++k) {
                storage.push_back(placesList(numbers[s][k]));
            }
        }
    }
    size_t next = 0;
    for (size_t s = 0; s < numbers.size(); ++s) {
        for (size_t k = 0; k < numbers[s].size() && !skipped[s]; ++k) {
            lists[s].push_back(storage[next++]);
        }
    }
    std::optional<std::vector<qint64>> pages = phrase.pages(lists, skipped, m_minId, m_maxId);
    if (!pages) {
        throw DamagedIndex("fold_wpos", QStringLiteral("places that do not read"));
    }
    const bool exact = std::none_of(skipped.begin(), skipped.end(), [](bool s) { return s; });
    // The pages where the other words stand are read, unless they are most pages.
    if (!exact && qint64(pages->size()) > std::max<qint64>(64, m_documents / 8)) {
        return std::nullopt;
    }
    return Candidates{std::move(*pages), exact, {}};
}

std::vector<qint64> CandidateIndex::unionOf(const std::vector<std::string> &postings) const {
    if (postings.size() == 1) {
        return TrigramIndex::DecodePosting(postings.front());
    }
    std::vector<qint64> ids;
    const qint64 span = m_maxId - m_minId + 1;
    if (span > 0 && span <= kBitSetSpan) {
        std::vector<std::uint64_t> bits(size_t((span + 63) / 64));
        for (const std::string &posting : postings) {
            for (long long id : TrigramIndex::DecodePosting(posting)) {
                // An id outside the recorded range belongs to no page of the file.
                if (id >= m_minId && id <= m_maxId) {
                    const auto n = std::uint64_t(id - m_minId);
                    bits[n / 64] |= std::uint64_t(1) << (n % 64);
                }
            }
        }
        for (size_t w = 0; w < bits.size(); ++w) {
            for (std::uint64_t word = bits[w]; word; word &= word - 1) {
                ids.push_back(m_minId + qint64(w * 64) + std::countr_zero(word));
            }
        }
        return ids;
    }
    for (const std::string &posting : postings) {
        const std::vector<long long> more = TrigramIndex::DecodePosting(posting);
        ids.insert(ids.end(), more.begin(), more.end());
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::optional<std::vector<qint64>> CandidateIndex::wordPages(std::string_view run, WordTable::Place place,
                                                             size_t limit) {
    m_words.load(m_db);
    const std::vector<std::uint32_t> numbers = m_words.find(run, place, limit);
    if (numbers.size() > limit) {
        return std::nullopt;
    }
    return postingsUnion(numbers);
}

std::vector<qint64> CandidateIndex::postingsUnion(const std::vector<std::uint32_t> &numbers) {
    std::vector<std::string> postings;
    postings.reserve(numbers.size());
    for (std::uint32_t number : numbers) {
        postings.push_back(wordList(number));
    }
    return postings.empty() ? std::vector<qint64>() : unionOf(postings);
}

std::vector<qint64> CandidateIndex::covered(const std::vector<qint64> &ids, std::vector<std::uint32_t> words) {
    const qint64 span = m_maxId - m_minId + 1;
    if (span <= 0 || span > kBitSetSpan) {
        return intersection(ids, postingsUnion(words));
    }
    // Short words first: they are the common ones, and once every candidate is covered the rest of
    // the lists need not be read.
    std::stable_sort(words.begin(), words.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return m_words.word(a).size() < m_words.word(b).size(); });
    std::vector<std::uint64_t> candidate(size_t((span + 63) / 64));
    std::vector<std::uint64_t> known(candidate.size());
    for (qint64 id : ids) {
        if (id >= m_minId && id <= m_maxId) {
            candidate[size_t((id - m_minId) / 64)] |= std::uint64_t(1) << ((id - m_minId) % 64);
        }
    }
    size_t left = ids.size();
    for (size_t i = 0; i < words.size() && left > 0; ++i) {
        for (long long id : TrigramIndex::DecodePosting(wordList(words[i]))) {
            if (id < m_minId || id > m_maxId) {
                continue;
            }
            const auto n = std::uint64_t(id - m_minId);
            const std::uint64_t bit = std::uint64_t(1) << (n % 64);
            if ((candidate[n / 64] & bit) && !(known[n / 64] & bit)) {
                known[n / 64] |= bit;
                --left;
            }
        }
    }
    std::vector<qint64> found;
    for (qint64 id : ids) {
        if (id >= m_minId && id <= m_maxId && (known[size_t((id - m_minId) / 64)] >> ((id - m_minId) % 64)) & 1) {
            found.push_back(id);
        }
    }
    return found;
}

std::optional<CandidateIndex::Candidates> CandidateIndex::candidates(const FoldedPattern &pattern) {
    const std::vector<std::string> &pieces = pattern.requiredPieces();
    // A phrase of one word of four letters or more: the words that contain it name its pages. Shorter
    // ones are one key of the character index, a shorter list than the words'.
    if (!pattern.hasWildcards() && pieces.size() == 1 && FoldedPattern::characterCount(pieces.front()) > 3 &&
        WordIndex::IsOneWord(pieces.front())) {
        return Candidates{
            *wordPages(pieces.front(), WordTable::Inside, std::numeric_limits<size_t>::max() - 1), true, {}};
    }
    // A phrase across words: where its words stand side by side, from their places. A run of three of it
    // that no page holds says so sooner than the places of its words, which can be megabytes.
    if (!pattern.hasWildcards() && pieces.size() == 1 && FoldedPattern::characterCount(pieces.front()) > 3) {
        if (const std::optional<WordPhrase> phrase = WordPhrase::Of(pieces.front())) {
            std::vector<std::int64_t> keys;
            TrigramIndex::AppendPieceKeys(pieces.front(), keys);
            if (std::any_of(keys.begin(), keys.end(), [&](std::int64_t key) { return !gramHeld(key); })) {
                return Candidates{{}, true, {}};
            }
            if (std::optional<Candidates> pages = phrasePages(*phrase)) {
                return pages;
            }
        }
    }
    // The rarest key's pages are the candidates, narrowed by the others; when even the rarest is in
    // most pages, a scan is cheaper than checking them one by one.
    std::vector<std::int64_t> keys;
    for (const std::string &piece : pieces) {
        TrigramIndex::AppendPieceKeys(piece, keys);
    }
    if (keys.empty()) {
        return std::nullopt;
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::vector<std::string> postings;
    for (std::int64_t key : keys) {
        std::optional<std::string> list = gramList(key);
        if (!list) {
            return Candidates{{}, true, {}}; // a key no page holds: nothing can match
        }
        postings.push_back(std::move(*list));
    }
    std::sort(postings.begin(), postings.end(),
              [](const std::string &a, const std::string &b) { return a.size() < b.size(); });
    std::vector<qint64> ids = TrigramIndex::DecodePosting(postings.front());
    const bool oneKey = !pattern.hasWildcards() && pieces.size() == 1 && keys.size() == 1 &&
                        FoldedPattern::characterCount(pieces.front()) <= 3;
    if (oneKey) {
        return Candidates{std::move(ids), true, {}};
    }
    for (size_t i = 1; i < postings.size() && !ids.empty(); ++i) {
        // A list many times longer than the candidates costs more to read than it saves.
        if (postings[i].size() > ids.size() * 64) {
            break;
        }
        ids = intersection(ids, TrigramIndex::DecodePosting(postings[i]));
    }
    // Each run of word bytes in a piece lies in a word at its place: a run with blanks on both sides is a
    // whole word, one that starts the piece ends a word, one that ends it begins a word. A run of up to
    // three letters inside a word is one key above already.
    for (const std::string &piece : pieces) {
        for (const std::string_view run : WordIndex::Words(piece)) {
            if (ids.empty()) {
                break;
            }
            const bool first = run.data() == piece.data();
            const bool last = run.data() + run.size() == piece.data() + piece.size();
            const WordTable::Place place = first && last ? WordTable::Inside
                                           : first       ? WordTable::Suffix
                                           : last        ? WordTable::Prefix
                                                         : WordTable::Whole;
            if (place == WordTable::Inside && FoldedPattern::characterCount(run) <= 3) {
                continue;
            }
            if (const std::optional<std::vector<qint64>> pages = wordPages(run, place, kRunWordLimit)) {
                ids = intersection(ids, *pages);
            }
        }
    }
    // A phrase with wildcards whose pieces are each inside a word may match inside one word: the pages
    // of the words it matches match it, and only the other candidates need reading.
    std::vector<qint64> definite;
    if (pattern.hasWildcards() && !ids.empty() &&
        std::all_of(pieces.begin(), pieces.end(), [](const std::string &p) { return WordIndex::IsOneWord(p); })) {
        m_words.load(m_db);
        const std::vector<std::uint32_t> holding = m_words.find(pieces.front(), WordTable::Inside, kDefiniteWordLimit);
        if (holding.size() <= kDefiniteWordLimit) {
            std::vector<std::uint32_t> matching;
            for (std::uint32_t n : holding) {
                if (pattern.matches(m_words.word(n))) {
                    matching.push_back(n);
                }
            }
            definite = covered(ids, std::move(matching));
            std::vector<qint64> rest;
            std::set_difference(ids.begin(), ids.end(), definite.begin(), definite.end(), std::back_inserter(rest));
            ids = std::move(rest);
        }
    }
    // A candidate is read by itself, with the page of the file it lies on, which holds a few texts: past
    // a fraction of the pages, reading them all in order is sooner.
    if (qint64(ids.size()) > std::max<qint64>(64, m_documents / 8)) {
        return std::nullopt;
    }
    return Candidates{std::move(ids), false, std::move(definite)};
}
