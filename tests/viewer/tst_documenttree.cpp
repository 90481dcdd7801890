// What the viewer may show: the document tree and its pages, the addresses that carry a page's path,
// where a link leads, the program's own pages and the zoom of the session.
#include "catalogue/core/DocumentTree.h"
#include "viewer/core/DocumentAddress.h"
#include "viewer/core/LinkQuestion.h"
#include "viewer/core/LinkRules.h"
#include "viewer/core/OwnPages.h"
#include "viewer/core/SessionZoom.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(DocumentTree::Verdict)
Q_DECLARE_METATYPE(LinkRules::Target)

namespace {

bool write(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class DocumentTreeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void lookup_data();
    void lookup();
    void missingRootHoldsNothing();
    void addresses_data();
    void addresses();
    void otherAddressesCarryNoPath_data();
    void otherAddressesCarryNoPath();
    void linkTargets_data();
    void linkTargets();
    void shownAddress();
    void ownPagesEscapeTheAddress();
    void sessionZoom_data();
    void sessionZoom();

private:
    // The layout of an installed package: the program folder's `file` is a link to the publisher's
    // tree kept elsewhere, beside a secret and the program itself.
    QTemporaryDir dir;
    QString program; // <dir>/program/, whose file/ links to <dir>/store/file
    QString store;   // <dir>/store/file/
    DocumentTree tree;
};

void DocumentTreeTest::initTestCase() {
    QVERIFY(dir.isValid());
    program = dir.filePath(u"program/"_s);
    store = dir.filePath(u"store/file/"_s);
    QVERIFY(QDir().mkpath(store + u"EM"_s));
    QVERIFY(QDir().mkpath(program));
    QVERIFY(QDir().mkpath(dir.filePath(u"store/file2"_s)));
    QVERIFY(QDir().mkpath(dir.filePath(u"DB"_s)));
    QVERIFY(QFile::link(store.chopped(1), program + u"file"_s));
    QVERIFY(write(store + u"EM/3.htm"_s, "<p>Əmək müqaviləsi</p>"));
    QVERIFY(write(store + u"Əmək qanunu #1.htm"_s, "<p>ad</p>"));
    QVERIFY(write(program + u"karvenik"_s, "\x7F"
                                           "ELF"));
    QVERIFY(write(dir.filePath(u"DB/base.db"_s), "SQLite format 3"));
    QVERIFY(write(dir.filePath(u"store/file2/x.htm"_s), "<p>yan</p>"));
    QVERIFY(QFile::link(dir.filePath(u"DB/base.db"_s), store + u"EM/out.htm"_s));
    QVERIFY(QFile::link(store + u"EM/3.htm"_s, store + u"EM/in.htm"_s));
    QVERIFY(QFile::link(store + u"EM/none.htm"_s, store + u"EM/dangling.htm"_s));
#ifndef Q_OS_WIN
    QVERIFY(QFile::link(u"/dev/zero"_s, store + u"EM/zero.htm"_s));
    QCOMPARE(QProcess::execute(u"mkfifo"_s, {store + u"EM/fifo.htm"_s}), 0);
#endif
    QFile huge(store + u"EM/huge.htm"_s); // sparse: only its size counts
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(DocumentTree::MaxPageBytes + 1));
    tree = DocumentTree(program + u"file"_s);
    QCOMPARE(tree.root(), QFileInfo(store).canonicalFilePath() + u'/');
}

void DocumentTreeTest::lookup_data() {
    QTest::addColumn<QString>("path"); // under the program folder, unless absolute
    QTest::addColumn<DocumentTree::Verdict>("verdict");
    using V = DocumentTree::Verdict;
    QTest::newRow("a page, through the root's link") << u"file/EM/3.htm"_s << V::Page;
    QTest::newRow("a page, written with backslashes") << u"file\\EM\\3.htm"_s << V::Page;
    QTest::newRow("a page with blanks, letters and #") << u"file/Əmək qanunu #1.htm"_s << V::Page;
    QTest::newRow("a page by the tree's own name") << u"../store/file/EM/3.htm"_s << V::Page;
    QTest::newRow("a link to a page inside") << u"file/EM/in.htm"_s << V::Page;
    QTest::newRow("dots that stay inside") << u"file/EM/../EM/./3.htm"_s << V::Page;
    QTest::newRow("missing page") << u"file/EM/99.htm"_s << V::Missing;
    QTest::newRow("a link to nothing") << u"file/EM/dangling.htm"_s << V::Missing;
    QTest::newRow("a folder") << u"file/EM"_s << V::NotAPage;
    QTest::newRow("the root itself") << u"file"_s << V::NotAPage;
    QTest::newRow("huge page") << u"file/EM/huge.htm"_s << V::TooLarge;
    QTest::newRow("the program") << u"karvenik"_s << V::Outside;
    QTest::newRow("dots up to the program") << u"file/EM/../../karvenik"_s << V::Outside;
    QTest::newRow("dots up to the database") << u"file/../../DB/base.db"_s << V::Outside;
    QTest::newRow("a link out to the database") << u"file/EM/out.htm"_s << V::Outside;
    QTest::newRow("a sibling whose name starts like the tree") << u"../store/file2/x.htm"_s << V::Outside;
    QTest::newRow("a missing file outside") << u"nothing.htm"_s << V::Outside;
    QTest::newRow("passwd") << u"/etc/passwd"_s << V::Outside;
    QTest::newRow("a folder outside") << u"/etc"_s << V::Outside;
#ifndef Q_OS_WIN
    QTest::newRow("a link to /dev/zero") << u"file/EM/zero.htm"_s << V::Outside;
    QTest::newRow("a pipe") << u"file/EM/fifo.htm"_s << V::NotAPage;
#endif
}

