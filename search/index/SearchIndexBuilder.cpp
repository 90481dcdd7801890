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
#include "search/index/PageRows.h"
#include "search/index/PostingRuns.h"
#include "search/index/SpeedTableWriter.h"
#include "search/index/TreeFiles.h"
#include "search/index/WordPostings.h"
#include "shell/core/TreeLayout.h"
#include "text/AzerbaijaniFold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <limits>
#include <memory>
#include <numeric>
#include <thread>
#include <unordered_map>

namespace {

// The posting lists held in memory before they are written out as a run (PostingRuns.h): with the
// batch of pages and the engine's page cache, what the build holds whatever the size of the tree.
constexpr size_t kPostingBudget = 32 * 1024 * 1024;
constexpr size_t kWordPostingBudget = 16 * 1024 * 1024;
// The HTML of the pages read ahead of the writer at once; while it is read, a page takes ten to
// twenty times its HTML in memory. A tree of large pages is so read a few pages at a time.
constexpr size_t kHtmlAheadBudget = 16 * 1024 * 1024;
// Pages whose trigrams join the posting lists at once, and the most bytes of keys and places a batch
// holds: a tree of large pages fills a batch with a few of them.
constexpr size_t kFillBatch = 128;
constexpr size_t kFillBatchBytes = 16 * 1024 * 1024;

// The keys of a page for the character and the word index, grouped by the shard that keeps them.
struct PageKeys {
    std::vector<std::int64_t> grams;        // the trigrams of both texts, each once
    std::vector<size_t> gramEnds;           // grams grouped by shard: shard n's end (PostingRuns::shardOf)
    std::vector<WordIndex::PageWord> words; // the words of both texts, each once, with their places
    std::vector<size_t> wordEnds;           // words grouped by shard: shard n's end (WordPostings::shardOf)
};

// A page read, converted and folded, ready to insert.
struct PreparedPage {
    QString error;
    bool missing = false; // the page is not there: left out when the build allows it
    PageRow row;
    PageKeys keys;
};

QByteArray utf8OrNull(const QString &text) {
    if (text.isNull()) {
        return {};
    }
    QByteArray utf8 = text.toUtf8();
    return utf8.isNull() ? QByteArray("") : utf8;
}

std::optional<std::string_view> optionalOf(const QByteArray &utf8) {
    return utf8.isNull() ? std::nullopt
                         : std::optional<std::string_view>(std::string_view(utf8.constData(), size_t(utf8.size())));
}

std::string foldedOf(const QByteArray &utf8) {
    return FoldUtf8(std::string_view(utf8.constData(), size_t(utf8.size())));
}

PageRow rowOf(const IndexRecord &record) {
    PageRow row;
    row.id = record.id;
    row.status = record.status;
    row.text1 = utf8OrNull(record.text1);
    row.text2 = utf8OrNull(record.text2);
    row.url = utf8OrNull(record.url);
    row.path = utf8OrNull(record.path);
    row.header = utf8OrNull(record.header);
    // What a result shows of them: the copy a result reads is no longer than that.
    auto shown = [](const QString &text) { return text.isNull() ? QByteArray() : utf8OrNull(ShownText(text)); };
    row.shownUrl = shown(record.url);
    row.shownPath = shown(record.path);
    row.shownHeader = shown(record.header);
    SerachFingerprint::Row digested;
    digested.id = record.id;
    digested.url = optionalOf(row.url);
    digested.path = optionalOf(row.path);
    digested.header = optionalOf(row.header);
    digested.text1 = optionalOf(row.text1);
    digested.text2 = optionalOf(row.text2);
    if (record.status) {
        digested.status = *record.status;
    }
    row.digest = SerachFingerprint::rowDigest(digested);
    row.folded1 = foldedOf(row.text1);
    row.folded2 = foldedOf(row.text2);
    row.foldedTitle = record.header.isNull() ? std::string() : FoldText(record.header);
    return row;
}

IndexPage readSource(const IndexSource &source) {
    QString error;
    const DocumentTree tree =
        source.tree.root().isEmpty() ? DocumentTree(QFileInfo(source.file).absolutePath()) : source.tree;
    const QByteArray html = TreeFiles::ReadPage(tree, source.file, &error);
    if (!error.isEmpty()) {
        // Nothing there, as the viewer would find it: a page a tree lacks, not one it must not have.
        return {error, {}, tree.lookup(source.file).verdict == DocumentTree::Verdict::Missing};
    }
    const HtmlPage read = ReadHtmlPage(html);
    const SplitPageText split = SplitText(read.text, SearchSchema::TextSplit);
    // A page no screen lists is known by its own title, or else by its name in the tree.
    const QString header = !source.header.isNull() ? source.header : (read.title.isEmpty() ? source.url : read.title);
    IndexRecord record{source.id, source.url, source.path, header, split.text1, split.text2, source.status};
    if (record.text1.isNull()) {
        record.text1 = QLatin1String("");
    }
    return {QString(), std::move(record), false};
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

// The keys of a batch of pages join the posting lists on a thread per shard, while the writer goes
// on with the next batch.
class PostingFill {
public:
    PostingFill(PostingRuns &postings, WordPostings &words) : m_postings(postings), m_words(words) {}
    ~PostingFill() { m_fill.clear(); }

    /// Adds a written page's keys to the batch; a full batch starts joining.
    void add(long long id, PageKeys &&keys) {
        m_batchBytes += keys.grams.size() * sizeof(std::int64_t);
        for (const WordIndex::PageWord &w : keys.words) {
            m_batchBytes += w.word.size() + w.places.size() + sizeof(WordIndex::PageWord);
        }
        m_batch.push_back(std::move(keys));
        m_batchIds.push_back(id);
        if (m_batch.size() == kFillBatch || m_batchBytes > kFillBatchBytes) {
            start();
        }
    }

    /// Joins what is left and waits for every batch.
    void finish() {
        start();
        wait();
    }

private:
    void wait() {
        m_fill.clear();    // joins
        m_filling.clear(); // its keys are in the lists now
        m_postings.spillIfFull();
        m_words.spillIfFull();
    }

    void start() {
        wait();
        std::swap(m_filling, m_batch);
        std::swap(m_fillingIds, m_batchIds);
        m_batch.clear();
        m_batchIds.clear();
        m_batchBytes = 0;
        for (size_t shard = 0; shard < m_postings.shards(); ++shard) {
            m_fill.emplace_back([this, shard] {
                for (size_t p = 0; p < m_filling.size(); ++p) {
                    const PageKeys &k = m_filling[p];
                    for (size_t i = shard ? k.gramEnds[shard - 1] : 0; i < k.gramEnds[shard]; ++i) {
                        m_postings.add(shard, k.grams[i], m_fillingIds[p]);
                    }
                    for (size_t i = shard ? k.wordEnds[shard - 1] : 0; i < k.wordEnds[shard]; ++i) {
                        m_words.add(shard, k.words[i].word, m_fillingIds[p], k.words[i].places);
                    }
                }
            });
        }
    }

    PostingRuns &m_postings;
    WordPostings &m_words;
    std::vector<PageKeys> m_filling; // the keys of the batch that is joining
    std::vector<long long> m_fillingIds;
    std::vector<PageKeys> m_batch;
    std::vector<long long> m_batchIds;
    size_t m_batchBytes = 0;
    std::vector<std::jthread> m_fill;
};

void writeSchema(SqliteConnection &db) {
    const QByteArray pragmas = QStringLiteral("PRAGMA page_size = %1; PRAGMA journal_mode = OFF; "
                                              "PRAGMA synchronous = OFF; PRAGMA cache_size = -32768")
                                   .arg(SearchSchema::PageSize)
                                   .toUtf8();
    db.exec(pragmas.constData());
    db.exec(SearchSchema::CreateSerach().c_str());
    for (const SearchSchema::SpeedTable &table : SearchSchema::SpeedTables) {
        db.exec(SearchSchema::CreateStatement(table).c_str());
    }
}

// Writes every table; throws SearchError with the engine's text, or with a page's own error.
void writeDatabase(SqliteConnection &db, const QString &folder, const IndexPages &pages,
                   const std::function<void(qsizetype, qsizetype)> &progress, unsigned threads, QStringList *missing) {
    writeSchema(db);
    db.exec("BEGIN");
    // Pages are read, converted and folded on the worker threads, ahead of the one connection that
    // writes them in id order.
    const unsigned workers = threads ? threads : std::max(1u, std::thread::hardware_concurrency());
    PostingRuns postings(folder, workers, kPostingBudget);
    WordPostings words(folder, workers, kWordPostingBudget);
    {
        // A worker also puts a page's keys in order of shard, so that each shard's thread reads only its own.
        OrderedWork<PreparedPage> work(
            pages.count, workers, size_t(workers) * 4,
            [&](size_t i) {
                IndexPage page = pages.read(i);
                PreparedPage prepared;
                if (!page.error.isEmpty()) {
                    prepared.error = page.error;
                    prepared.missing = page.missing;
                    return prepared;
                }
                prepared.row = rowOf(page.record);
                PageKeys &keys = prepared.keys;
                keys.grams = TrigramIndex::PageKeys(prepared.row.folded1, prepared.row.folded2);
                keys.words = WordIndex::PageWords(prepared.row.folded1, prepared.row.folded2);
                keys.gramEnds = groupByShard(keys.grams, postings);
                keys.wordEnds = groupByShard(keys.words, words);
                return prepared;
            },
            kHtmlAheadBudget, pages.cost);
        PageRows rows(db);
        PostingFill fill(postings, words);
        for (size_t i = 0; i < pages.count; ++i) {
            PreparedPage page = work.take();
            if (page.missing && missing) {
                missing->append(page.error);
                continue;
            }
            if (!page.error.isEmpty()) {
                throw SearchError(page.error);
            }
            if (rows.count() > 0 && page.row.id <= rows.lastId()) {
                throw SearchError(QStringLiteral("page %1 comes after page %2: pages must come in ascending id order")
                                      .arg(page.row.id)
                                      .arg(rows.lastId()));
            }
            rows.write(page.row);
            fill.add(page.row.id, std::move(page.keys));
            if (progress && ((i + 1) % kFillBatch == 0 || i + 1 == pages.count)) {
                progress(qsizetype(i + 1), qsizetype(pages.count));
            }
        }
        fill.finish();
        // The word lists are merged and laid out in their order on a thread of their own while the
        // character index is written; the database is written in the same order as ever.
        std::future<SpeedTableWriter::WordLists> gathering =
            std::async(std::launch::async, [&] { return SpeedTableWriter::GatherWords(words, folder); });
        try {
            SpeedTableWriter::WriteGrams(db, postings);
        } catch (...) {
            gathering.wait();
            throw;
        }
        SpeedTableWriter::WordLists gathered = gathering.get();
        const SpeedTableWriter::WordCounts counts = SpeedTableWriter::WriteWords(db, gathered);
        SpeedTableWriter::WriteTitles(db, rows);
        const long long sectionParts = SpeedTableWriter::WriteSections(db, rows);
        SpeedTableWriter::WriteFormat(db, rows, counts, sectionParts);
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
    for (const SectionFacts &section : Sections::all()) {
        for (const CatalogueTitle &title : Catalogue::titles(section.section)) {
            IndexSource s;
            s.id = ++id;
            s.url = Catalogue::pageUrl(title);
            s.path = section.name.toString();
            s.header = title.caption.toString();
            s.status = int(section.section);
            s.tree = resolved;
            s.file = tree.filePath(TreeLayout::pageInTree(section.section, title.tag));
            sources.push_back(std::move(s));
        }
    }
    // The other pages of a section's folder, which no screen lists but the search finds: a
    // publisher's collection holds far more pages than the screens. By section and number, after
    // the catalogue's, each titled by its own <title>. Anything listed that is not a regular file
    // inside the tree fails the build when it is read, as a catalogue page would.
    for (const SectionFacts &section : Sections::all()) {
        std::vector<int> listed;
        for (const CatalogueTitle &title : Catalogue::titles(section.section)) {
            listed.push_back(title.tag);
        }
        std::sort(listed.begin(), listed.end());
        std::vector<int> extra;
        const QDir pages(tree.filePath(section.folder));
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
            s.url = TreeLayout::pageUrl(section.section, n);
            s.path = section.name.toString();
            s.status = int(section.section);
            s.tree = resolved;
            s.file = tree.filePath(TreeLayout::pageInTree(section.section, n));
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
        cut = limit;
        if (text[cut - 1].isHighSurrogate()) {
            --cut;
        }
        rest = cut;
    }
    return {text.left(cut), text.mid(rest)};
}

namespace {

QString buildDatabase(const QString &outFile, const IndexPages &pages,
                      const std::function<void(qsizetype, qsizetype)> &progress, unsigned threads,
                      QStringList *missing) {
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
            return QStringLiteral("çıxış faylı %1 yaradıla bilmir (yanındakı %3 faylı açılmadı): %2")
                .arg(QDir::toNativeSeparators(target), created.errorString(), QFileInfo(temporary).fileName());
        }
    }
    QString error;
    try {
        SqliteConnection db = SqliteConnection::openForWriting(temporary);
        writeDatabase(db, QFileInfo(target).absolutePath(), pages, progress, threads, missing);
        BuildSeal::write(db, temporary);
        db.close();
    } catch (const SearchError &e) {
        error = e.message();
    } catch (const std::exception &e) {
        // Nothing leaves the build but its answer: a thread that cannot start, memory that runs out.
        error = QStringLiteral("%1 yazıla bilmədi: %2")
                    .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(e.what()));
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

IndexPages SourcePages(const std::vector<IndexSource> &sources) {
    // Written in id order, as the posting lists need.
    auto order = std::make_shared<std::vector<size_t>>(sources.size());
    std::iota(order->begin(), order->end(), size_t(0));
    std::stable_sort(order->begin(), order->end(), [&](size_t a, size_t b) { return sources[a].id < sources[b].id; });
    IndexPages pages;
    pages.count = sources.size();
    pages.read = [&sources, order](size_t i) { return readSource(sources[(*order)[i]]); };
    // A page's cost is its size on disk, or nothing when it cannot be told: reading it says why.
    pages.cost = [&sources, order](size_t i) {
        return size_t(std::max<qint64>(0, QFileInfo(sources[(*order)[i]].file).size()));
    };
    return pages;
}

QString BuildSearchDatabase(const IndexPages &pages, const QString &outFile,
                            const std::function<void(qsizetype, qsizetype)> &progress, unsigned threads,
                            QStringList *missingPages) {
    return buildDatabase(outFile, pages, progress, threads, missingPages);
}

QString BuildSearchDatabase(const std::vector<IndexSource> &sources, const QString &outFile,
                            const std::function<void(qsizetype, qsizetype)> &progress, unsigned threads,
                            QStringList *missingPages) {
    return buildDatabase(outFile, SourcePages(sources), progress, threads, missingPages);
}
