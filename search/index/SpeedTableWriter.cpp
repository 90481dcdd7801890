#include "search/index/SpeedTableWriter.h"

#include "search/core/IndexChecksum.h"
#include "search/core/SearchSchema.h"
#include "search/core/SectionTable.h"
#include "search/core/WordIndex.h"
#include "search/index/PageRows.h"
#include "search/index/PostingRuns.h"
#include "search/index/WordPostings.h"

#include <limits>
#include <optional>
#include <string>

namespace SpeedTableWriter {

namespace {

void putKey(std::string &blob, std::int64_t key) {
    for (int i = 0; i < 8; ++i) {
        blob.push_back(char((std::uint64_t(key) >> (8 * i)) & 0xFF));
    }
}

// Writes `payload` sealed under `key` as the blob of `insert`'s second parameter.
void insertSealed(SqliteStatement &insert, std::int64_t key, std::string &blob) {
    IndexChecksum::Seal(blob, key);
    insert.bind(1, static_cast<long long>(key));
    insert.bindBlob(2, blob);
    insert.run();
}

} // namespace

void WriteGrams(const SqliteConnection &db, PostingRuns &postings) {
    SqliteStatement gram = db.prepare("INSERT INTO fold_gram (gram, docs) VALUES (?, ?)");
    // Each list is written once the key after it is known.
    std::int64_t heldKey = SearchSchema::kFirstGramKey;
    std::string held;
    postings.forEachMerged([&](std::int64_t key, std::string_view posting) {
        putKey(held, key);
        insertSealed(gram, heldKey, held);
        heldKey = key;
        held.assign(posting.data() ? posting.data() : "", posting.size());
    });
    putKey(held, SearchSchema::kNoGramKey);
    insertSealed(gram, heldKey, held);
}

WordCounts WriteWords(SqliteConnection &db, WordPostings &words) {
    SqliteStatement vocab = db.prepare("INSERT INTO fold_vocab (part, words) VALUES (?, ?)");
    // The lists come in the order of the words' first pages, not of their numbers; they are put in a
    // temporary table first and copied in number order, so that the file's bytes do not depend on the
    // order (or the threads) the pages were read in.
    db.exec("CREATE TEMP TABLE word_lists (word INTEGER PRIMARY KEY, docs BLOB NOT NULL, places BLOB NOT NULL)");
    SqliteStatement word = db.prepare("INSERT INTO temp.word_lists (word, docs, places) VALUES (?, ?, ?)");
    WordCounts counts;
    std::string blob;
    std::string places;
    words.write(
        [&](long long part, std::string_view list) {
            blob.assign(list);
            insertSealed(vocab, part, blob);
            counts.parts = part + 1;
        },
        [&](long long number, std::string_view posting) {
            // The pages alone, for the phrases within a word; the list as it is, with the places.
            blob.clear();
            for (std::string_view rest = posting; !rest.empty();) {
                std::uint64_t delta = 0;
                std::uint64_t length = 0;
                const char *from = rest.data();
                if (!WordIndex::ReadNumber(rest, delta)) {
                    break;
                }
                blob.append(from, size_t(rest.data() - from));
                if (!WordIndex::ReadNumber(rest, length) || length > rest.size()) {
                    break;
                }
                rest.remove_prefix(size_t(length));
            }
            IndexChecksum::Seal(blob, number);
            places.assign(posting.data() ? posting.data() : "", posting.size());
            IndexChecksum::Seal(places, number);
            word.bind(1, number);
            word.bindBlob(2, blob);
            word.bindBlob(3, places);
            word.run();
            counts.words = std::max(counts.words, number + 1);
        });
    word = SqliteStatement();
    db.exec("INSERT INTO fold_word (word, docs) SELECT word, docs FROM temp.word_lists ORDER BY word; INSERT INTO "
            "fold_wpos (word, places) SELECT word, places FROM temp.word_lists ORDER BY word; DROP TABLE "
            "temp.word_lists");
    return counts;
}

long long WriteSections(const SqliteConnection &db, const PageRows &rows) {
    // Past this range the search reads the sections from the titles.
    if (rows.count() == 0 || rows.lastId() - rows.firstId() >= SectionTable::kPart * 64) {
        return 0;
    }
    SqliteStatement part = db.prepare("INSERT INTO fold_status (part, statuses) VALUES (?, ?)");
    std::string bytes(size_t(rows.lastId() - rows.firstId() + 1), '\0');
    for (const auto &[id, section] : rows.sections()) {
        bytes[size_t(id - rows.firstId())] = char(section);
    }
    long long parts = 0;
    std::string blob;
    for (size_t from = 0; from < bytes.size(); from += size_t(SectionTable::kPart)) {
        blob = bytes.substr(from, size_t(SectionTable::kPart));
        insertSealed(part, parts++, blob);
    }
    return parts;
}

void WriteFormat(SqliteConnection &db, const PageRows &rows, WordCounts words, long long sectionParts) {
    SqliteStatement meta = db.prepare("INSERT INTO fold_meta (key, value) VALUES (?1, ?2)");
    const bool any = rows.count() > 0;
    const std::pair<const char *, long long> numbers[] = {{"format", SearchSchema::FormatVersion},
                                                          {"documents", rows.count()},
                                                          {"stale", 0},
                                                          {"min_id", any ? rows.firstId() : 0},
                                                          {"max_id", any ? rows.lastId() : -1},
                                                          {"serach_rows", rows.fingerprint().rows()},
                                                          {"words", words.words},
                                                          {"vocab_parts", words.parts},
                                                          {"status_parts", sectionParts}};
    for (const auto &[key, value] : numbers) {
        meta.bindText(1, key);
        meta.bind(2, value);
        meta.run();
    }
    const QByteArray digest = rows.fingerprint().digest();
    meta.bindText(1, "serach_digest");
    meta.bindText(2, std::string_view(digest.constData(), size_t(digest.size())));
    meta.run();
    db.exec(SearchSchema::CreateTitleIndex);
    // Last, so that the build's own rows do not fire them: any later change marks the tables stale.
    for (const char *table : SearchSchema::WatchedTables()) {
        for (const char *event : SearchSchema::WatchedEvents) {
            db.exec(SearchSchema::StaleTrigger(table, event).c_str());
        }
    }
}

} // namespace SpeedTableWriter
