#include "search/index/SearchIndexBuilder.h"

#include "catalogue/core/Catalogue.h"
#include "search/core/BuildSeal.h"
#include "search/core/SearchSchema.h"
#include "search/core/SearchTypes.h"
#include "search/core/SectionTable.h"
#include "search/core/SerachFingerprint.h"
#include "search/core/SqliteConnection.h"
#include "search/core/TrigramIndex.h"
#include "search/core/WordIndex.h"
#include "search/index/HtmlText.h"
#include "search/index/OrderedWork.h"
#include "search/index/PostingRuns.h"
#include "search/index/TreeFiles.h"
#include "search/index/WordPostings.h"
#include "shell/core/TextCut.h"
#include "text/AzerbaijaniFold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <limits>
#include <numeric>
#include <thread>
#include <unordered_map>

namespace {

// The posting lists held in memory before they are written out as a run (PostingRuns.h): with the
// batch of pages and the engine's page cache, what the build holds whatever the size of the tree.
constexpr size_t kPostingBudget = 64 * 1024 * 1024;
constexpr size_t kWordPostingBudget = 32 * 1024 * 1024;
// The HTML of the pages read ahead of the writer at once; while it is read, a page takes ten to
// twenty times its HTML in memory. A tree of large pages is so read a few pages at a time.
constexpr size_t kHtmlAheadBudget = 32 * 1024 * 1024;
// Pages whose trigrams join the posting lists at once; their grams are what the batch holds.
constexpr size_t kFillBatch = 256;

// A page read, converted and folded, ready to insert.
struct PreparedPage {
    QString error;
    bool missing = false; // the page is not there (or cannot be read): left out when the build allows it
    IndexRecord record;
    QByteArray text1;
    QByteArray text2; // null when not split
    std::string folded1;
    std::string folded2;
    std::string foldedTitle;
    std::vector<std::int64_t> grams; // the trigrams of both texts, each once
    std::vector<size_t> shardEnds;   // grams grouped by shard: shard n's end (PostingRuns::shardOf)
    std::vector<std::string> words;  // the words of both texts, each once
    std::vector<size_t> wordEnds;    // words grouped by shard: shard n's end (WordPostings::shardOf)
    QByteArray url, path, header;    // the shown columns as written, null where null
    QByteArray digest;               // of the row of `serach` as written (SerachFingerprint)
    qsizetype htmlBytes = 0;
};

QByteArray utf8OrNull(const QString &text) {
    if (text.isNull()) {
        return {};
    }
    QByteArray utf8 = text.toUtf8();
    return utf8.isNull() ? QByteArray("") : utf8;
}

std::string_view viewOf(const QByteArray &utf8) {
    return utf8.isNull() ? std::string_view() : std::string_view(utf8.constData(), size_t(utf8.size()));
}

std::optional<std::string_view> optionalOf(const QByteArray &utf8) {
    return utf8.isNull() ? std::nullopt : std::optional<std::string_view>(viewOf(utf8));
}

std::string foldedOf(const QByteArray &utf8) {
    return FoldUtf8(std::string_view(utf8.constData(), size_t(utf8.size())));
}

PreparedPage prepareRecord(const IndexRecord &record) {
    PreparedPage page;
    page.record = record;
    page.text1 = utf8OrNull(record.text1);
    page.text2 = utf8OrNull(record.text2);
    page.url = utf8OrNull(record.url);
    page.path = utf8OrNull(record.path);
    page.header = utf8OrNull(record.header);
    SerachFingerprint::Row row;
    row.id = record.id;
    row.url = optionalOf(page.url);
    row.path = optionalOf(page.path);
    row.header = optionalOf(page.header);
    row.text1 = optionalOf(page.text1);
    row.text2 = optionalOf(page.text2);
    if (record.status) {
        row.status = *record.status;
    }
    page.digest = SerachFingerprint::rowDigest(row);
    page.folded1 = foldedOf(page.text1);
    page.folded2 = foldedOf(page.text2);
    page.foldedTitle = record.header.isNull() ? std::string() : FoldText(record.header);
    page.grams = TrigramIndex::PageKeys(page.folded1, page.folded2);
    page.words = WordIndex::PageWords(page.folded1, page.folded2);
    return page;
}

PreparedPage prepareSource(const IndexSource &source) {
    QString error;
    const DocumentTree tree =
        source.tree.root().isEmpty() ? DocumentTree(QFileInfo(source.file).absolutePath()) : source.tree;
    const QByteArray html = TreeFiles::ReadPage(tree, source.file, &error);
    if (!error.isEmpty()) {
        PreparedPage failed;
        failed.error = error;
        // Nothing there, as the viewer would find it: a page a tree lacks, not one it must not have.
        failed.missing = tree.lookup(source.file).verdict == DocumentTree::Verdict::Missing;
        return failed;
    }
    const HtmlPage read = ReadHtmlPage(html);
    const SplitPageText split = SplitText(read.text, SearchSchema::TextSplit);
    // A page no screen lists is known by its own title, or else by its name in the tree.
    const QString header = !source.header.isNull() ? source.header : (read.title.isEmpty() ? source.url : read.title);
    IndexRecord record{source.id, source.url, source.path, header, split.text1, split.text2, source.status};
    if (record.text1.isNull()) {
        record.text1 = QLatin1String("");
    }
    PreparedPage page = prepareRecord(record);
    page.htmlBytes = html.size();
    return page;
}

// Puts the keys in order of their shard (a counting sort) and returns where each shard's keys end.
template <typename Key, typename Lists> std::vector<size_t> groupByShard(std::vector<Key> &keys, const Lists &lists) {
    std::vector<size_t> ends(lists.shards(), 0);
    std::vector<std::uint32_t> shardOf(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        shardOf[k] = std::uint32_t(lists.shardOf(keys[k]));
        ++ends[shardOf[k]];
    }
    std::vector<size_t> next(ends.size(), 0);
    for (size_t n = 1; n < ends.size(); ++n) {
        next[n] = next[n - 1] + ends[n - 1];
    }
    std::vector<Key> grouped(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        grouped[next[shardOf[k]]++] = std::move(keys[k]);
    }
    keys = std::move(grouped);
    return next; // each shard's start moved on to its end
}

// A folded column: null where the stored text is null.
std::string_view foldedOrNull(const std::string &folded, bool null) {
    return null ? std::string_view() : std::string_view(folded.data() ? folded.data() : "", folded.size());
}

void bindStatus(SqliteStatement &s, int i, std::optional<int> status) {
    if (status) {
        s.bind(i, *status);
    } else {
        s.bindNull(i);
    }
}

// Writes every table; throws SearchError with the engine's text, or with a page's own error.
void writeDatabase(SqliteConnection &db, const QString &folder, size_t total,
                   const std::function<PreparedPage(size_t)> &prepare, const std::function<size_t(size_t)> &cost,
                   const std::function<void(qsizetype, qsizetype)> &progress, unsigned threads, QStringList *missing) {
    const QByteArray pragmas = QStringLiteral("PRAGMA page_size = %1; PRAGMA journal_mode = OFF; "
                                              "PRAGMA synchronous = OFF; PRAGMA cache_size = -32768")
                                   .arg(SearchSchema::PageSize)
                                   .toUtf8();
    db.exec(pragmas.constData());
    db.exec(SearchSchema::CreateSerach().c_str());
    for (const SearchSchema::SpeedTable &table : SearchSchema::SpeedTables) {
        db.exec(SearchSchema::CreateStatement(table).c_str());
    }
    db.exec("BEGIN");
    SqliteStatement serach = db.prepare(SearchSchema::InsertSerach().c_str());
    SqliteStatement title =
        db.prepare("INSERT INTO fold_title (id, status, title, url, path, header) VALUES (?, ?, ?, ?, ?, ?)");
    SqliteStatement text = db.prepare("INSERT INTO fold_text (id, status, text1, text2) VALUES (?, ?, ?, ?)");
    SqliteStatement gram = db.prepare("INSERT INTO fold_gram (gram, docs) VALUES (?, ?)");

    // Pages are read, converted and folded on the worker threads, ahead of the one connection that
    // writes them in id order; the trigrams of each batch of pages join the posting lists on a
    // thread per shard while the next batch is written.
    const unsigned workers = threads ? threads : std::max(1u, std::thread::hardware_concurrency());
    PostingRuns postings(folder, workers, kPostingBudget);
    WordPostings words(folder, workers, kWordPostingBudget);
    // A worker also puts a page's grams and words in order of shard, so that each shard's thread reads
    // only its own.
    OrderedWork<PreparedPage> work(
        total, workers, size_t(workers) * 4,
        [&](size_t i) {
            PreparedPage page = prepare(i);
            page.shardEnds = groupByShard(page.grams, postings);
            page.wordEnds = groupByShard(page.words, words);
            return page;
        },
        kHtmlAheadBudget, cost);
    struct Grams {
        std::vector<std::int64_t> keys;
        std::vector<size_t> shardEnds;
        std::vector<std::string> words;
        std::vector<size_t> wordEnds;
    };
    std::vector<Grams> filling; // the grams of the batch that is joining
    std::vector<long long> fillingIds;
    std::vector<Grams> batch;
    std::vector<long long> batchIds;
    std::vector<std::jthread> fill;
    auto finishFill = [&] {
        fill.clear(); // joins
        postings.spillIfFull();
        words.spillIfFull();
    };
    auto startFill = [&] {
        finishFill();
        std::swap(filling, batch);
        std::swap(fillingIds, batchIds);
        batch.clear();
        batchIds.clear();
        for (size_t shard = 0; shard < postings.shards(); ++shard) {
            fill.emplace_back([&, shard] {
                for (size_t p = 0; p < filling.size(); ++p) {
                    const Grams &g = filling[p];
                    for (size_t k = shard ? g.shardEnds[shard - 1] : 0; k < g.shardEnds[shard]; ++k) {
                        postings.add(shard, g.keys[k], fillingIds[p]);
                    }
                    for (size_t k = shard ? g.wordEnds[shard - 1] : 0; k < g.wordEnds[shard]; ++k) {
                        words.add(shard, g.words[k], fillingIds[p]);
                    }
                }
            });
        }
    };
    SerachFingerprint fingerprint;
    std::vector<std::pair<long long, unsigned char>> sections; // each page's, 0 for none of the three
    long long firstId = std::numeric_limits<long long>::max();
    long long lastId = std::numeric_limits<long long>::min();
    size_t reported = 0;
    for (size_t i = 0; i < total; ++i) {
        PreparedPage page = work.take();
        if (page.missing && missing) {
            missing->append(page.error);
            continue;
        }
        if (!page.error.isEmpty()) {
            throw SearchError(page.error);
        }
        const IndexRecord &src = page.record;
        const QByteArray &url = page.url;
        const QByteArray &path = page.path;
        const QByteArray &header = page.header;
        fingerprint.addDigest(page.digest);
        sections.emplace_back(src.id, src.status && *src.status >= 1 && *src.status <= 3 ? *src.status : 0);
        firstId = std::min(firstId, static_cast<long long>(src.id));
        lastId = std::max(lastId, static_cast<long long>(src.id));
        serach.bind(1, static_cast<long long>(src.id));
        serach.bindText(2, viewOf(url));
        serach.bindText(3, viewOf(path));
        serach.bindText(4, viewOf(header));
        serach.bindText(5, viewOf(page.text1));
        serach.bindText(6, viewOf(page.text2));
        bindStatus(serach, 7, src.status);
        serach.run();
        title.bind(1, static_cast<long long>(src.id));
        bindStatus(title, 2, src.status);
        title.bindBlob(3, foldedOrNull(page.foldedTitle, src.header.isNull()));
        title.bindText(4, viewOf(url));
        title.bindText(5, viewOf(path));
        title.bindText(6, viewOf(header));
        title.run();
        text.bind(1, static_cast<long long>(src.id));
        bindStatus(text, 2, src.status);
        text.bindBlob(3, foldedOrNull(page.folded1, page.text1.isNull()));
        text.bindBlob(4, foldedOrNull(page.folded2, page.text2.isNull()));
        text.run();
        batch.push_back(
            {std::move(page.grams), std::move(page.shardEnds), std::move(page.words), std::move(page.wordEnds)});
        batchIds.push_back(src.id);
        if (batch.size() == kFillBatch || i + 1 == total) {
            startFill();
            reported = i + 1;
            if (progress) {
                progress(qsizetype(i + 1), qsizetype(total));
            }
        }
    }
    // The last batch, when the last pages were left out.
    if (!batch.empty()) {
        startFill();
    }
    if (progress && reported != total) {
        progress(qsizetype(total), qsizetype(total));
    }
    finishFill();
    postings.forEachMerged([&](std::int64_t key, std::string_view posting) {
        gram.bind(1, static_cast<long long>(key));
        gram.bindBlob(2, std::string_view(posting.data() ? posting.data() : "", posting.size()));
        gram.run();
    });
    SqliteStatement vocab = db.prepare("INSERT INTO fold_vocab (part, words) VALUES (?, ?)");
    // The lists come in the order of the words' first pages, not of their numbers; they are put in a
    // temporary table first and copied in number order, so that the file's bytes do not depend on the
    // order (or the threads) the pages were read in.
    db.exec("CREATE TEMP TABLE word_lists (word INTEGER PRIMARY KEY, docs BLOB NOT NULL)");
    SqliteStatement word = db.prepare("INSERT INTO temp.word_lists (word, docs) VALUES (?, ?)");
    words.write(
        [&](long long part, std::string_view list) {
            vocab.bind(1, part);
            vocab.bindBlob(2, list);
            vocab.run();
        },
        [&](long long number, std::string_view posting) {
            word.bind(1, number);
            word.bindBlob(2, std::string_view(posting.data() ? posting.data() : "", posting.size()));
            word.run();
        });
    word = SqliteStatement();
    db.exec("INSERT INTO fold_word (word, docs) SELECT word, docs FROM temp.word_lists ORDER BY word; DROP TABLE "
            "temp.word_lists");
    // The sections by id, while the range is one a search can hold in memory; past it the search reads
    // them from the titles.
    if (!sections.empty() && lastId - firstId < SectionTable::kPart * 64) {
        SqliteStatement part = db.prepare("INSERT INTO fold_status (part, statuses) VALUES (?, ?)");
        std::string bytes(size_t(lastId - firstId + 1), '\0');
        for (const auto &[id, section] : sections) {
            bytes[size_t(id - firstId)] = char(section);
        }
        for (size_t from = 0; from < bytes.size(); from += size_t(SectionTable::kPart)) {
            part.bind(1, static_cast<long long>(from / size_t(SectionTable::kPart)));
            part.bindBlob(2, std::string_view(bytes).substr(from, size_t(SectionTable::kPart)));
            part.run();
        }
    }
    SqliteStatement meta = db.prepare("INSERT INTO fold_meta (key, value) VALUES (?1, ?2)");
    const std::pair<const char *, long long> numbers[] = {{"format", SearchSchema::FormatVersion},
                                                          {"documents", static_cast<long long>(sections.size())},
                                                          {"stale", 0},
                                                          {"min_id", sections.empty() ? 0 : firstId},
                                                          {"max_id", sections.empty() ? -1 : lastId},
                                                          {"serach_rows", fingerprint.rows()}};
    for (const auto &[key, value] : numbers) {
        meta.bindText(1, key);
        meta.bind(2, value);
        meta.run();
    }
    const QByteArray digest = fingerprint.digest();
    meta.bindText(1, "serach_digest");
    meta.bindText(2, viewOf(digest));
    meta.run();
    db.exec(SearchSchema::CreateTitleIndex);
    // Last, so that the build's own rows do not fire them: any later change marks the tables stale.
    for (const char *table : SearchSchema::WatchedTables()) {
        for (const char *event : SearchSchema::WatchedEvents) {
            db.exec(SearchSchema::StaleTrigger(table, event).c_str());
        }
    }
    db.exec("COMMIT");
    // Readers open the file read-only; leave it in the ordinary rollback-journal mode.
    db.exec("PRAGMA journal_mode = DELETE");
}

} // namespace

