// The viewer window as a user meets it: its frame, toolbar and header, the page it is asked for, its
// own pages for a document it does not show, zoom and the window's lifetime. (What a page may reach:
// tst_viewercontainment.)
#include "catalogue/core/DocumentTree.h"
#include "shell/Dialogs.h"
#include "shell/core/DocumentPath.h"
#include "tests/common/EventLoopMarker.h"
#include "tests/common/WindowWatch.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/FindDialog.h"
#include "viewer/core/DocumentAddress.h"
#include "viewer/core/OwnPages.h"
#include "viewer/core/SessionZoom.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QShortcut>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QWebEngineHistory>
#include <QWheelEvent>

using namespace ViewerTest;

namespace {

// Drives real viewer windows and checks what they show. A request is written into the shared
// navState() first, because a viewer reads it while it is being constructed; the page then loads
// in the event loop, and the tests wait for it before looking at title, address or text. Some
// tests take their pages from the program folder given here, whose closing slash lets relative
// paths be appended as they are; others open small pages through the test support. The navigation
// state and the session's zoom outlive a window, so both are reset before each test.
QString sampleAppDir() {
    return QStringLiteral(KARVENIK_ROOT_DIR "/program/");
}

// Reads the title straight from the file, as the value a loaded page's title is compared with. The
// dot does not match a line break, so the title must stand on one line. A file that cannot be
// opened, or has no such title, gives an empty string.
QString titleOfFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const auto match =
        QRegularExpression(QStringLiteral("<title>(.*)</title>")).match(QString::fromUtf8(file.readAll()));
    return match.captured(1);
}

// The viewer's shortcut for `keys`: its activation shows that a key reached the viewer's command.
QShortcut *shortcutFor(QWidget &window, const QKeySequence &keys) {
    for (QShortcut *shortcut : window.findChildren<QShortcut *>()) {
        if (shortcut->key() == keys) {
            return shortcut;
        }
    }
    return nullptr;
}

} // namespace

class ViewerWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void frame();
    void toolButtons_data();
    void toolButtons();
    void toolButtonsForEveryUser_data();
    void toolButtonsForEveryUser();
    void header_data();
    void header();
    void pageFromRequest_data();
    void pageFromRequest();
    void noPathLeavesViewEmpty();
    void ownPages_data();
    void ownPages();
    void zoom();
    void backAfterALink_data();
    void backAfterALink();
    void twoViewersShowTheSamePageAndAreDestroyed();
};

// Qt Test calls this before each test function and before each row of a data table. Without it a
// viewer would open the page, or at the zoom, that the test before left behind.
void ViewerWindowTest::init() {
    navState() = NavState();
    SessionZoom::remember(1.0);
}

void ViewerWindowTest::frame() {
    TFOpen_browser viewer;
    QCOMPARE(viewer.objectName(), QStringLiteral("TFOpen_browser"));
    QCOMPARE(viewer.windowTitle(), QStringLiteral(" Karvenik"));
    QCOMPARE(viewer.size(), QSize(1018, 718));
    // Equal limits are what keep the user from resizing the window.
    QCOMPARE(viewer.minimumSize(), viewer.maximumSize());
    QVERIFY(!(viewer.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(viewer.windowFlags() & Qt::WindowMaximizeButtonHint));
    // The view fills what the tool bar leaves: 51 + 667 makes the window's height of 718.
    QCOMPARE(view(viewer)->geometry(), QRect(0, 51, 1018, 667));
    auto *toolBar = viewer.findChild<QToolBar *>(QStringLiteral("ToolBar1"));
    QVERIFY(toolBar);
    QCOMPARE(toolBar->geometry(), QRect(0, 0, 1018, 51));
    auto *panel = viewer.findChild<QWidget *>(QStringLiteral("Panel1"));
    QVERIFY(panel);
    QCOMPARE(panel->parentWidget(), toolBar);
    // Measured from the tool bar, its parent. The panel starts where the four buttons end, 4 x 52
    // = 208.
    QCOMPARE(panel->geometry(), QRect(208, 0, 809, 51));
}

// Rows follow the order on the bar, each button 52 further right than the last. The object names
// do not follow that order: ToolButton3 stands before ToolButton2.
void ViewerWindowTest::toolButtons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("hint");
    QTest::newRow("preview") << QStringLiteral("ToolButton1") << 0 << QStringLiteral("Print Preview");
    QTest::newRow("print setup") << QStringLiteral("ToolButton3") << 52 << QStringLiteral("Print setup");
    QTest::newRow("print") << QStringLiteral("ToolButton2") << 104 << QStringLiteral("Print");
    QTest::newRow("find") << QStringLiteral("ToolButton6") << 156 << QStringLiteral("Find");
}

