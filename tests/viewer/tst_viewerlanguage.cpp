// The viewer speaks Azerbaijani everywhere it speaks: the page's context menu is the program's own, and
// Qt's print dialog, as the viewer opens it, shows no English word (its options tab of the program's
// own included).
#include "shell/Dialogs.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/FindDialog.h"
#include "viewer/GoToArticleBox.h"
#include "viewer/PrintHandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using namespace ViewerTest;

// Opens the viewer on a data page and checks the words it shows, through its context menu and
// through the print dialog. The menu is first compared as a whole, then entry by entry for what it
// does. Each test gets a fresh navigation state and a fresh set of replaceable dialogs before it
// runs. Viewer, menu and selection change through the event loop, so the steps wait for a
// condition instead of reading it at once. Handlers for modal windows are set before the command
// that opens them.
class ViewerLanguageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void pageMenu();
    void pageMenuCommands_data();
    void pageMenuCommands();
    void printDialogSpeaksAzerbaijani();

private:
    std::unique_ptr<TFOpen_browser> loaded();
    QMenu *openMenu(TFOpen_browser &viewer);
    // Optional so that init() can build a new scope for each test and cleanup() can end it, which
    // keeps a printer replaced in one test out of the next.
    std::optional<DialogsScope> dialogs;
};

void ViewerLanguageTest::init() {
    navState() = NavState();
    dialogs.emplace();
}

void ViewerLanguageTest::cleanup() {
    dialogs.reset();
}

// Null when the window is not exposed or the page does not load, so callers must check the result
// before they use it.
std::unique_ptr<TFOpen_browser> ViewerLanguageTest::loaded() {
    auto viewer = openDataPage(u"find.htm"_s);
    viewer->show();
    if (!QTest::qWaitForWindowExposed(viewer.get()) || !waitLoaded(*viewer)) {
        return nullptr;
    }
    return viewer;
}

// The page's context menu, as a right click on the page asks for it.
QMenu *ViewerLanguageTest::openMenu(TFOpen_browser &viewer) {
    // The click goes to the focus proxy because the web view takes mouse input in that inner
    // widget, not in the view itself.
    QTest::mouseClick(view(viewer)->focusProxy(), Qt::RightButton, {}, QPoint(120, 40));
    if (!QTest::qWaitFor([&] { return PageMenuOf(viewer) && PageMenuOf(viewer)->isVisible(); }, 15000)) {
        return nullptr;
    }
    return PageMenuOf(viewer);
}