namespace {

// The number of a page named "<n>.htm" (n from 1, no leading zero), or 0 for any other name.
int pageNumber(const QString &name) {
    if (!name.endsWith(QLatin1String(".htm")) || name.size() < 5 || name.front() == u'0') {
        return 0;
    }
    bool ok = false;
    const int n = QStringView(name).chopped(4).toInt(&ok);
    const bool digits = std::all_of(name.begin(), name.end() - 4, [](QChar c) { return c >= u'0' && c <= u'9'; });
    return ok && digits && n > 0 ? n : 0;
}

} // namespace

std::vector<IndexSource> CatalogueSources(const QString &treeDir) {
    std::vector<IndexSource> sources;
    const QDir tree(treeDir);
    const DocumentTree resolved(treeDir);
    qint64 id = 0;
    for (const CatalogueSection &section : Catalogue::sections()) {
        for (const CatalogueTitle &title : Catalogue::titles(section.section)) {
            IndexSource s;
            s.id = ++id;
            s.url = Catalogue::pageUrl(title);
            s.path = section.name.toString();
            s.header = title.caption.toString();
            s.status = int(section.section);
            s.tree = resolved;
            s.file = tree.filePath(Catalogue::pageInTree(section.section, title.tag));
            sources.push_back(std::move(s));
        }
    }
    // The other pages of a section's folder, which no screen lists but the search finds: a
    // publisher's collection holds far more pages than the screens. By section and number, after
    // the catalogue's, each titled by its own <title>. Anything listed that is not a regular file
    // inside the tree fails the build when it is read, as a catalogue page would.
    for (const CatalogueSection &section : Catalogue::sections()) {
        const QString folder = QString::fromLatin1(section.folder);
        std::vector<int> listed;
        for (const CatalogueTitle &title : Catalogue::titles(section.section)) {
            listed.push_back(title.tag);
        }
        std::sort(listed.begin(), listed.end());
        std::vector<int> extra;
        const QDir pages(tree.filePath(folder));
        for (const QString &name :
             pages.entryList({QStringLiteral("*.htm")}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            const int n = pageNumber(name);
            if (n > 0 && !std::binary_search(listed.begin(), listed.end(), n)) {
                extra.push_back(n);
            }
        }
        std::sort(extra.begin(), extra.end());
        for (int n : extra) {
            IndexSource s;
            s.id = ++id;
            s.url = Catalogue::pageUrl(section.section, n);
            s.path = section.name.toString();
            s.status = int(section.section);
            s.tree = resolved;
            s.file = tree.filePath(Catalogue::pageInTree(section.section, n));
            sources.push_back(std::move(s));
        }
    }
    return sources;
}

SplitPageText SplitText(const QString &text, int limit) {
    if (text.size() <= limit) {
        return {text, QString()};
    }
    qsizetype cut = text.lastIndexOf(u'\n', limit);
    qsizetype rest = cut + 1;
    if (cut <= 0) {
        cut = text.lastIndexOf(u' ', limit);
        rest = cut + 1;
    }
    if (cut <= 0) {
        const QString head = CutText(text, limit);
        return {head, text.mid(head.size())};
    }
    return {text.left(cut), text.mid(rest)};
}

namespace {

QString buildDatabase(const QString &outFile, size_t total, const std::function<PreparedPage(size_t)> &prepare,
                      const std::function<size_t(size_t)> &cost,
                      const std::function<void(qsizetype, qsizetype)> &progress, unsigned threads,
                      QStringList *missing = nullptr) {
    const QString target = QFileInfo(outFile).absoluteFilePath();
    const QString temporary = target + QStringLiteral(".building");
    if (const QString problem = TreeFiles::OutputProblem(target); !problem.isEmpty()) {
        return problem;
    }
    // The temporary file is made new here, never through a name that is already there (a link planted
    // in its place, say), and a refusal says why.
    QFile::remove(temporary);
    {
        QFile created(temporary);
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // The file named is the one asked for; the temporary one beside it is what failed.
            return QStringLiteral("cannot create the output file %1: %2 (writing %3 beside it)")
                .arg(QDir::toNativeSeparators(target), created.errorString().toLower(),
                     QFileInfo(temporary).fileName());
        }
    }
    QString error;
    try {
        SqliteConnection db = SqliteConnection::openForWriting(temporary);
        writeDatabase(db, QFileInfo(target).absolutePath(), total, prepare, cost, progress, threads, missing);
        BuildSeal::write(db, temporary);
        db.close();
    } catch (const SearchError &e) {
        error = e.message();
    }
    if (!error.isEmpty()) {
        if (missing) {
            missing->clear();
        }
        QFile::remove(temporary);
        return error;
    }
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(temporary.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), ec);
    if (ec) {
        QFile::remove(temporary);
        return QStringLiteral("%1: %2").arg(target, QString::fromLocal8Bit(ec.message()));
    }
    return {};
}

} // namespace