void ViewerWindowTest::toolButtons() {
    QFETCH(QString, name);
    QFETCH(int, left);
    QFETCH(QString, hint);
    TFOpen_browser viewer;
    viewer.show();
    auto *button = viewer.findChild<QToolButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("ToolBar1"));
    QCOMPARE(button->geometry(), QRect(left, 0, 52, 51));
    QCOMPARE(button->toolTip(), hint);
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(button->iconSize(), QSize(45, 45));
    // The picture is there and has transparent corners.
    const QImage picture = button->icon().pixmap(QSize(45, 45)).toImage();
    // An icon without a picture this large hands out a smaller pixmap, so the size shows that a
    // full-sized one is there.
    QCOMPARE(picture.size(), QSize(45, 45));
    QVERIFY(picture.hasAlphaChannel());
    // Bottom left corner: rows count from 0, so 44 is the last of 45.
    QCOMPARE(qAlpha(picture.pixel(0, 44)), 0);
    // A text may be set as long as the style keeps it from being drawn beside the picture.
    QVERIFY(button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly);
}

void ViewerWindowTest::toolButtonsForEveryUser_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("preview") << QStringLiteral("ToolButton1") << QStringLiteral("Çapdan əvvəl baxış");
    QTest::newRow("print setup") << QStringLiteral("ToolButton3") << QStringLiteral("Çap parametrləri");
    QTest::newRow("print") << QStringLiteral("ToolButton2") << QStringLiteral("Dərhal çap et");
    QTest::newRow("find") << QStringLiteral("ToolButton6") << QStringLiteral("Səhifədə axtar");
}

void ViewerWindowTest::toolButtonsForEveryUser() {
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    TFOpen_browser viewer; // no page: each command ends at once, with a message at most
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    auto *button = viewer.findChild<QToolButton *>(name);
    QVERIFY(button);
    // A clean name for a screen reader and the role of a button; the English hint stays the tool tip.
    QCOMPARE(button->accessibleName(), spoken);
    QAccessibleInterface *spokenAs = QAccessible::queryAccessibleInterface(button);
    // A null interface would mean that assistive tools cannot see the button at all; the calls
    // below need it.
    QVERIFY(spokenAs);
    QCOMPARE(spokenAs->role(), QAccessible::Button);
    QCOMPARE(spokenAs->text(QAccessible::Name), spoken);
    QVERIFY(spokenAs->actionInterface());
    QVERIFY(spokenAs->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Reached from the keyboard, and pressed with Enter as with Space.
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
    DialogsScope dialogs;
    // The commands run inside keyClick, so a modal box would hold the test at that line. These
    // functions return at once instead, and the last one hands out no printer.
    Dialogs::current().message = [](QWidget *, const QString &) {};
    Dialogs::current().error = [](QWidget *, const QString &) {};
    Dialogs::current().defaultPrinter = [] { return std::unique_ptr<QPrinter>(); };
    button->setFocus();
    // Without this check a window that was not given the focus would show up later as a key that
    // does not work.
    QVERIFY(button->hasFocus());
    // (released: it comes before the command runs, which may end in the error report)
    QSignalSpy pressed(button, &QToolButton::released);
    // Return and the keypad's Enter are different key codes in Qt, so both are sent. The count
    // must grow by exactly one each time, which also shows a key that presses twice.
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(pressed.size(), 1);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(pressed.size(), 2);
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(pressed.size(), 3);
}

void ViewerWindowTest::header_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("Label1") << QStringLiteral("Label1") << QRect(52, 8, 156, 35) << QStringLiteral("VOVODOZA")
                            << QColor(0x27, 0x36, 0x6F);
    QTest::newRow("Label2") << QStringLiteral("Label2") << QRect(221, 8, 521, 35) << QStringLiteral("VARDENSA")
                            << QColor(0xDB, 0x00, 0x00);
}

