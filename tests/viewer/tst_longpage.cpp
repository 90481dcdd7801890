// Long pages: the viewer puts the long runs of blocks of a long page into chunks that the engine skips
// off the screen. The page must look as it did: every gap between two blocks is what their margins
// collapse into, across a chunk's edge as within it, and a page whose rules could tell the chunks
// keeps its blocks where they were.
#include "shell/core/HighlightRequest.h"
#include "tests/viewer/ViewerParts.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/PrintHandler.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace ViewerTest;

namespace {

// Blocks in the page: well beyond what makes a page long, and many chunks.
constexpr int Blocks = 6000;

// A page of `Blocks` blocks inside `holder` ("{}" stands for them): paragraphs, a heading every seventh
// block and, where `ownMargins`, every fifth paragraph with margins of its own.
QByteArray longPage(const QString &style, const QString &holder, bool ownMargins) {
    QString blocks;
    for (int i = 0; i < Blocks; ++i) {
        if (i % 7 == 3) {
            blocks += u"<h3>Maddə %1</h3>\n"_s.arg(i);
        } else if (ownMargins && i % 5 == 0) {
            blocks +=
                u"<p class=\"MsoNormal\" style=\"margin-top:%1px\">Əmək müqaviləsi %2.</p>\n"_s.arg(i % 3 * 9).arg(i);
        } else {
            blocks += u"<p class=\"MsoNormal\">Əmək müqaviləsi %1 yazılı formada bağlanır.</p>\n"_s.arg(i);
        }
    }
    return (u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Uzun</title><style>%1</style></head>"_s.arg(
                style) +
            QString(holder).replace(u"{}"_s, blocks) + u"</html>"_s)
        .toUtf8();
}

// Each mark of the phrase that the program's style shows (yellow, the current one orange), off the
// screen too; and where the current one stands in the view, as the fraction of the view's height.
const QString MarksScript = uR"((() => {
    let shown = 0;
    for (const s of document.querySelectorAll('span[data-karvenik-find]')) {
        const c = getComputedStyle(s).backgroundColor;
        if (c === 'rgb(255, 255, 0)' || c === 'rgb(255, 150, 50)') { ++shown; }
    }
    const current = document.querySelector('span[data-karvenik-current]');
    return [shown, current ? current.getBoundingClientRect().top / innerHeight : -1];
})())"_s;

// Where the blocks go from one chunk into the next (each block whose next block has another parent), and
// whether the middle block went into a chunk.
const QString EdgesScript = uR"((() => {
    const blocks = Array.from(document.getElementById('holder').querySelectorAll('p, h3'));
    const edges = [];
    for (let i = 0; i + 1 < blocks.length; ++i) {
        if (blocks[i].parentElement !== blocks[i + 1].parentElement) {
            edges.push(i);
        }
    }
    return [edges, blocks[Math.floor(blocks.length / 2)].parentElement !== document.getElementById('holder')];
})())"_s;

// Brings block %1 to the middle of the view, where the engine lays out what is around it.
const QString ShowScript = uR"((() => {
    document.getElementById('holder').querySelectorAll('p, h3')[%1].scrollIntoView({block: 'center'});
    return true;
})())"_s;

// The worst difference, in pixels, between a gap of two blocks around block %1 and what their margins
// collapse into.
const QString GapsScript = uR"((() => {
    const blocks = Array.from(document.getElementById('holder').querySelectorAll('p, h3'));
    const px = (e, side) => parseFloat(getComputedStyle(e)['margin' + side]);
    let worst = 0;
    for (let i = Math.max(0, %1 - 3); i < Math.min(blocks.length - 1, %1 + 3); ++i) {
        const gap = blocks[i + 1].getBoundingClientRect().top - blocks[i].getBoundingClientRect().bottom;
        const margins = [px(blocks[i], 'Bottom'), px(blocks[i + 1], 'Top')];
        const collapsed = Math.max(...margins, 0) + Math.min(...margins, 0);
        worst = Math.max(worst, Math.abs(gap - collapsed));
    }
    return worst;
})())"_s;

} // namespace

class LongPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void chunks_data();
    void chunks();
    void findInChunks_data();
    void findInChunks();
    void printsEveryChunk();
    void outlineOfTheTextInPieces();

private:
    QTemporaryDir dir;
};

void LongPageTest::initTestCase() {
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkpath(dir.filePath(u"file"_s)));
}