void ViewerLanguageTest::pageMenu() {
    auto viewer = loaded();
    QVERIFY(viewer);
    QMenu *menu = openMenu(*viewer);
    QVERIFY(menu);
    QStringList texts;
    // Separators are skipped, so the comparison covers the commands and their order but not their
    // grouping.
    for (QAction *a : menu->actions()) {
        if (!a->isSeparator()) {
            texts.append(a->text());
        }
    }
    QCOMPARE(texts, (QStringList{u"Köçür"_s, u"Sitatla köçür"_s, u"Hamısını seç"_s, u"Səhifədə axtar"_s,
                                 u"Maddəyə keç"_s, u"Çapdan əvvəl baxış"_s}));
    // Nothing is selected yet: nothing to copy.
    QVERIFY(!menu->actions().at(0)->isEnabled());
    QVERIFY(!menu->actions().at(1)->isEnabled());
    // The engine's own menu (English, with Back and View source) never comes.
    QVERIFY(!QApplication::activePopupWidget() || QApplication::activePopupWidget() == menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    // Either outcome counts as closed: the menu object is gone, or it is still there but hidden.
    QTRY_VERIFY(!PageMenuOf(*viewer) || !PageMenuOf(*viewer)->isVisible());
}

void ViewerLanguageTest::pageMenuCommands_data() {
    // The entry's text also picks the branch in pageMenuCommands(); the preview is the one left to
    // the final else.
    QTest::addColumn<QString>("entry");
    QTest::newRow("select all, then copy") << u"Köçür"_s;
    QTest::newRow("select all, then copy with the source") << u"Sitatla köçür"_s;
    QTest::newRow("find") << u"Səhifədə axtar"_s;
    QTest::newRow("go to an article") << u"Maddəyə keç"_s;
    QTest::newRow("preview") << u"Çapdan əvvəl baxış"_s;
}

void ViewerLanguageTest::pageMenuCommands() {
    QFETCH(QString, entry);
    auto viewer = loaded();
    QVERIFY(viewer);
    // Opens the menu anew for each command, so the enabled states are those of that moment. A
    // missing or disabled entry gives false and triggers nothing.
    const auto choose = [&](const QString &text) {
        QMenu *menu = openMenu(*viewer);
        if (!menu) {
            return false;
        }
        for (QAction *a : menu->actions()) {
            if (a->text() == text && a->isEnabled()) {
                a->trigger();
                menu->close();
                return true;
            }
        }
        return false;
    };
    if (entry == u"Köçür" || entry == u"Sitatla köçür") {
        // Emptied first, so that text left by an earlier row cannot satisfy the wait below.
        QApplication::clipboard()->clear();
        QVERIFY(choose(u"Hamısını seç"_s));
        // The selection arrives later than the command, and without one both copy entries are
        // disabled, so choosing them too early would fail.
        QTRY_VERIFY_WITH_TIMEOUT(view(*viewer)->page()->hasSelection(), 15000);
        QVERIFY(choose(entry));
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::clipboard()->text().contains(u"şəkil Şəkil səkil"_s), 15000);
        // A page without articles: the source is its title alone.
        QCOMPARE(QApplication::clipboard()->text().endsWith(u"\n— Axtarış nümunəsi"_s), entry == u"Sitatla köçür");
    } else if (entry == u"Səhifədə axtar") {
        QVERIFY(choose(entry));
        QTRY_VERIFY(FindDialogOf(*viewer) && FindDialogOf(*viewer)->isVisible());
    } else if (entry == u"Maddəyə keç") {
        QVERIFY(choose(entry));
        QTRY_VERIFY(ArticleBoxOf(*viewer) && ArticleBoxOf(*viewer)->isVisible());
    } else {
        // Set only if the modal window really is a preview; any other window is closed too, and
        // the wait below then fails.
        bool previewed = false;
        WhenModal([&](QWidget *modal) {
            previewed = qobject_cast<QPrintPreviewDialog *>(modal) != nullptr;
            modal->close();
        });
        QVERIFY(choose(entry));
        QTRY_VERIFY_WITH_TIMEOUT(previewed, 30000);
    }
}

void ViewerLanguageTest::printDialogSpeaksAzerbaijani() {
    auto viewer = loaded();
    QVERIFY(viewer);
    Dialogs::current().defaultPrinter = [] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(u"/nonexistent/never-printed.pdf"_s);
        return printer;
    };
    QStringList shown;
    WhenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QPrintDialog *>(modal);
        QVERIFY(dialog);
        // The search goes through all descendants, so texts on tabs that are not in front are
        // gathered as well.
        for (auto *w : dialog->findChildren<QAbstractButton *>()) {
            shown << w->text();
        }
        for (auto *w : dialog->findChildren<QLabel *>()) {
            shown << w->text();
        }
        for (auto *w : dialog->findChildren<QGroupBox *>()) {
            shown << w->title();
        }
        for (auto *tabs : dialog->findChildren<QTabWidget *>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                shown << tabs->tabText(i);
            }
        }
        // Rejected once the texts are read, so the dialog closes without accepting a print.
        dialog->reject();
    });
    QTest::mouseClick(viewer->findChild<QAbstractButton *>(u"ToolButton3"_s), Qt::LeftButton);
    // A QVERIFY that fails inside the handler leaves only the handler, so an empty list here also
    // shows that no print dialog was read.
    QVERIFY(!shown.isEmpty());
    QVERIFY2(shown.contains(u"Çap qurğusu"_s), qPrintable(shown.join(u" | "_s)));
    QVERIFY2(shown.contains(PrintHandler::marksOption()), qPrintable(shown.join(u" | "_s)));
    // Words of Qt's English dialog that would show through where a translation is missing.
    static const QRegularExpression english(
        uR"(\b(Printer|Print|Properties|Options|Copies|Pages|Cancel|Name|Location|Type|Output|Collate|Reverse|Duplex|Color|Colour|Grayscale|Portrait|Landscape|Page|All|Current|Selection|Settings|Advanced|Job|File)\b)"_s);
    // Matches whole words in this exact case: "&Options" is caught, because the ampersand is no
    // letter, while "Printing" is not.
    for (const QString &text : shown) {
        QVERIFY2(!english.match(text).hasMatch(), qPrintable(u"English: "_s + text));
    }
}

KARVENIK_VIEWER_TEST_MAIN(ViewerLanguageTest)
#include "tst_viewerlanguage.moc"