void DocumentTreeTest::lookup() {
    QFETCH(QString, path);
    QFETCH(DocumentTree::Verdict, verdict);
    const QString full = QDir::isAbsolutePath(path) ? path : program + path;
    const DocumentTree::Lookup found = tree.lookup(full);
    QCOMPARE(found.verdict, verdict);
    if (verdict == DocumentTree::Verdict::Page) {
        // The file opened is the resolved one, inside the resolved root.
        QVERIFY2(found.file.startsWith(tree.root()), qPrintable(found.file));
    } else if (verdict != DocumentTree::Verdict::TooLarge) {
        QVERIFY(found.file.isEmpty());
    }
}

void DocumentTreeTest::missingRootHoldsNothing() {
    const DocumentTree none(dir.filePath(u"no-such-folder"_s));
    QVERIFY(none.root().isEmpty());
    QCOMPARE(none.lookup(dir.filePath(u"no-such-folder/EM/3.htm"_s)).verdict, DocumentTree::Verdict::Outside);
    QCOMPARE(DocumentTree().lookup(u"/etc/passwd"_s).verdict, DocumentTree::Verdict::Outside);
}

void DocumentTreeTest::addresses_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("address");
    QTest::newRow("plain") << u"/opt/karvenik/program/file/EM/3.htm"_s
                           << u"karvenik:/opt/karvenik/program/file/EM/3.htm"_s;
    QTest::newRow("blanks and letters") << u"/opt/Əmək işi/file/a b.htm"_s
                                        << u"karvenik:/opt/%C6%8Fm%C9%99k i%C5%9Fi/file/a b.htm"_s;
    QTest::newRow("signs of an address in a name")
        << u"/opt/k/file/#1?a=b%20.htm"_s << u"karvenik:/opt/k/file/%231%3Fa=b%2520.htm"_s;
}

void DocumentTreeTest::addresses() {
    QFETCH(QString, path);
    QFETCH(QString, address);
    const QUrl url = DocumentAddress::fromPath(path);
    QVERIFY(DocumentAddress::isDocumentAddress(url));
    QCOMPARE(QUrl::fromPercentEncoding(url.toEncoded()), QUrl::fromPercentEncoding(address.toUtf8()));
    QCOMPARE(DocumentAddress::toPath(url), path);
    // What the engine hands back, its query and fragment aside, names the same file.
    QUrl back(url.toString(QUrl::FullyEncoded) + u"?x=1#madde-3"_s);
    QCOMPARE(DocumentAddress::toPath(back), path);
}

void DocumentTreeTest::otherAddressesCarryNoPath_data() {
    QTest::addColumn<QString>("url");
    QTest::newRow("file") << u"file:///etc/passwd"_s;
    QTest::newRow("web") << u"https://example.org/etc/passwd"_s;
    QTest::newRow("a host in the address") << u"karvenik://server/share/a.htm"_s;
    QTest::newRow("data") << u"data:text/html,<p>x</p>"_s;
}

void DocumentTreeTest::otherAddressesCarryNoPath() {
    QFETCH(QString, url);
    QCOMPARE(DocumentAddress::toPath(QUrl(url)), QString());
}

void DocumentTreeTest::linkTargets_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<LinkRules::Target>("target");
    using T = LinkRules::Target;
    QTest::newRow("a page of the tree") << u"karvenik:/opt/k/file/NK/2.htm"_s << T::ThisView;
    QTest::newRow("the scheme in capitals") << u"KARVENIK:/opt/k/file/NK/2.htm"_s << T::ThisView;
    QTest::newRow("a local file") << u"file:///etc/passwd"_s << T::LocalFile;
    QTest::newRow("a folder listing") << u"file:///etc/"_s << T::LocalFile;
    QTest::newRow("web") << u"https://e-qanun.az/framework/46943"_s << T::SystemBrowser;
    QTest::newRow("plain web") << u"http://www.example.org/"_s << T::SystemBrowser;
    QTest::newRow("mail") << u"mailto:info@example.org"_s << T::SystemBrowser;
    QTest::newRow("web without a host") << u"http:///etc/passwd"_s << T::Nowhere;
    QTest::newRow("script") << u"javascript:alert(1)"_s << T::Nowhere;
    QTest::newRow("inline data") << u"data:text/html,<script>alert(1)</script>"_s << T::Nowhere;
    QTest::newRow("the engine's own pages") << u"chrome://crash"_s << T::Nowhere;
    QTest::newRow("the engine's source view") << u"view-source:file:///etc/passwd"_s << T::Nowhere;
    QTest::newRow("a file share") << u"smb://server/share"_s << T::Nowhere;
    QTest::newRow("ftp") << u"ftp://example.org/"_s << T::Nowhere;
}

