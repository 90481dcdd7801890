// Pages of the document tree that are not what the viewer expects: empty, in a legacy code page, very
// large, a folder in a page's place, under a path with Azerbaijani letters. The viewer shows what it
// can, reports nothing, and the program's event loop keeps running while the page loads. (A missing
// page is tried in the viewer's own tests.)
#include "shell/Dialogs.h"
#include "tests/common/WindowWatch.h"
#include "tests/viewer/ViewerTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace ViewerTest;

class DocumentFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pages_data();
    void pages();

private:
    std::optional<DialogsScope> dialogs;
    QTemporaryDir dir;
    QStringList reported;
};

void DocumentFaultsTest::init() {
    navState() = NavState();
    reported.clear();
    dialogs.emplace();
    Dialogs::current().error = [this](QWidget *, const QString &text) { reported.append(text); };
}

void DocumentFaultsTest::cleanup() {
    dialogs.reset();
}

void DocumentFaultsTest::pages_data() {
    QTest::addColumn<QString>("appDir");  // the program folder, under the temporary folder
    QTest::addColumn<QByteArray>("page"); // the bytes of Labour Code chapter 3, or "<folder>"
    QTest::addColumn<QString>("shows");   // what the page's text holds once loaded
    QTest::newRow("an empty page") << u"program"_s << QByteArray() << QString();
    QTest::newRow("a page in windows-1254, declared")
        << u"program"_s
        << QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1254\">"
                      "</head><body><p>\xDD\xDE\xC7\xDD \xDC\xC7\xDCN \xD0\xD6\xFE</p></body></html>")
        << u"İŞÇİ ÜÇÜN ĞÖş"_s;
    QTest::newRow("a page in windows-1251, declared")
        << u"program"_s
        << QByteArray("<html><head><meta charset=\"windows-1251\"></head><body>\xD2\xF0\xF3\xE4\xEE\xE2\xEE\xE9 "
                      "\xEA\xEE\xE4\xE5\xEA\xF1</body></html>")
        << u"Трудовой кодекс"_s;
    QTest::newRow("a 50 MB page") << u"program"_s << QByteArray("<50MB>") << u"SON"_s;
    QTest::newRow("a folder in the page's place") << u"program"_s << QByteArray("<folder>") << QString();
    QTest::newRow("a path with blanks and Azerbaijani letters")
        << u"Əmək qanunları İŞÇİ ğ ş ı/program"_s << QByteArray("<p>Əmək müqaviləsi</p>") << u"Əmək müqaviləsi"_s;
}

void DocumentFaultsTest::pages() {
    QFETCH(QString, appDir);
    QFETCH(QByteArray, page);
    QFETCH(QString, shows);
    const QString program = dir.filePath(appDir) + u"/"_s;
    const QString file = program + u"file/EM/3.htm"_s;
    QDir().mkpath(program + u"file/EM"_s);
    QFile::remove(file);
    if (page == "<folder>") {
        QVERIFY(QDir().mkpath(file));
    } else {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (page == "<50MB>") {
            const QByteArray paragraph = "<p>Əmək müqaviləsi işçi ilə işəgötürən arasında bağlanan yazılı sazişdir. "
                                         "Maddə 43. Əmək müqaviləsinin bağlanması qaydası.</p>\n";
            f.write("<html><head><meta charset=\"utf-8\"></head><body>");
            while (f.size() < 50 * 1000 * 1000) {
                f.write(paragraph.repeated(1000));
            }
            f.write("<p id=\"end\">SON</p></body></html>");
        } else {
            f.write(page);
        }
    }

    navState().AppDir = program;
    navState().DocKind = dkLabourCode;
    navState().DocNumber = 3;
    {
        TFOpen_browser viewer;
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        // The event loop keeps running while the page loads: a timer of the program's own ticks.
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        ticker.start(20);
        QVERIFY(waitLoaded(viewer, 480000));
        ticker.stop();
        QVERIFY(ticks > 0);
        const QString text =
            evaluate(viewer, u"document.body ? document.body.textContent.trim().slice(-64) : ''"_s).toString();
        if (shows.isEmpty()) {
            QVERIFY(!text.contains(u"SON"_s));
        } else {
            QVERIFY2(text.endsWith(shows), qPrintable(text));
        }
        QVERIFY(viewer.isVisible());
        QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &viewer);
    }
    QCOMPARE(WindowWatch::alive(u"TFOpen_browser"_s), 0);
    QCOMPARE(reported, QStringList());
}

KARVENIK_VIEWER_TEST_MAIN(DocumentFaultsTest)
#include "tst_documentfaults.moc"
