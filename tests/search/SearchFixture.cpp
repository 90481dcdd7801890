/*
 * Makes database files for the search tests out of rows held in memory. The rows come from a fixed
 * set or a seeded generator. They go either to writePlain, which inserts them through SQLite in
 * the order given, or to buildIndexed, which sorts a copy by id and hands it to the builder.
 * Errors surface as QtTest failures, except in buildIndexed, which returns the builder's message
 * for the caller to compare. execute runs further SQL on a file afterwards.
 */
#include "tests/search/SearchFixture.h"

#include "search/core/SearchSchema.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace SearchFixture {

// Null and empty differ here: row 40 has an empty path and row 50 a null one, and bind() keeps
// them apart in a plain file.
std::vector<IndexRecord> records() {
    const QString code = u"Əmək Məcəlləsi"_s;
    const QString cabinet = u"Nazirlər Kabinetinin Qərarları"_s;
    const QString other = u"Digər Normativ və Direktiv Sənədlər"_s;
    // Written out of id order on purpose: results must come in id order all the same.
    return {
        {30, u"file\\NK\\2.htm"_s, cabinet, u"Qərar 'Sosial sığorta' haqqında"_s, u"SOSİAL SIĞORTA haqqı"_s, {}, 2},
        {10, u"file\\EM\\1.htm"_s, code, u"Ümumi müddəalar"_s, u"İşəgötürən işçinin hüquqlarını təmin edir."_s, {}, 1},
        {20, u"file\\EM\\2.htm"_s, code, u"İŞÇİNİN hüquqları"_s, u"ISITMA və işıqlandırma"_s,
         u"gecə növbəsi üçün əlavə ödəniş"_s, 1},
        {40, u"file\\DNDS\\1.htm"_s, u""_s, u"Şəxsi iş"_s, u"Şəxsi işdə sənədlər saxlanılır."_s, u""_s, 3},
        {50, u"file\\DNDS\\2.htm"_s, {}, u"Qış_vaxtı 100% ödəniş"_s, u"Iğdır və ığdırlı"_s, {}, 3},
        {60, u"file\\X\\1.htm"_s, u"Arxiv"_s, u"Ümumi arxiv sənədi"_s, u"işçinin arxivi"_s, {}, 4},
        {70, u"file\\X\\2.htm"_s, u"Arxiv"_s, u"Ümumi statussuz sənəd"_s, u"işçinin statussuz sənədi"_s, {}, {}},
        {80, {}, u"Boş"_s, {}, {}, {}, 3},
        {5, u"file\\NK\\1.htm"_s, cabinet, u"Əmək haqqının minimum məbləği"_s, u"əmək haqqı"_s, {}, 2},
    };
}

std::vector<IndexRecord> wordCorpus(int count, quint32 seed) {
    const QStringList words = {u"əmək"_s,  u"İşçi"_s,   u"qərarı"_s, u"haqqı"_s, u"SIĞORTA"_s, u"ödəniş"_s, u"Iğdır"_s,
                               u"şəxsi"_s, u"məbləğ"_s, u"növbə"_s,  u"ı"_s,     u"qaydası"_s, u"ƏLAVƏ"_s,  u"x"_s};
    QRandomGenerator rng(seed);
    std::vector<IndexRecord> rows;
    for (int i = 1; i <= count; ++i) {
        // Mostly blanks between the words, now and then a mark, a line break or two blanks.
        auto text = [&](int n) {
            // Six of the ten entries are a single blank, which makes it the likeliest separator.
            // The bound 10 below is exclusive and must match the length of this list.
            static const QString runs[] = {u" "_s, u" "_s,  u" "_s,  u" "_s,  u" "_s,
                                           u" "_s, u", "_s, u". "_s, u"\n"_s, u"  "_s};
            QString t;
            for (int w = 0; w < n; ++w) {
                t += (w ? runs[rng.bounded(10)] : QString()) + words[int(rng.bounded(words.size()))];
            }
            return t;
        };
        // Draws 0 to 59 words; with 0 the text stays a null QString, not an empty one.
        QString text1 = text(int(rng.bounded(60)));
        // The rare phrase falls on multiples of 997, so 5000 pages hold it five times (997, 1994,
        // 2991, 3988, 4985).
        if (i % 997 == 0) {
            text1 += u" nadir söz"_s;
        }
        // Some titles are null: their texts are still found in text mode.
        rows.push_back({i, u"file\\%1.htm"_s.arg(i), u"P"_s, i % 7 ? text(8).toUpper() : QString(), text1,
                        i % 3 ? QString() : text(20), int(rng.bounded(4)) + 1});
    }
    return rows;
}

