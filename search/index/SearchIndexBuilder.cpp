#include "SearchIndexBuilder.h"

#include "AzerbaijaniFold.h"
#include "Catalogue.h"
#include "HtmlText.h"
#include "SearchSchema.h"
#include "TrigramIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <numeric>
#include <sqlite3.h>
#include <thread>
#include <unordered_map>

namespace {

// A page read, converted and folded, ready to insert.
struct PreparedPage {
    QString error;
    IndexRecord record;
    QByteArray text1;
    QByteArray text2; // null when not split
    std::string folded1;
    std::string folded2;
    std::string foldedTitle;
    std::vector<std::int64_t> grams; // the trigrams of both texts, sorted, each once
    qsizetype htmlBytes = 0;
};

// The posting lists being gathered, cut into shards by key so that the threads fill them side by side.
class PostingShards {
public:
    explicit PostingShards(size_t shards) : m_shards(shards) {}
    size_t count() const { return m_shards.size(); }
    size_t shardOf(std::int64_t key) const {
        return size_t((std::uint64_t(key) * 0x9E3779B97F4A7C15ULL) >> 40) % m_shards.size();
    }
    void add(size_t shard, std::int64_t key, long long id) {
        Posting &p = m_shards[shard][key];
        TrigramIndex::AppendPosting(p.bytes, p.last, id);
    }
    /// All lists in key order, for writing.
    std::vector<std::pair<std::int64_t, const std::string *>> sorted() const {
        std::vector<std::pair<std::int64_t, const std::string *>> all;
        for (const auto &shard : m_shards) {
            for (const auto &[key, posting] : shard) {
                all.emplace_back(key, &posting.bytes);
            }
        }
        std::sort(all.begin(), all.end());
        return all;
    }

private:
    struct Posting {
        std::string bytes;
        long long last = 0;
    };
    std::vector<std::unordered_map<std::int64_t, Posting>> m_shards;
};

QByteArray utf8OrNull(const QString &text) {
    if (text.isNull()) {
        return {};
    }
    QByteArray utf8 = text.toUtf8();
    return utf8.isNull() ? QByteArray("") : utf8;
}

std::string foldedOf(const QByteArray &utf8) {
    return FoldUtf8(std::string_view(utf8.constData(), size_t(utf8.size())));
}

PreparedPage prepareRecord(const IndexRecord &record) {
    PreparedPage page;
    page.record = record;
    page.text1 = utf8OrNull(record.text1);
    page.text2 = utf8OrNull(record.text2);
    page.folded1 = foldedOf(page.text1);
    page.folded2 = foldedOf(page.text2);
    page.foldedTitle = record.header.isNull() ? std::string() : FoldText(record.header);
    page.grams = TrigramIndex::PageKeys(page.folded1);
    if (!page.folded2.empty()) {
        const std::vector<std::int64_t> more = TrigramIndex::PageKeys(page.folded2);
        std::vector<std::int64_t> both;
        std::set_union(page.grams.begin(), page.grams.end(), more.begin(), more.end(), std::back_inserter(both));
        page.grams = std::move(both);
    }
    return page;
}

PreparedPage prepareSource(const IndexSource &source) {
    QFile file(source.file);
    if (!file.open(QIODevice::ReadOnly)) {
        PreparedPage failed;
        failed.error = QStringLiteral("%1: %2").arg(source.file, file.errorString());
        return failed;
    }
    const QByteArray html = file.readAll();
    const SplitPageText split = SplitText(HtmlToText(html), SearchSchema::TextSplit);
    IndexRecord record{source.id, source.url, source.path, source.header, split.text1, split.text2, source.status};
    if (record.text1.isNull()) {
        record.text1 = QLatin1String("");
    }
    PreparedPage page = prepareRecord(record);
    page.htmlBytes = html.size();
    return page;
}

class Writer {
public:
    explicit Writer(sqlite3 *db) : m_db(db) {}
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }
    bool exec(const char *sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    sqlite3_stmt *prepare(const char *sql) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        return stmt;
    }

private:
    sqlite3 *m_db;
};