void ViewerWindowTest::header() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(QColor, colour);
    TFOpen_browser viewer;
    auto *label = viewer.findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("Panel1"));
    // Measured from Panel1, not from the window; in the window the labels stand 208 further right.
    QCOMPARE(label->geometry(), place);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    // A QLabel paints the Window colour of its palette only when it fills its own background, so
    // the colour below depends on this.
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->palette().color(QPalette::Window), QColor(0xF0, 0xF0, 0xF0));
    // pixelSize() is -1 for a font set in points, so this also holds the font to a size in pixels
    // that does not follow the screen's resolution.
    QCOMPARE(label->font().pixelSize(), 29);
    QVERIFY(label->font().bold());
}

void ViewerWindowTest::pageFromRequest_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("page");
    QTest::newRow("Labour Code 7") << 1 << 0 << 7 << QString() << QStringLiteral("file/EM/7.htm");
    QTest::newRow("Cabinet decision 3") << 2 << 0 << 3 << QString() << QStringLiteral("file/NK/3.htm");
    // For this kind the group picks the folder and the number picks the file.
    QTest::newRow("other document, group 2") << 3 << 2 << 1 << QString() << QStringLiteral("file/DNDS/1.htm");
    // A hit brings its own path, written with backslashes, and the page address must come out with
    // forward slashes. Group and number play no part.
    QTest::newRow("search hit") << 4 << 0 << 0 << QStringLiteral("file\\NK\\2.htm") << QStringLiteral("file/NK/2.htm");
    // One page serves this kind: the number 9 leaves no trace in the path.
    QTest::newRow("liability measures") << 5 << 0 << 9 << QString() << QStringLiteral("file/cerimeler.htm");
}

void ViewerWindowTest::pageFromRequest() {
    QFETCH(int, kind);
    QFETCH(int, group);
    QFETCH(int, number);
    QFETCH(QString, url);
    QFETCH(QString, page);
    navState().AppDir = sampleAppDir();
    navState().DocKind = qint16(kind);
    navState().DocGroup = quint16(group);
    navState().DocNumber = qint16(number);
    navState().setDocUrl(url);
    const QString path = sampleAppDir() + page;
    QVERIFY2(QFile::exists(path), qPrintable(path));

    TFOpen_browser viewer;
    // Handed to the view while the window is created, before any event has run, through the program's
    // own scheme by the same path.
    const QUrl expected = DocumentAddress::fromPath(path);
    QCOMPARE(view(viewer)->page()->requestedUrl(), expected);
    QSignalSpy finished(view(viewer)->page(), &QWebEnginePage::loadFinished);
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(view(viewer)->url(), expected);
    QCOMPARE(view(viewer)->title(), titleOfFile(path));
}