// The order pages are written in: by id, as the posting lists need.
template <typename Row> std::vector<size_t> idOrder(const std::vector<Row> &rows) {
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rows[a].id < rows[b].id; });
    return order;
}

QString BuildSearchDatabase(const std::vector<IndexSource> &sources, const QString &outFile,
                            const std::function<void(qsizetype, qsizetype)> &progress, unsigned threads,
                            QStringList *missingPages) {
    const std::vector<size_t> order = idOrder(sources);
    // A page's cost is its size on disk, or nothing when it cannot be told: reading it says why.
    return buildDatabase(
        outFile, sources.size(), [&](size_t i) { return prepareSource(sources[order[i]]); },
        [&](size_t i) { return size_t(std::max<qint64>(0, QFileInfo(sources[order[i]].file).size())); }, progress,
        threads, missingPages);
}

QString BuildSearchDatabase(const std::vector<IndexRecord> &records, const QString &outFile, unsigned threads) {
    const std::vector<size_t> order = idOrder(records);
    return buildDatabase(
        outFile, records.size(), [&](size_t i) { return prepareRecord(records[order[i]]); },
        [&](size_t i) {
            const IndexRecord &r = records[order[i]];
            return size_t(r.text1.size() + r.text2.size());
        },
        {}, threads);
}
