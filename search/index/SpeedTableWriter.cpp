#include "search/index/SpeedTableWriter.h"

#include "search/core/IndexChecksum.h"
#include "search/core/SearchSchema.h"
#include "search/core/SectionTable.h"
#include "search/core/WordIndex.h"
#include "search/index/PageRows.h"
#include "search/index/PostingRuns.h"
#include "search/index/WordPostings.h"

#include <QDir>
#include <QTemporaryFile>
#include <limits>
#include <memory>
#include <optional>
#include <sqlite3.h>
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

namespace {

// A word's places keep a skip point every so many pages, so that a phrase whose other words are in few
// pages passes over the rest of a common word's list.
constexpr size_t kSkipEvery = 64;

SearchError readBackError(const QFile &file) {
    return SearchError(QStringLiteral("cannot read back the temporary file %1").arg(file.fileName()));
}

// The most bytes of a list read back at once.
constexpr qint64 kReadPiece = 1 << 20;

// A list read back from the temporary file a megabyte at a time, as its entries: a page's difference
// from the page before, the length of its places, the places. `entry(idBytes, id, at)` is called with
// each entry's difference (its bytes as written and its value) and where the entry starts in the list;
// the places are passed over without a look. The heads are parsed in the buffer as they lie: a list
// has an entry for each page its word is on, tens of millions in all.
template <typename Entry> void forEachEntry(QFile &file, qint64 offset, qint64 length, Entry &&entry) {
    if (!file.seek(offset)) {
        throw readBackError(file);
    }
    constexpr size_t kLongestHead = 20; // two numbers of ten groups
    std::string buffer;
    qint64 left = length;
    std::uint64_t bufferAt = 0; // where the buffer starts in the list
    std::uint64_t skip = 0;     // bytes of places still to pass over
    while (left > 0) {
        // What is left of the buffer's last head, then the next piece.
        const qint64 more = std::min(left, kReadPiece);
        const size_t kept = buffer.size();
        buffer.resize(kept + size_t(more));
        if (file.read(buffer.data() + kept, more) != more) {
            throw readBackError(file);
        }
        left -= more;
        size_t pos = 0;
        while (true) {
            const std::uint64_t passed = std::min<std::uint64_t>(skip, buffer.size() - pos);
            pos += size_t(passed);
            skip -= passed;
            if (pos == buffer.size()) {
                break;
            }
            std::string_view head(buffer.data() + pos, buffer.size() - pos);
            std::uint64_t id = 0;
            std::uint64_t places = 0;
            if (!WordIndex::ReadNumber(head, id)) {
                if (left == 0 || buffer.size() - pos >= kLongestHead) {
                    throw readBackError(file);
                }
                break; // the head goes on in the next piece
            }
            const size_t idBytes = size_t(head.data() - (buffer.data() + pos));
            if (!WordIndex::ReadNumber(head, places)) {
                if (left == 0 || buffer.size() - pos >= kLongestHead) {
                    throw readBackError(file);
                }
                break;
            }
            entry(std::string_view(buffer.data() + pos, idBytes), id, bufferAt + pos);
            pos = size_t(head.data() - buffer.data());
            skip = places;
        }
        buffer.erase(0, pos);
        bufferAt += pos;
    }
    if (skip > 0 || !buffer.empty()) {
        throw readBackError(file);
    }
}

} // namespace

namespace {

std::unique_ptr<QTemporaryFile> temporaryIn(const QString &folder) {
    auto file = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral(".karvenik-words-XXXXXX")));
    if (!file->open()) {
        throw SearchError(QStringLiteral("cannot create a temporary file in %1: %2")
                              .arg(QDir::toNativeSeparators(folder), file->errorString().toLower()));
    }
    return file;
}

SearchError temporaryFailed(const QFile &file) {
    return SearchError(QStringLiteral("cannot write or read back the temporary file %1: %2")
                           .arg(QDir::toNativeSeparators(file.fileName()), file.errorString().toLower()));
}

void append(QFile &file, std::string_view bytes) {
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
        throw temporaryFailed(file);
    }
}

} // namespace

WordLists::WordLists() = default;
WordLists::~WordLists() = default;
WordLists::WordLists(WordLists &&) noexcept = default;