void ViewerWindowTest::noPathLeavesViewEmpty() {
    navState().AppDir = sampleAppDir();
    navState().DocKind = dkOtherDocument;
    navState().DocGroup = 0;
    navState().DocNumber = 4;
    TFOpen_browser viewer;
    viewer.show();
    viewer.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    // Nothing was asked of the view: a load, even one put off to the event loop, is asked by now.
    QVERIFY(PassEventLoop());
    QVERIFY(view(viewer)->page()->requestedUrl().isEmpty());
    QVERIFY(view(viewer)->url().isEmpty() || view(viewer)->url() == QUrl(QStringLiteral("about:blank")));
    QVERIFY(!QApplication::activeModalWidget());
    // Find with no page does nothing: the click and the key reach the find command, which opens nothing.
    auto *findButton = viewer.findChild<QToolButton *>(QStringLiteral("ToolButton6"));
    QSignalSpy clicked(findButton, &QToolButton::clicked);
    QShortcut *findKey = shortcutFor(viewer, QKeySequence(Qt::CTRL | Qt::Key_F));
    QVERIFY(findKey);
    QSignalSpy keyed(findKey, &QShortcut::activated);
    QTest::mouseClick(findButton, Qt::LeftButton);
    QTest::keyClick(&viewer, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(keyed.count(), 1);
    QVERIFY(PassEventLoop());
    QVERIFY(!FindDialogOf(viewer));
    QVERIFY(!viewer.findChild<FindDialog *>());
}

void ViewerWindowTest::ownPages_data() {
    QTest::addColumn<QString>("url");  // DocUrl under a fresh program folder
    QTest::addColumn<QString>("make"); // what stands at file/EM/3.htm: "", "folder", "huge"
    QTest::addColumn<int>("kind");     // the OwnPages::Kind the viewer shows
    QTest::newRow("missing file") << QStringLiteral("file\\EM\\99.htm") << QString() << int(OwnPages::Kind::Missing);
    // A page of the catalogue that the collection lacks, which its build left out.
    QTest::newRow("a catalogue page the tree lacks")
        << QStringLiteral("file\\DNDS\\13.htm") << QString() << int(OwnPages::Kind::Missing);
    QTest::newRow("a folder in the page's place")
        << QStringLiteral("file\\EM\\3.htm") << QStringLiteral("folder") << int(OwnPages::Kind::Missing);
    QTest::newRow("a page larger than any legal text")
        << QStringLiteral("file\\EM\\3.htm") << QStringLiteral("huge") << int(OwnPages::Kind::TooLarge);
    QTest::newRow("a hit outside the tree")
        << QStringLiteral("file\\..\\..\\DB\\base.db") << QString() << int(OwnPages::Kind::Outside);
    QTest::newRow("the program itself") << QStringLiteral("karvenik") << QStringLiteral("program")
                                        << int(OwnPages::Kind::Outside);
}

void ViewerWindowTest::ownPages() {
    QFETCH(QString, url);
    QFETCH(QString, make);
    QFETCH(int, kind);
    QTemporaryDir dir;
    // The closing slash matters: relative paths are appended to this string directly.
    const QString program = dir.filePath(QStringLiteral("program")) + u'/';
    QVERIFY(QDir().mkpath(program + QStringLiteral("file/EM")));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("DB"))));
    QFile secret(dir.filePath(QStringLiteral("DB/base.db")));
    // The word "gizli" marks the contents of files that must not be shown; the page's text is
    // searched for it further down.
    QVERIFY(secret.open(QIODevice::WriteOnly) && secret.write("SQLite format 3 gizli") > 0);
    // Closing writes the buffered bytes out, so the file has its contents on disk when the viewer
    // meets the path.
    secret.close();
    const QString page = program + QStringLiteral("file/EM/3.htm");
    if (make == u"folder") {
        QVERIFY(QDir().mkpath(page));
    } else if (make == u"huge") {
        QFile f(page); // sparse: its size is all that counts, nothing of it is read
        // One byte over the limit, the smallest size that must be refused.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(DocumentTree::MaxPageBytes + 1));
    } else if (make == u"program") {
        QFile f(program + QStringLiteral("karvenik"));
        // The literal is in two pieces because a hex escape takes in all hex digits after it:
        // written together, the E would become part of the number.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("\x7F"
                                                        "ELF gizli") > 0);
    }
    auto viewer = openHit(program, url);
    viewer->show();
    QVERIFY(waitLoaded(*viewer));
    const QString heading = OwnPages::heading(OwnPages::Kind(kind));
    // The title is tried for a while, as the view may learn of it after the load is reported
    // finished.
    QTRY_COMPARE(view(*viewer)->title(), heading);
    const QString text = evaluate(*viewer, QStringLiteral("document.body.innerText")).toString();
    QVERIFY2(text.startsWith(heading), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("gizli")), qPrintable(text));
    // The address the page stands for, so the user sees what was asked for.
    QVERIFY2(text.contains(QDir::cleanPath(ResolveDocumentPath(navState()).value()).section(u'/', -1)),
             qPrintable(text));
    // The refusal is told in the page itself, with no message box on top of it.
    QVERIFY(!QApplication::activeModalWidget());
}