void DocumentTreeTest::linkTargets() {
    QFETCH(QString, url);
    QFETCH(LinkRules::Target, target);
    QCOMPARE(LinkRules::targetOf(QUrl(url)), target);
}

void DocumentTreeTest::shownAddress() {
    // Letters as the user reads them; no password; a control character cannot hide the real end.
    QCOMPARE(LinkQuestion::shownAddress(QUrl(u"https://example.org/qanun?a=%C9%99"_s)),
             u"https://example.org/qanun?a=ə"_s);
    QCOMPARE(LinkQuestion::shownAddress(QUrl(u"https://user:secret@example.org/"_s)), u"https://user@example.org/"_s);
    const QString shown = LinkQuestion::shownAddress(QUrl(u"https://example.org/a%E2%80%AEgpj.exe"_s));
    QVERIFY2(!shown.contains(QChar(0x202E)), qPrintable(shown));
    const QString longOne =
        LinkQuestion::shownAddress(QUrl(u"https://example.org/"_s + QString(2000, u'x') + u"END"_s), 300);
    QVERIFY(longOne.size() <= 300);
    QVERIFY(longOne.startsWith(u"https://example.org/"_s));
    QVERIFY(longOne.endsWith(u"END"_s));
    // The question's default limit: 300 characters whole, one more cut to 148 at each end.
    const QString start = u"https://example.org/"_s;
    const QString whole = start + QString(300 - start.size(), u'x');
    QCOMPARE(LinkQuestion::shownAddress(QUrl(whole)), whole);
    const QString over = whole + u'y';
    QCOMPARE(LinkQuestion::shownAddress(QUrl(over)), over.left(148) + u" … "_s + over.right(148));
}

void DocumentTreeTest::ownPagesEscapeTheAddress() {
    const QString address = u"/opt/k/file/<script>alert(1)</script>&.htm"_s;
    const QString page = QString::fromUtf8(OwnPages::html(OwnPages::Kind::Outside, address));
    QVERIFY(page.contains(u"<title>Sənəd kolleksiyadan kənardadır</title>"_s));
    QVERIFY(!page.contains(u"<script>"_s));
    QVERIFY(page.contains(u"&lt;script&gt;alert(1)&lt;/script&gt;&amp;.htm"_s));
    const QString large = QString::fromUtf8(OwnPages::html(OwnPages::Kind::TooLarge, u"/a.htm"_s, 150 * 1024 * 1024));
    QVERIFY2(large.contains(u"150 MB"_s) && large.contains(u"64 MB"_s), qPrintable(large));
    // A very long address is cut in the middle, so the page stays small.
    const QByteArray cut = OwnPages::html(OwnPages::Kind::Missing, QString(100000, u'a'));
    QVERIFY(cut.size() < 4000);
    // Up to 400 characters are shown whole; a longer address keeps 200 at each end.
    const QString whole = QString(200, u'a') + QString(200, u'b');
    QVERIFY(
        QString::fromUtf8(OwnPages::html(OwnPages::Kind::Missing, whole)).contains(u"<code>"_s + whole + u"</code>"_s));
    const QString over = QString(200, u'a') + u'X' + QString(200, u'b');
    QVERIFY(QString::fromUtf8(OwnPages::html(OwnPages::Kind::Missing, over))
                .contains(u"<code>"_s + QString(200, u'a') + u" … "_s + QString(200, u'b') + u"</code>"_s));
}

void DocumentTreeTest::sessionZoom_data() {
    QTest::addColumn<double>("given");
    QTest::addColumn<double>("kept");
    QTest::newRow("a step") << 1.25 << 1.25;
    QTest::newRow("back to normal") << 1.0 << 1.0;
    QTest::newRow("above the largest step") << 9.0 << 5.0;
    QTest::newRow("below the smallest step") << 0.1 << 0.25;
    QTest::newRow("zero keeps the last") << 0.0 << 0.25;
    QTest::newRow("not a number keeps the last") << std::nan("") << 0.25;
}

void DocumentTreeTest::sessionZoom() {
    // Rows run in order: each starts from the zoom the row before left.
    QFETCH(double, given);
    QFETCH(double, kept);
    SessionZoom::remember(given);
    QCOMPARE(SessionZoom::factor(), kept);
}

QTEST_GUILESS_MAIN(DocumentTreeTest)
#include "tst_documenttree.moc"
