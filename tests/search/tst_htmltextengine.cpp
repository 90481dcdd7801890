// The text the index stores against the text the viewer shows: every page of the sample tree and every
// hard page of data/htmltext is loaded as the viewer loads it (its own engine profile, page scripts off,
// the page served from the document tree by the program's scheme), and the words of
// document.body.innerText, read in the program's own script world, must be the words of HtmlToText, in
// the same order. Lines may differ (innerText puts a tab between table cells and an empty line after a
// paragraph, where the index breaks the line once); the test says where they do.
// A hard page whose name ends in "_blank" shows no text at all (a frameset, a hidden body).
// KARVENIK_HTMLTEXT_MORE_PAGES names a folder of further pages to compare the same way (a differential
// run over generated pages); the test suite does not set it.
#include "search/index/HtmlText.h"
#include "shell/WebEngineEnvironment.h"
#include "text/AzerbaijaniFold.h"
#include "tools/sampletree/SampleTree.h"
#include "viewer/DocumentPage.h"
#include "viewer/DocumentSchemeHandler.h"
#include "viewer/ViewerProfile.h"
#include "viewer/core/DocumentAddress.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The engine keeps characters that show as nothing (control characters, the soft hyphen, the
// zero-width no-break space of a byte-order mark); the index leaves them out, so that a word split by
// one of them is found whole.
QString withoutInvisibles(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool invisible =
            (u < 0x20 && !c.isSpace()) || (u >= 0x7F && u <= 0x9F && !c.isSpace()) || u == 0xAD || u == 0xFEFF;
        if (!invisible) {
            out += c;
        }
    }
    return out;
}

// The words as the search compares them: folded, so that a text the engine draws in capitals (a
// text-transform of the page's style) is the text the index holds.
QStringList wordsOf(const QString &text) {
    QStringList words;
    QString word;
    for (QChar c : FoldAzerbaijani(withoutInvisibles(text))) {
        if (c.isSpace()) {
            if (!word.isEmpty()) {
                words += word;
            }
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty()) {
        words += word;
    }
    return words;
}

// The lines of a text with white space squeezed and empty lines dropped.
QStringList linesOf(const QString &text) {
    QStringList lines;
    for (const QString &line : withoutInvisibles(text).split(u'\n')) {
        const QString squeezed = line.simplified();
        if (!squeezed.isEmpty()) {
            lines += squeezed;
        }
    }
    return lines;
}

QString around(const QStringList &words, qsizetype at) {
    return words.mid(std::max<qsizetype>(0, at - 4), 9).join(u' ');
}

// What the viewer shows of its page: the body's rendered text (the body of a frameset page is the
// <frameset>, which shows no text of its own). A body or root that is not rendered at all shows
// nothing, although innerText would then give the text of every node.
const QString ShownTextScript = uR"(
    (function () {
        const body = document.body;
        const hidden = e => getComputedStyle(e).display === 'none';
        return body && !hidden(document.documentElement) && !hidden(body) ? body.innerText : '';
    })()
)"_s;

} // namespace

class HtmlTextEngineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wordsAsTheViewerShowsThem_data();
    void wordsAsTheViewerShowsThem();

private:
    QString shownText(const QString &file);

    QTemporaryDir m_program; // the program folder, with the document tree in file/
    QString m_tree;
    DocumentPage *m_page = nullptr;
};

void HtmlTextEngineTest::initTestCase() {
    QVERIFY(m_program.isValid());
    m_tree = m_program.filePath(u"file"_s);
    QVERIFY(WriteSampleTree(m_tree) > 0);
    // The hard pages (and any further ones) join the tree, which is all the viewer's scheme serves.
    const QList<std::pair<QString, QString>> folders = {
        {QStringLiteral(KARVENIK_HTMLTEXT_PAGES), u"hard"_s},
        {qEnvironmentVariable("KARVENIK_HTMLTEXT_MORE_PAGES"), u"more"_s},
    };
    for (const auto &[from, to] : folders) {
        if (from.isEmpty()) {
            continue;
        }
        QVERIFY(QDir(m_tree).mkpath(to));
        QDirIterator pages(from, {u"*.htm"_s, u"*.html"_s}, QDir::Files);
        while (pages.hasNext()) {
            const QString page = pages.next();
            QVERIFY(QFile::copy(page, m_tree + u'/' + to + u'/' + QFileInfo(page).fileName()));
        }
    }
    ViewerProfile::documents().useTree(m_program.path() + u'/');
    QVERIFY(!ViewerProfile::shared()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
    m_page = new DocumentPage(this);
}

void HtmlTextEngineTest::wordsAsTheViewerShowsThem_data() {
    QTest::addColumn<QString>("file");
    QDirIterator pages(m_tree, {u"*.htm"_s, u"*.html"_s}, QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (pages.hasNext()) {
        files += pages.next();
    }
    files.sort();
    QVERIFY(files.size() > 20);
    for (const QString &file : files) {
        const QString relative = QDir(m_tree).relativeFilePath(file);
        const QString row = relative.startsWith(u"hard/"_s) ? relative.mid(5) : u"sample "_s + relative;
        QTest::newRow(qPrintable(row)) << file;
    }
}

QString HtmlTextEngineTest::shownText(const QString &file) {
    QSignalSpy loaded(m_page, &QWebEnginePage::loadFinished);
    m_page->load(DocumentAddress::fromPath(file));
    if (!loaded.wait(30000) || !loaded.first().first().toBool()) {
        return u"<not loaded>"_s;
    }
    QString text = u"<no answer>"_s;
    bool answered = false;
    m_page->runJavaScript(ShownTextScript, QWebEngineScript::ApplicationWorld, [&](const QVariant &value) {
        text = value.toString();
        answered = true;
    });
    if (!QTest::qWaitFor([&] { return answered; }, 30000)) {
        return u"<no answer>"_s;
    }
    return text;
}

void HtmlTextEngineTest::wordsAsTheViewerShowsThem() {
    QFETCH(QString, file);
    QFile page(file);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString ours = HtmlToText(page.readAll());
    QString engine = shownText(file);

    const QStringList oursLines = linesOf(ours);
    const QStringList engineLines = linesOf(engine.replace(u'\t', u'\n'));
    if (oursLines != engineLines) {
        // Where the lines differ, for the record; the words are what the search depends on.
        qsizetype first = 0;
        while (first < oursLines.size() && first < engineLines.size() && oursLines[first] == engineLines[first]) {
            ++first;
        }
        qInfo().noquote() << "lines differ from line" << first + 1 << ": index" << oursLines.value(first).left(60)
                          << "| engine" << engineLines.value(first).left(60);
    }

    const QStringList oursWords = wordsOf(ours);
    const QStringList engineWords = wordsOf(engine);
    qsizetype at = 0;
    while (at < oursWords.size() && at < engineWords.size() && oursWords[at] == engineWords[at]) {
        ++at;
    }
    if (at < oursWords.size() || at < engineWords.size()) {
        QFAIL(qPrintable(u"word %1 differs\n  index:  %2\n  engine: %3"_s.arg(at + 1).arg(around(oursWords, at),
                                                                                          around(engineWords, at))));
    }
    // Every page shows some words, but for the blank ones, so that no row passes on two empty texts.
    QCOMPARE(oursWords.isEmpty(), QFileInfo(file).completeBaseName().endsWith(u"_blank"_s));
}

int main(int argc, char **argv) {
    PrepareWebEngineEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    HtmlTextEngineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_htmltextengine.moc"
