/*
 * Reads the speed tables one after another and stops at the first damage: a check throws
 * DamagedIndex, and Run() turns it into the returned text. Checksums find changed rows but not
 * lost ones, so each check also proves that the rows are complete, by a chain of keys, by running
 * numbers or by a count kept in the metadata. Other exceptions go on to the caller.
 */
#include "search/core/SpeedTableCheck.h"

#include "search/core/IndexChecksum.h"
#include "search/core/SearchSchema.h"
#include "search/core/SectionTable.h"
#include "search/core/SqliteStatement.h"
#include "search/core/TitleTable.h"
#include "search/core/WordTable.h"

namespace SpeedTableCheck {

namespace {

// Reads the last 8 bytes, lowest first: 02 01 and six zero bytes give 258. The payload must hold
// at least 8 bytes, or the index would wrap.
std::int64_t keyAtEnd(std::string_view payload) {
    std::uint64_t key = 0;
    for (size_t i = 0; i < 8; ++i) {
        key |= std::uint64_t(static_cast<unsigned char>(payload[payload.size() - 8 + i])) << (8 * i);
    }
    return std::int64_t(key);
}

// The rows form a chain, each list ending in the key of the next row. If the row of key 5 names 9
// and the next one read has key 12, the list of key 9 is reported missing.
void checkGrams(sqlite3 *db) {
    SqliteStatement rows(db, "SELECT gram, docs FROM fold_gram ORDER BY gram");
    std::int64_t expected = SearchSchema::kFirstGramKey;
    while (IndexChecksum::Step(rows, "fold_gram")) {
        const std::int64_t key = rows.integer(0);
        const std::optional<std::string_view> list = IndexChecksum::Open(rows.bytes(1), key);
        // The length is tested here because keyAtEnd() below relies on it.
        if (!list || list->size() < 8) {
            throw DamagedIndex("fold_gram", QStringLiteral("the list of key %1").arg(key));
        }
        // Each row is the one the row before it names.
        if (key != expected || expected == SearchSchema::kNoGramKey) {
            throw DamagedIndex("fold_gram", QStringLiteral("the list of key %1 is missing").arg(expected));
        }
        expected = keyAtEnd(*list);
    }
    // Finds rows lost from the end: the last one read still names a successor instead of
    // kNoGramKey.
    if (expected != SearchSchema::kNoGramKey) {
        throw DamagedIndex("fold_gram", QStringLiteral("the list of key %1 is missing").arg(expected));
    }
}

void checkWords(sqlite3 *db) {
    WordTable vocabulary;
    vocabulary.load(db);
    const qint64 words = IndexChecksum::MetaNumber(db, "words");
    SqliteStatement rows(db, "SELECT word, docs FROM fold_word ORDER BY word");
    qint64 next = 0;
    while (IndexChecksum::Step(rows, "fold_word")) {
        // Word numbers run from 0 without a gap. With word 812 lost, row 813 arrives while `next`
        // is 812, and the error names 812.
        if (rows.integer(0) != next || !IndexChecksum::Open(rows.bytes(1), next)) {
            throw DamagedIndex("fold_word", QStringLiteral("the list of word %1").arg(next));
        }
        ++next;
    }
    // Rows lost from the end leave no gap, so only the count shows them: 999 lists of 1000 words
    // fail here.
    if (next != words) {
        throw DamagedIndex("fold_word", QStringLiteral("%1 lists of %2 words").arg(next).arg(words));
    }
    // Every word needs a row here too, numbered as in fold_word.
    SqliteStatement places(db, "SELECT word, places FROM fold_wpos ORDER BY word");
    next = 0;
    while (IndexChecksum::Step(places, "fold_wpos")) {
        if (places.integer(0) != next || !IndexChecksum::Open(places.bytes(1), next)) {
            throw DamagedIndex("fold_wpos", QStringLiteral("the places of word %1").arg(next));
        }
        ++next;
    }
    if (next != words) {
        throw DamagedIndex("fold_wpos", QStringLiteral("%1 lists of %2 words").arg(next).arg(words));
    }
}

void checkTitles(sqlite3 *db) {
    TitleTable titles;
    titles.load(db);
    // CheckShown gets the statement itself, which reads columns by position, so a change of their
    // order here changes what it checks.
    SqliteStatement rows(db, "SELECT url, path, header, shown, id FROM fold_title ORDER BY id");
    qint64 count = 0;
    while (IndexChecksum::Step(rows, "fold_title")) {
        TitleTable::CheckShown(rows, rows.integer(4));
        ++count;
    }
    if (count != IndexChecksum::MetaNumber(db, "documents")) {
        throw DamagedIndex("fold_title", QStringLiteral("%1 rows").arg(count));
    }
}

void checkTexts(sqlite3 *db) {
    SqliteStatement rows(db, "SELECT id, status, text1, text2, sum FROM fold_text ORDER BY id");
    qint64 count = 0;
    while (IndexChecksum::Step(rows, "fold_text")) {
        const qint64 id = rows.integer(0);
        // The sum starts from the id and takes status, text1 and text2 in that order; column 4
        // holds the stored sum to compare.
        IndexChecksum::RowSum sum(id);
        for (int c = 1; c <= 3; ++c) {
            IndexChecksum::AddColumn(sum, rows, c);
        }
        if (sum.value() != rows.integer(4)) {
            throw DamagedIndex("fold_text", QStringLiteral("the row of id %1").arg(id));
        }
        ++count;
    }
    if (count != IndexChecksum::MetaNumber(db, "documents")) {
        throw DamagedIndex("fold_text", QStringLiteral("%1 rows").arg(count));
    }
}

} // namespace

QString Run(sqlite3 *db) {
    try {
        checkGrams(db);
        checkWords(db);
        SectionTable sections;
        // False means that the build wrote no parts, which is no damage, so the result is not
        // looked at.
        sections.load(db, IndexChecksum::MetaNumber(db, "min_id"), IndexChecksum::MetaNumber(db, "max_id"));
        checkTitles(db);
        checkTexts(db);
    } catch (const DamagedIndex &e) {
        return e.message();
    }
    return {};
}

} // namespace SpeedTableCheck