void ViewerWindowTest::zoom() {
    auto viewer = openDataPage(QStringLiteral("find.htm"));
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    QVERIFY(waitLoaded(*viewer));
    QWebEngineView *v = view(*viewer);
    // Sent as the equals key with Ctrl, without Shift. The zoom starts from the 1.0 that init()
    // set, so one step gives 1.1.
    QTest::keyClick(viewer.get(), Qt::Key_Equal, Qt::ControlModifier);
    QTRY_COMPARE(v->zoomFactor(), 1.1);
    QTest::keyClick(viewer.get(), Qt::Key_Minus, Qt::ControlModifier);
    // Two steps down from 1.1: first to 1.0, then to 0.9.
    QTest::keyClick(viewer.get(), Qt::Key_Minus, Qt::ControlModifier);
    QTRY_COMPARE(v->zoomFactor(), 0.9);
    QTest::keyClick(viewer.get(), Qt::Key_0, Qt::ControlModifier);
    QTRY_COMPARE(v->zoomFactor(), 1.0);

    // Ctrl and the wheel over the page: one notch, one step.
    QWidget *surface = v->focusProxy();
    // The web view hands its input to an inner widget, its focus proxy. It is created by the
    // engine, so it is checked before events are sent to it.
    QVERIFY(surface);
    const QPoint at(200, 200);
    // Qt counts the wheel in eighths of a degree, and 120 is one notch of a common mouse wheel.
    QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &wheel);
    QTRY_COMPARE(v->zoomFactor(), 1.1);
    // Half a notch the other way, as wheels and touch pads with finer steps send it. The viewer
    // has to add such parts up.
    QWheelEvent half(at, surface->mapToGlobal(at), QPoint(), QPoint(0, -60), Qt::NoButton, Qt::ControlModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &half);
    // After the first half the sum is -60, short of a notch, and the factor stays. The second half
    // makes it -120, one step down to 1.0.
    QCOMPARE(v->zoomFactor(), 1.1);
    QApplication::sendEvent(surface, &half);
    QTRY_COMPARE(v->zoomFactor(), 1.0);

    // The next viewer of the run opens at the zoom the last one was left at, and keeps it over a link.
    QTest::keyClick(viewer.get(), Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(viewer.get(), Qt::Key_Equal, Qt::ControlModifier);
    QTRY_COMPARE(v->zoomFactor(), 1.25);
    // The first viewer must be gone before the next is made, since what is tested is the zoom
    // handed on from a closed window.
    viewer.reset();
    auto next = openDataPage(QStringLiteral("links.htm"));
    next->show();
    QVERIFY(waitLoaded(*next));
    QCOMPARE(view(*next)->zoomFactor(), 1.25);
    QSignalSpy loaded(view(*next)->page(), &QWebEnginePage::loadFinished);
    // Loads another page into the same view, which stands for following a link. The engine may
    // keep a zoom per address, so the new page could otherwise come up at another factor.
    view(*next)->load(DocumentAddress::fromPath(treeDir() + QStringLiteral("find.htm")));
    QVERIFY(loaded.wait(20000));
    QCOMPARE(view(*next)->zoomFactor(), 1.25);
    // Asks the page itself, not just the view's property. The page's pixel ratio is the zoom times
    // the screen's: 1.25 on a plain screen, 2.5 on one with ratio 2.
    const double shown = evaluate(*next, QStringLiteral("window.devicePixelRatio")).toDouble();
    QVERIFY2(qAbs(shown - 1.25 * view(*next)->devicePixelRatioF()) < 0.01, qPrintable(QString::number(shown)));
}