namespace {

// Accepts SQLITE_DONE as well as SQLITE_OK because a finished insert step returns it, while exec
// and prepare return SQLITE_OK.
void check(sqlite3 *db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        QFAIL(sqlite3_errmsg(db));
    }
}

void bind(sqlite3_stmt *s, int i, const QString &text) {
    if (text.isNull()) {
        sqlite3_bind_null(s, i);
    } else {
        const QByteArray utf8 = text.toUtf8();
        // The length is in UTF-8 bytes, not characters ("ə" takes two). SQLITE_TRANSIENT makes
        // SQLite copy the bytes, which is needed because utf8 is gone before the statement is
        // stepped.
        sqlite3_bind_text(s, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
}

} // namespace

void writePlain(const QString &file, const std::vector<IndexRecord> &rows) {
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    check(db, sqlite3_exec(db, SearchSchema::CreateSerach().c_str(), nullptr, nullptr, nullptr));
    check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    sqlite3_stmt *s = nullptr;
    check(db, sqlite3_prepare_v2(db, SearchSchema::InsertSerach().c_str(), -1, &s, nullptr));
    for (const IndexRecord &r : rows) {
        using namespace SearchSchema; // the values take the columns' places, from 1
        sqlite3_bind_int64(s, Id + 1, r.id);
        bind(s, Url + 1, r.url);
        bind(s, Path + 1, r.path);
        bind(s, Header + 1, r.header);
        bind(s, Text1 + 1, r.text1);
        bind(s, Text2 + 1, r.text2);
        if (r.status) {
            sqlite3_bind_int(s, Status + 1, *r.status);
        } else {
            // Bindings outlive sqlite3_reset, so a missing status must be bound as null; otherwise
            // row 70 of records() would take status 4 from row 60 before it.
            sqlite3_bind_null(s, Status + 1);
        }
        check(db, sqlite3_step(s));
        // A stepped statement must be reset before it accepts new values.
        sqlite3_reset(s);
    }
    // sqlite3_close returns SQLITE_BUSY while a statement is still open.
    sqlite3_finalize(s);
    check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    QCOMPARE(sqlite3_close(db), SQLITE_OK);
}

QString buildIndexed(const std::vector<IndexRecord> &rows, const QString &file, unsigned threads) {
    std::vector<IndexRecord> sorted = rows;
    // A stable sort keeps rows with equal ids in the order given.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const IndexRecord &a, const IndexRecord &b) { return a.id < b.id; });
    IndexPages pages;
    pages.count = sorted.size();
    // Both callbacks refer to the local sorted copy, so pages must not be used after this function
    // returns.
    pages.read = [&](size_t i) { return IndexPage{QString(), sorted[i]}; };
    pages.cost = [&](size_t i) { return size_t(sorted[i].text1.size() + sorted[i].text2.size()); };
    return BuildSearchDatabase(pages, file, {}, threads);
}

void writeIndexed(const QString &file, const std::vector<IndexRecord> &rows) {
    QCOMPARE(buildIndexed(rows, file), QString());
}

void execute(const QString &file, const char *sql) {
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    char *message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    const QString text = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    // Closed before the check, since QVERIFY2 returns on failure and would leave the connection
    // open.
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(text));
}

} // namespace SearchFixture
