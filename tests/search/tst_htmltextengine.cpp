// The text the index stores against the text the viewer's engine shows: every page of the sample
// tree and every hard page of data/htmltext is loaded into Qt WebEngine, and the words of
// document.body.innerText must be the words of HtmlToText, in the same order. Lines may differ
// (innerText puts a tab between table cells and an empty line after a paragraph, where the index
// breaks the line once); the test says where they do.
#include "search/index/HtmlText.h"
#include "shell/WebEngineEnvironment.h"
#include "tools/sampletree/SampleTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The engine keeps characters that show as nothing (control characters, the soft hyphen); the
// index leaves them out, so that a word split by a soft hyphen is found whole.
QString withoutInvisibles(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool invisible = (u < 0x20 && !c.isSpace()) || (u >= 0x7F && u <= 0x9F && !c.isSpace()) || u == 0xAD;
        if (!invisible) {
            out += c;
        }
    }
    return out;
}

QStringList wordsOf(const QString &text) {
    QStringList words;
    QString word;
    for (QChar c : withoutInvisibles(text)) {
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

} // namespace

class HtmlTextEngineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wordsAsTheEngineShowsThem_data();
    void wordsAsTheEngineShowsThem();

private:
    QString innerText(const QString &file);

    QTemporaryDir m_tree;
    QWebEngineProfile *m_profile = nullptr;
    QWebEnginePage *m_page = nullptr;
};

void HtmlTextEngineTest::initTestCase() {
    QVERIFY(m_tree.isValid());
    QVERIFY(WriteSampleTree(m_tree.path()) > 0);
    m_profile = new QWebEngineProfile(this); // off the record: nothing is written to disk
    m_page = new QWebEnginePage(m_profile, this);
}

void HtmlTextEngineTest::wordsAsTheEngineShowsThem_data() {
    QTest::addColumn<QString>("file");
    QDirIterator hard(QStringLiteral(KARVENIK_HTMLTEXT_PAGES), {u"*.htm"_s}, QDir::Files);
    QStringList files;
    while (hard.hasNext()) {
        files += hard.next();
    }
    QDirIterator sample(m_tree.path(), {u"*.htm"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (sample.hasNext()) {
        files += sample.next();
    }
    files.sort();
    QVERIFY(files.size() > 20);
    for (const QString &file : files) {
        const QString row = file.startsWith(m_tree.path()) ? u"sample "_s + QDir(m_tree.path()).relativeFilePath(file)
                                                           : QFileInfo(file).fileName();
        QTest::newRow(qPrintable(row)) << file;
    }
}

QString HtmlTextEngineTest::innerText(const QString &file) {
    QSignalSpy loaded(m_page, &QWebEnginePage::loadFinished);
    m_page->load(QUrl::fromLocalFile(file));
    if (!loaded.wait(30000) || !loaded.first().first().toBool()) {
        return u"<not loaded>"_s;
    }
    QString text = u"<no answer>"_s;
    bool answered = false;
    m_page->runJavaScript(u"document.body ? document.body.innerText : ''"_s, [&](const QVariant &value) {
        text = value.toString();
        answered = true;
    });
    if (!QTest::qWaitFor([&] { return answered; }, 30000)) {
        return u"<no answer>"_s;
    }
    return text;
}

void HtmlTextEngineTest::wordsAsTheEngineShowsThem() {
    QFETCH(QString, file);
    QFile page(file);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString ours = HtmlToText(page.readAll());
    QString engine = innerText(file);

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
    QVERIFY(!oursWords.isEmpty());
}

int main(int argc, char **argv) {
    PrepareWebEngineEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    HtmlTextEngineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_htmltextengine.moc"