WordLists GatherWords(WordPostings &words, const QString &folder) {
    // The lists come in the order of the words' first pages, not of their numbers. They are laid end to
    // end in a temporary file first and written in number order from there, so that the file's bytes
    // do not depend on the order (or the threads) the pages were read in.
    WordLists gathered;
    gathered.lists = temporaryIn(folder);
    gathered.pages = temporaryIn(folder);
    QFile &lists = *gathered.lists;
    qint64 end = 0;
    size_t current = 0;
    words.write([&](long long, std::string_view part) { gathered.parts.emplace_back(part); },
                [&](long long number) {
                    if (size_t(number) >= gathered.words.size()) {
                        gathered.words.resize(size_t(number) + 1);
                    }
                    gathered.words[size_t(number)].listAt = end;
                    gathered.words[size_t(number)].listLength = 0;
                    current = size_t(number);
                },
                [&](std::string_view piece) {
                    append(lists, piece);
                    end += qint64(piece.size());
                    gathered.words[current].listLength += qint64(piece.size());
                });
    if (!lists.flush()) {
        throw temporaryFailed(lists);
    }
    // For each list, in number order: its pages alone, for the phrases within a word, into the second
    // file, and its skip points (every kSkipEvery pages: the page before and where the entry starts),
    // then the entries' length in eight bytes.
    std::string pages;
    qint64 pagesEnd = 0;
    for (WordLists::Word &word : gathered.words) {
        if (word.listLength < 0) {
            throw temporaryFailed(lists);
        }
        word.skipsAt = gathered.skips.size();
        std::string &skips = gathered.skips;
        std::uint64_t page = 0;
        std::uint64_t lastPage = 0;
        std::uint64_t lastAt = 0;
        size_t entry = 0;
        pages.clear();
        forEachEntry(lists, word.listAt, word.listLength,
                     [&](std::string_view idBytes, std::uint64_t delta, std::uint64_t at) {
                         if (entry > 0 && entry % kSkipEvery == 0) {
                             WordIndex::AppendNumber(skips, page - lastPage);
                             WordIndex::AppendNumber(skips, at - lastAt);
                             lastPage = page;
                             lastAt = at;
                         }
                         ++entry;
                         page += delta;
                         pages += idBytes;
                         if (pages.size() >= (1 << 20)) {
                             append(*gathered.pages, pages);
                             pagesEnd += qint64(pages.size());
                             pages.clear();
                         }
                     });
        append(*gathered.pages, pages);
        pagesEnd += qint64(pages.size());
        word.pagesEnd = pagesEnd;
        for (int i = 0; i < 8; ++i) {
            skips.push_back(char((std::uint64_t(word.listLength) >> (8 * i)) & 0xFF));
        }
    }
    if (!gathered.pages->flush()) {
        throw temporaryFailed(*gathered.pages);
    }
    return gathered;
}

WordCounts WriteWords(SqliteConnection &db, WordLists &gathered) {
    SqliteStatement vocab = db.prepare("INSERT INTO fold_vocab (part, words) VALUES (?, ?)");
    SqliteStatement pages = db.prepare("INSERT INTO fold_word (word, docs) VALUES (?, ?)");
    SqliteStatement places = db.prepare("INSERT INTO fold_wpos (word, places) VALUES (?, zeroblob(?))");
    WordCounts counts;
    std::string blob;
    for (const std::string &part : gathered.parts) {
        blob = part;
        insertSealed(vocab, counts.parts++, blob);
    }
    QFile &lists = *gathered.lists;
    if (!gathered.pages->seek(0)) {
        throw temporaryFailed(*gathered.pages);
    }
    // A word's places are written into the row piece by piece, as they are read, with their checksum:
    // the list as it lies in the file, then its skip points.
    qint64 pagesAt = 0;
    for (size_t number = 0; number < gathered.words.size(); ++number) {
        const WordLists::Word &word = gathered.words[number];
        const size_t skipsEnd =
            number + 1 < gathered.words.size() ? gathered.words[number + 1].skipsAt : gathered.skips.size();
        const std::string_view skips = std::string_view(gathered.skips).substr(word.skipsAt, skipsEnd - word.skipsAt);
        places.bind(1, static_cast<long long>(number));
        places.bind(2, static_cast<long long>(word.listLength + qint64(skips.size() + IndexChecksum::kBytes)));
        places.run();
        sqlite3_blob *row = nullptr;
        if (sqlite3_blob_open(db.handle(), "main", "fold_wpos", "places", qint64(number), 1, &row) != SQLITE_OK) {
            throw SearchError(db.errorText());
        }
        IndexChecksum::Sealer sum(static_cast<std::int64_t>(number));
        int at = 0;
        // Into the row a megabyte at a time.
        std::string out;
        auto flush = [&] {
            sum.add(out);
            if (!out.empty() && sqlite3_blob_write(row, out.data(), int(out.size()), at) != SQLITE_OK) {
                sqlite3_blob_close(row);
                throw SearchError(db.errorText());
            }
            at += int(out.size());
            out.clear();
        };
        if (!lists.seek(word.listAt)) {
            throw temporaryFailed(lists);
        }
        for (qint64 left = word.listLength; left > 0;) {
            const qint64 more = std::min(left, kReadPiece);
            out.resize(size_t(more));
            if (lists.read(out.data(), more) != more) {
                sqlite3_blob_close(row);
                throw temporaryFailed(lists);
            }
            left -= more;
            flush();
        }
        out.assign(skips);
        flush();
        out = sum.trailer();
        if (sqlite3_blob_write(row, out.data(), int(out.size()), at) != SQLITE_OK) {
            sqlite3_blob_close(row);
            throw SearchError(db.errorText());
        }
        sqlite3_blob_close(row);
        blob.resize(size_t(word.pagesEnd - pagesAt));
        if (gathered.pages->read(blob.data(), qint64(blob.size())) != qint64(blob.size())) {
            throw temporaryFailed(*gathered.pages);
        }
        pagesAt = word.pagesEnd;
        insertSealed(pages, qint64(number), blob);
    }
    counts.words = qint64(gathered.words.size());
    return counts;
}

void WriteTitles(const SqliteConnection &db, const PageRows &rows) {
    SqliteStatement part = db.prepare("INSERT INTO fold_tlist (part, titles) VALUES (?, ?)");
    long long n = 0;
    for (std::string titles : rows.titleParts()) {
        insertSealed(part, n++, titles);
    }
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
                                                          {"status_parts", sectionParts},
                                                          {"title_parts", qint64(rows.titleParts().size())}};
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
