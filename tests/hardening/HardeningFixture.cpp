/*
 * Builds the small search database the fault tests start from, lets them alter it with raw SQL,
 * and takes hashes and folder listings to compare before and after a fault. The helpers share no
 * state and work only on the paths given. Failures are reported through QVERIFY2, which leaves
 * just the helper, so a calling test runs on unless it checks for the failure itself.
 */
#include "tests/hardening/HardeningFixture.h"

#include "tests/search/SearchFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace HardeningFixture {

std::vector<IndexRecord> records() {
    // The 70000 letters of row 4 take 140000 bytes in UTF-8, two for each.
    return {
        {1, u"file\\EM\\3.htm"_s, u"Əmək Məcəlləsi"_s, u"Əmək müqaviləsi"_s, u"İşçi ilə işəgötürən arasında"_s, {}, 1},
        {2, u"file\\NK\\12.htm"_s, u"Nazirlər Kabineti"_s, u"Qərar 12: 'Sosial' müavinət?"_s, u"Sual? Cavab."_s, {}, 2},
        {3, u"file\\DNDS\\4.htm"_s, u"Digər sənədlər"_s, u"Vergi \u200Fsifarişi"_s, u"ə\u200Fə"_s, {}, 3},
        {4, u"file\\EM\\7.htm"_s, u"Əmək Məcəlləsi"_s, u"İŞÇİ HÜQUQLARI"_s, QString(70000, u'ş'), u"son"_s, 1},
        {5, u"file\\DNDS\\9.htm"_s, u"Digər sənədlər"_s, u"Dövlət rüsumu haqqında"_s, u"Ə"_s, {}, 3},
    };
}

void writeIndexed(const QString &file) {
    const QString error = SearchFixture::buildIndexed(records(), file);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void execute(const QString &file, const char *sql) {
    sqlite3 *db = nullptr;
    const int opened = sqlite3_open(QFile::encodeName(file).constData(), &db);
    char *message = nullptr;
    const int rc = opened == SQLITE_OK ? sqlite3_exec(db, sql, nullptr, nullptr, &message) : opened;
    // Copied before the message is freed and the handle closed, as SQLite owns both texts. The
    // handle is closed even after a failed open, and before QVERIFY2 can return.
    const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(text));
}

QByteArray fileHash(const QString &file) {
    QFile f(file);
    if (!QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly)) {
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result();
}

QStringList folderListing(const QString &dir) {
    // Sorted by name, so two listings of an unchanged folder compare equal.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace HardeningFixture