void LongPageTest::chunks_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("holder"); // the markup around the blocks
    QTest::addColumn<bool>("ownMargins");
    QTest::addColumn<bool>("chunked");
    const QString body = u"<body id=\"holder\"><h1>Uzun sənəd</h1>{}<p>Son.</p></body>"_s;
    const QString section = u"<body><div id=\"holder\" class=\"WordSection1\">{}</div></body>"_s;
    QTest::newRow("the engine's margins") << QString() << body << false << true;
    QTest::newRow("margins of the page's rules, in a word processor's section")
        << u"p.MsoNormal{margin:0 0 8pt}h3{margin:14pt 0 4pt}"_s << section << false << true;
    QTest::newRow("margins of blocks' own, negative ones among them")
        << u"h3{margin:-4px 0 20px}"_s << body << true << true;
    QTest::newRow("a rule that selects by siblings keeps the blocks")
        << u"h3 + p{margin-top:30px}"_s << body << false << false;
    QTest::newRow("counters keep the blocks") << u"h3{counter-increment:madde}"_s << section << false << false;
}

void LongPageTest::chunks() {
    QFETCH(QString, style);
    QFETCH(QString, holder);
    QFETCH(bool, ownMargins);
    QFETCH(bool, chunked);
    QFile page(dir.filePath(u"file/long.htm"_s));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(longPage(style, holder, ownMargins));
    page.close();
    auto viewer = openHit(dir.path() + u"/"_s, u"file\\long.htm"_s);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    QVERIFY(waitLoaded(*viewer, 60000));
    const QVariantList edges = evaluate(*viewer, EdgesScript).toList();
    QCOMPARE(edges.size(), 2);
    QCOMPARE(edges.at(1).toBool(), chunked);
    QList<int> places;
    for (const QVariant &edge : edges.at(0).toList()) {
        places.append(edge.toInt());
    }
    QCOMPARE(places.isEmpty(), !chunked);
    // The first chunks' edges, from the first screen down, and a block in the middle of a chunk (or of
    // the page), each seen where the engine has laid it out: near the screen.
    places = places.mid(0, 4);
    places.append(Blocks / 2 + 7);
    for (const int place : std::as_const(places)) {
        QVERIFY(evaluate(*viewer, ShowScript.arg(place)).toBool());
        QTRY_VERIFY2(evaluate(*viewer, GapsScript.arg(place)).toDouble() < 0.5,
                     qPrintable(u"a gap around block %1 is off by %2 px"_s.arg(place).arg(
                         evaluate(*viewer, GapsScript.arg(place)).toDouble())));
    }
}

void LongPageTest::findInChunks_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("asHit"); // a search hit's phrase, asked for before the page comes, or the find box's
    QTest::addColumn<int>("matches");
    QTest::addColumn<int>("firstBlock"); // where the first match is
    QTest::addColumn<QString>("style");
    // Every paragraph but a heading's place (each seventh block) has the phrase once.
    const int paragraphs = Blocks - (Blocks + 3) / 7;
    QTest::newRow("every paragraph, as a hit") << u"müqaviləsi"_s << true << paragraphs << 0 << QString();
    QTest::newRow("every paragraph, in the find box") << u"müqaviləsi"_s << false << paragraphs << 0 << QString();
    QTest::newRow("deep in the page, as a hit") << u"Maddə 4994"_s << true << 1 << 4994 << QString();
    QTest::newRow("deep in the page, in the find box") << u"Maddə 4994"_s << false << 1 << 4994 << QString();
    // Rules that speak of display have the style asked for of each block with a style of its own (every
    // fifth paragraph here), before the page is laid out too.
    const QString display = u"h3{display:block}.gizli{display:none}"_s;
    QTest::newRow("every paragraph, as a hit, rules of display")
        << u"müqaviləsi"_s << true << paragraphs << 0 << display;
    QTest::newRow("deep in the page, as a hit, rules of display") << u"Maddə 4994"_s << true << 1 << 4994 << display;
}