void bindText(sqlite3_stmt *s, int i, const QByteArray &utf8) {
    if (utf8.isNull()) {
        sqlite3_bind_null(s, i);
    } else {
        sqlite3_bind_text(s, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
}

void bindBlob(sqlite3_stmt *s, int i, const std::string &bytes, bool null) {
    if (null) {
        sqlite3_bind_null(s, i);
    } else {
        sqlite3_bind_blob(s, i, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
    }
}

void bindStatus(sqlite3_stmt *s, int i, std::optional<int> status) {
    if (status) {
        sqlite3_bind_int(s, i, *status);
    } else {
        sqlite3_bind_null(s, i);
    }
}

bool stepDone(sqlite3_stmt *s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
}

QString writeDatabase(sqlite3 *db, size_t total, const std::function<PreparedPage(size_t)> &prepare,
                      const std::function<void(qsizetype, qsizetype)> &progress) {
    Writer w(db);
    const QByteArray pragmas = QStringLiteral("PRAGMA page_size = %1; PRAGMA journal_mode = OFF; "
                                              "PRAGMA synchronous = OFF; PRAGMA cache_size = -262144")
                                   .arg(SearchSchema::PageSize)
                                   .toUtf8();
    if (!w.exec(pragmas.constData()) || !w.exec(SearchSchema::CreateSerach) || !w.exec(SearchSchema::CreateMeta) ||
        !w.exec(SearchSchema::CreateFoldTitle) || !w.exec(SearchSchema::CreateFoldText) ||
        !w.exec(SearchSchema::CreateFoldIndex) || !w.exec("BEGIN")) {
        return w.error();
    }
    struct Statements {
        sqlite3_stmt *serach, *title, *text, *gram;
        ~Statements() {
            for (sqlite3_stmt *s : {serach, title, text, gram}) {
                sqlite3_finalize(s);
            }
        }
    } st{w.prepare("INSERT INTO serach (id, url, path, header, text1, text2, status) VALUES (?, ?, ?, ?, ?, ?, ?)"),
         w.prepare("INSERT INTO fold_title (id, status, title, url, path, header) VALUES (?, ?, ?, ?, ?, ?)"),
         w.prepare("INSERT INTO fold_text (id, status, text1, text2) VALUES (?, ?, ?, ?)"),
         w.prepare("INSERT INTO fold_gram (gram, docs) VALUES (?, ?)")};
    if (!st.serach || !st.title || !st.text || !st.gram) {
        return w.error();
    }

    // Pages are read, converted and folded on all cores a batch at a time; the one connection writes.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t batch = std::max<size_t>(64, cores * 16);
    std::vector<PreparedPage> pages;
    PostingShards postings(cores);
    for (size_t start = 0; start < total; start += batch) {
        const size_t end = std::min(total, start + batch);
        pages.assign(end - start, {});
        std::atomic<size_t> next{start};
        auto work = [&] {
            for (size_t i = next++; i < end; i = next++) {
                pages[i - start] = prepare(i);
            }
        };
        {
            std::vector<std::jthread> pool;
            for (unsigned t = 1; t < cores && t < end - start; ++t) {
                pool.emplace_back(work);
            }
            work();
        }
        for (size_t i = start; i < end; ++i) {
            const PreparedPage &page = pages[i - start];
            if (!page.error.isEmpty()) {
                return page.error;
            }
            const IndexRecord &src = page.record;
            const QByteArray url = src.url.toUtf8();
            const QByteArray path = src.path.toUtf8();
            const QByteArray header = src.header.toUtf8();
            sqlite3_bind_int64(st.serach, 1, src.id);
            bindText(st.serach, 2, url);
            bindText(st.serach, 3, path);
            bindText(st.serach, 4, header);
            bindText(st.serach, 5, page.text1);
            bindText(st.serach, 6, page.text2);
            bindStatus(st.serach, 7, src.status);
            sqlite3_bind_int64(st.title, 1, src.id);
            bindStatus(st.title, 2, src.status);
            bindBlob(st.title, 3, page.foldedTitle, src.header.isNull());
            bindText(st.title, 4, url);
            bindText(st.title, 5, path);
            bindText(st.title, 6, header);
            sqlite3_bind_int64(st.text, 1, src.id);
            bindStatus(st.text, 2, src.status);
            bindBlob(st.text, 3, page.folded1, page.text1.isNull());
            bindBlob(st.text, 4, page.folded2, page.text2.isNull());
            if (!stepDone(st.serach) || !stepDone(st.title) || !stepDone(st.text)) {
                return w.error();
            }
        }
        // The batch's trigrams join the posting lists, each shard on its own thread, pages in id order.
        {
            auto fill = [&](size_t shard) {
                for (size_t i = start; i < end; ++i) {
                    const PreparedPage &page = pages[i - start];
                    for (std::int64_t key : page.grams) {
                        if (postings.shardOf(key) == shard) {
                            postings.add(shard, key, page.record.id);
                        }
                    }
                }
            };
            std::vector<std::jthread> pool;
            for (size_t shard = 1; shard < postings.count(); ++shard) {
                pool.emplace_back(fill, shard);
            }
            fill(0);
        }
        if (progress) {
            progress(qsizetype(end), qsizetype(total));
        }
    }
    const QByteArray meta = QStringLiteral("INSERT INTO fold_meta (key, value) VALUES ('format', %1), "
                                           "('documents', %2)")
                                .arg(SearchSchema::FormatVersion)
                                .arg(qsizetype(total))
                                .toUtf8();
    for (const auto &[key, posting] : postings.sorted()) {
        sqlite3_bind_int64(st.gram, 1, key);
        sqlite3_bind_blob(st.gram, 2, posting->data(), int(posting->size()), SQLITE_STATIC);
        if (!stepDone(st.gram)) {
            return w.error();
        }
    }
    if (!w.exec(meta.constData()) || !w.exec(SearchSchema::CreateTitleIndex) || !w.exec("COMMIT")) {
        return w.error();
    }
    // Readers open the file read-only; leave it in the ordinary rollback-journal mode.
    if (!w.exec("PRAGMA journal_mode = DELETE")) {
        return w.error();
    }
    return {};
}

} // namespace

std::vector<IndexSource> CatalogueSources(const QString &treeDir) {
    std::vector<IndexSource> sources;
    const QDir tree(treeDir);
    qint64 id = 0;
    for (const CatalogueSection &section : Catalogue::sections()) {
        for (const CatalogueTitle &title : Catalogue::titles(section.section)) {
            IndexSource s;
            s.id = ++id;
            s.url = Catalogue::pageUrl(title);
            s.path = section.name.toString();
            s.header = title.caption.toString();
            s.status = int(section.section);
            s.file = tree.filePath(QString::fromLatin1(section.folder) + QLatin1Char('/') + QString::number(title.tag) +
                                   QStringLiteral(".htm"));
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

QString buildDatabase(const QString &outFile, size_t total, const std::function<PreparedPage(size_t)> &prepare,
                      const std::function<void(qsizetype, qsizetype)> &progress) {
    const QString target = QFileInfo(outFile).absoluteFilePath();
    const QString temporary = target + QStringLiteral(".building");
    QFile::remove(temporary);
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        return QStringLiteral("%1: cannot create the folder").arg(QFileInfo(target).absolutePath());
    }
    sqlite3 *db = nullptr;
    const QByteArray tempPath = temporary.toUtf8();
    QString error;
    if (sqlite3_open_v2(tempPath.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("cannot open %1").arg(temporary);
    } else {
        error = writeDatabase(db, total, prepare, progress);
    }
    if (sqlite3_close(db) != SQLITE_OK && error.isEmpty()) {
        error = QStringLiteral("cannot close %1").arg(temporary);
    }
    if (!error.isEmpty()) {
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
                            const std::function<void(qsizetype, qsizetype)> &progress) {
    const std::vector<size_t> order = idOrder(sources);
    return buildDatabase(
        outFile, sources.size(), [&](size_t i) { return prepareSource(sources[order[i]]); }, progress);
}

QString BuildSearchDatabase(const std::vector<IndexRecord> &records, const QString &outFile) {
    const std::vector<size_t> order = idOrder(records);
    return buildDatabase(outFile, records.size(), [&](size_t i) { return prepareRecord(records[order[i]]); }, {});
}