void ViewerWindowTest::backAfterALink_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // The key and its modifiers travel as plain ints and are cast back to Qt's types where they
    // are pressed.
    QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier);
}

void ViewerWindowTest::backAfterALink() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto viewer = openDataPage(QStringLiteral("links.htm"));
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    QVERIFY(waitLoaded(*viewer));
    QWebEngineView *v = view(*viewer);
    const QUrl first = v->url();
    // Back with nothing before the first page: the page stays. The key reaches the viewer's Back, and
    // the view's history has nothing before the page for it to go to.
    QShortcut *backKey =
        shortcutFor(*viewer, QKeySequence(QKeyCombination(Qt::KeyboardModifiers(modifiers), Qt::Key(key))));
    QVERIFY(backKey);
    QSignalSpy backs(backKey, &QShortcut::activated);
    QTest::keyClick(v->focusProxy(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(backs.count(), 1);
    QVERIFY(!v->history()->canGoBack());
    QVERIFY(PassEventLoop());
    QCOMPARE(v->page()->requestedUrl(), first); // a load the key started shows here at once
    QCOMPARE(v->title(), QStringLiteral("Keçidlər"));
    const QVariantList r = evaluate(*viewer, QStringLiteral("(() => { const r = document.getElementById('local')"
                                                            ".getBoundingClientRect(); return [r.left + r.width / 2,"
                                                            " r.top + r.height / 2]; })()"))
                               .toList();
    QCOMPARE(r.size(), 2);
    QTest::mouseClick(v->focusProxy(), Qt::LeftButton, {}, QPoint(r.at(0).toInt(), r.at(1).toInt()));
    QTRY_COMPARE_WITH_TIMEOUT(v->title(), QStringLiteral("Axtarış nümunəsi"), 15000);
    // The key goes back from the page the link led to, with the page's focus as a click leaves it.
    QTest::keyClick(v->focusProxy(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE_WITH_TIMEOUT(v->title(), QStringLiteral("Keçidlər"), 15000);
    QCOMPARE(v->url(), first);
}

void ViewerWindowTest::twoViewersShowTheSamePageAndAreDestroyed() {
    navState().AppDir = sampleAppDir();
    navState().DocKind = dkLabourCode;
    navState().DocNumber = 3;
    QUrl first;
    {
        TFOpen_browser viewer;
        QVERIFY(waitLoaded(viewer));
        first = view(viewer)->url();
    }
    // Nothing of the first is left: no window of its own, shown or hidden, outlives it.
    QCOMPARE(WindowWatch::alive(QStringLiteral("TFOpen_browser")), 0);
    {
        TFOpen_browser viewer;
        QVERIFY(waitLoaded(viewer));
        QCOMPARE(view(viewer)->url(), first);
    }
    QCOMPARE(WindowWatch::alive(QStringLiteral("TFOpen_browser")), 0);
    // Closing before the page has loaded is no matter either.
    {
        TFOpen_browser viewer;
        viewer.show();
        viewer.close();
    }
    QCOMPARE(WindowWatch::alive(QStringLiteral("TFOpen_browser")), 0);
    QVERIFY(!QApplication::activeModalWidget());
}

KARVENIK_VIEWER_TEST_MAIN(ViewerWindowTest)
#include "tst_viewer.moc"
