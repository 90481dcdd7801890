// Qt's own dialogs in the program's language: the translation loads with the application object, and
// every text Qt asks for while it shows the print, page setup, print preview, save and message dialogs
// has its Azerbaijani form (paper sizes and key names aside, which stay as the world writes them), and
// so has the reason Qt gives when a file cannot be read, which the save dialog asks for when a file it
// lists goes away.
#include "shell/KarvenikApplication.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

/// Asked before every other translator, it notes each text Qt asks for that the program's translation
/// does not answer, and leaves the answer to the others.
class UntranslatedLog : public QTranslator {
public:
    explicit UntranslatedLog(const QTranslator *program) : m_program(program) {}
    QSet<QString> missing;

    QString translate(const char *context, const char *source, const char *disambiguation, int n) const override {
        const QString c = QString::fromUtf8(context);
        // Paper sizes ("A4", "Letter / ANSI A") and key names ("Ctrl", "Esc") are written as everywhere.
        const bool keptAsWritten = c == u"QPageSize"_s || c == u"QShortcut"_s;
        if (!keptAsWritten && m_program->translate(context, source, disambiguation, n).isEmpty()) {
            const_cast<UntranslatedLog *>(this)->missing.insert(c + u": "_s + QString::fromUtf8(source));
        }
        return {};
    }
    bool isEmpty() const override { return false; }

private:
    const QTranslator *m_program;
};

// The texts a dialog shows: its title and the texts of its buttons and labels.
QStringList shownTexts(QWidget *dialog) {
    QStringList texts{dialog->windowTitle()};
    for (auto *button : dialog->findChildren<QAbstractButton *>()) {
        texts << button->text();
    }
    for (auto *label : dialog->findChildren<QLabel *>()) {
        texts << label->text();
    }
    return texts;
}

using DialogMaker = std::function<std::unique_ptr<QDialog>(QPrinter *)>;

} // namespace

class TranslationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void dialogsSpeakAzerbaijani_data();
    void dialogsSpeakAzerbaijani();
    void fileErrorsSpeakAzerbaijani();

private:
    QTranslator m_program;
    // The save dialog lists a folder of its own: in the shared temporary folder other processes make
    // and remove files while it reads them, and its texts would depend on what they do.
    QTemporaryDir m_quietFolder;
};

void TranslationTest::initTestCase() {
    // The application object has put it in place already; the test reads the same file to compare.
    QVERIFY(m_program.load(u":/translations/qt_az.qm"_s));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"İmtina"_s);
}

void TranslationTest::dialogsSpeakAzerbaijani_data() {
    QTest::addColumn<DialogMaker>("make");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("message box") << DialogMaker([](QPrinter *) {
        auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, u"Karvenik"_s, u"Çap xətası"_s,
                                                 QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Save);
        return std::unique_ptr<QDialog>(std::move(box));
    }) << QStringList{u"OK"_s, u"İmtina"_s, u"Saxla"_s};
    QTest::newRow("print") << DialogMaker([](QPrinter *printer) {
        return std::unique_ptr<QDialog>(std::make_unique<QPrintDialog>(printer));
    }) << QStringList{u"Çap"_s, u"&Çap et"_s, u"İmtina"_s, u"&Seçimlər >>"_s};
    QTest::newRow("page setup") << DialogMaker([](QPrinter *printer) {
        return std::unique_ptr<QDialog>(std::make_unique<QPageSetupDialog>(printer));
    }) << QStringList{u"Səhifənin ölçüsü:"_s, u"Kitab"_s, u"Albom"_s, u"İmtina"_s};
    QTest::newRow("print preview") << DialogMaker([](QPrinter *printer) {
        return std::unique_ptr<QDialog>(std::make_unique<QPrintPreviewDialog>(printer));
    }) << QStringList{u"Çapa önizləmə"_s};
    QTest::newRow("save") << DialogMaker([folder = m_quietFolder.path()](QPrinter *) {
        auto dialog = std::make_unique<QFileDialog>(nullptr, u"Saxla"_s, folder, u"PDF (*.pdf)"_s);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        return std::unique_ptr<QDialog>(std::move(dialog));
    }) << QStringList{u"Faylın &adı:"_s, u"Faylın növü:"_s, u"&Saxla"_s, u"İmtina"_s, u"Qovluq:"_s};
}

void TranslationTest::dialogsSpeakAzerbaijani() {
    QFETCH(DialogMaker, make);
    QFETCH(QStringList, expected);
    UntranslatedLog log(&m_program);
    QCoreApplication::installTranslator(&log);
    QPrinter printer(QPrinter::HighResolution);
    std::unique_ptr<QDialog> dialog = make(&printer);
    QStringList shown;
    QTimer::singleShot(50, dialog.get(), [&] {
        shown = shownTexts(dialog.get());
        dialog->reject();
    });
    dialog->exec();
    QCoreApplication::removeTranslator(&log);
    for (const QString &text : expected) {
        QVERIFY2(shown.contains(text), qPrintable(text + u" not among: "_s + shown.join(u" | "_s)));
    }
    QStringList missing = log.missing.values();
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u"; "_s)));
}

void TranslationTest::fileErrorsSpeakAzerbaijani() {
    QFile missing(m_quietFolder.filePath(u"yoxdur.pdf"_s));
    QVERIFY(!missing.open(QIODevice::ReadOnly));
    QCOMPARE(missing.errorString(), u"Belə fayl və ya qovluq yoxdur"_s);
}

int main(int argc, char **argv) {
    KarvenikApplication app(argc, argv);
    TranslationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translation.moc"