// Find reads the text of the chunks off the screen as of those on it, marks every match, and brings
// the first one into the view.
void LongPageTest::findInChunks() {
    QFETCH(QString, phrase);
    QFETCH(bool, asHit);
    QFETCH(int, matches);
    QFETCH(int, firstBlock);
    QFETCH(QString, style);
    QFile page(dir.filePath(u"file/long.htm"_s));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(longPage(style, u"<body id=\"holder\"><h1>Uzun sənəd</h1>{}<p>Son.</p></body>"_s, !style.isEmpty()));
    page.close();
    if (asHit) {
        RequestHighlight(phrase);
    }
    auto viewer = openHit(dir.path() + u"/"_s, u"file\\long.htm"_s);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    QVERIFY(waitLoaded(*viewer, 60000));
    PageFinder &finder = FinderOf(*viewer);
    if (!asHit) {
        finder.find(phrase, Qt::CaseInsensitive);
    }
    QTRY_VERIFY_WITH_TIMEOUT(finder.matchCount() > 0 && !finder.busy(), 30000);
    QCOMPARE(finder.matchCount(), matches);
    QCOMPARE(finder.currentMatch(), 0);
    QVERIFY(evaluate(*viewer, u"document.querySelectorAll('div > p, div > h3').length > 0"_s).toBool());
    const auto marks = [&] { return evaluate(*viewer, MarksScript).toList(); };
    QTRY_COMPARE_WITH_TIMEOUT(marks().value(0).toInt(), matches, 30000);
    // The first match stands inside the view once the engine has laid out what is around it.
    QTRY_VERIFY2(marks().value(1).toDouble() >= 0 && marks().value(1).toDouble() < 1,
                 qPrintable(u"the current mark stands at %1 of the view"_s.arg(marks().value(1).toDouble())));
    const QString currentText = evaluate(*viewer, uR"((() => {
        let e = document.querySelector('span[data-karvenik-current]');
        while (e && !/^(P|H3)$/.test(e.tagName)) { e = e.parentElement; }
        return e ? e.textContent : '';
    })())"_s)
                                    .toString();
    QVERIFY2(currentText.contains(QString::number(firstBlock)), qPrintable(currentText));
}

// A page in chunks prints whole, the chunks off the screen as well as those on it, with a search hit's
// marks on it.
void LongPageTest::printsEveryChunk() {
    QFile page(dir.filePath(u"file/long.htm"_s));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(longPage(QString(), u"<body id=\"holder\"><h1>Uzun sənəd</h1>{}<p>Son.</p></body>"_s, false));
    page.close();
    RequestHighlight(u"müqaviləsi"_s);
    auto viewer = openHit(dir.path() + u"/"_s, u"file\\long.htm"_s);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    QVERIFY(waitLoaded(*viewer, 60000));
    PageFinder &finder = FinderOf(*viewer);
    QTRY_VERIFY_WITH_TIMEOUT(finder.matchCount() > 0 && !finder.busy(), 30000);
    QVERIFY(evaluate(*viewer, EdgesScript).toList().value(1).toBool());
    const QString file = dir.filePath(u"long.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    QVERIFY(PrintHandlerOf(*viewer).printOn(printer));
    QProcess text;
    text.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, file, u"-"_s});
    QVERIFY(text.waitForFinished(60000));
    QCOMPARE(text.exitCode(), 0);
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const QString &block : {u"Əmək müqaviləsi 1 yazılı formada bağlanır."_s, u"Maddə 3006"_s,
                                 u"Əmək müqaviləsi %1 yazılı formada bağlanır."_s.arg(Blocks - 1), u"Son."_s}) {
        QVERIFY2(printed.contains(block), qPrintable(block));
    }
}

// A search hit's page sends its text in pieces as it comes: the outline read from them is the one the
// page gives when asked for it alone.
void LongPageTest::outlineOfTheTextInPieces() {
    QFile page(dir.filePath(u"file/long.htm"_s));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(longPage(QString(), u"<body id=\"holder\"><h1>Uzun sənəd</h1>{}<p>Son.</p></body>"_s, false));
    page.close();
    RequestHighlight(u"müqaviləsi"_s);
    auto hit = openHit(dir.path() + u"/"_s, u"file\\long.htm"_s);
    hit->show();
    QVERIFY(waitLoaded(*hit, 60000));
    QTRY_VERIFY_WITH_TIMEOUT(FinderOf(*hit).hasOutline() && FinderOf(*hit).hasText(), 30000);
    auto alone = openHit(dir.path() + u"/"_s, u"file\\long.htm"_s);
    alone->show();
    QVERIFY(waitLoaded(*alone, 60000));
    bool read = false;
    FinderOf(*alone).readOutline([&] { read = true; });
    QTRY_VERIFY_WITH_TIMEOUT(read, 30000);
    QVERIFY(!FinderOf(*alone).hasText());
    // A heading each seventh block.
    QCOMPARE(FinderOf(*alone).outline().entries().size(), (Blocks + 3) / 7 + 1);
    QCOMPARE(FinderOf(*hit).outline().entries(), FinderOf(*alone).outline().entries());
}

KARVENIK_VIEWER_TEST_MAIN(LongPageTest)
#include "tst_longpage.moc"
