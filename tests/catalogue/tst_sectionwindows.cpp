// The windows a section screen opens, for real: the document viewer over a clicked title, and the
// About, Contact, maker-info and search windows; each one is created over the screen and destroyed
// once when it closes, and the screen is as it was.
#include "app/ProgramWindows.h"
#include "shell/KarvenikApplication.h"
#include "shell/KarvenikWindow.h"
#include "shell/WebEngineEnvironment.h"
#include "tests/catalogue/ScreenTestKit.h"
#include "tests/common/WindowWatch.h"

using namespace ScreenTest;

// Each row clicks one control of a shown screen and lets the real window open modally. A timer set
// beforehand looks at that window and closes it; afterwards the watch tells whether exactly one
// such window was shown and destroyed.
class SectionWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void opensRealWindow_data();
    void opensRealWindow();

private:
    // Its constructor installs an event filter on qApp, so this test object can only be created
    // once the application exists.
    WindowWatch windows;
};

void SectionWindowsTest::init() {
    // The watch lives as long as the test object. Without the reset, the second row that opens
    // TFOpen_browser would count 2 windows shown instead of 1.
    windows.reset();
    navState() = NavState{};
    navState().AppDir = builtAppDir();
    navState().SelectedGroup = 1;
}

void SectionWindowsTest::opensRealWindow_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("window");
    QTest::newRow("TFMenu1 title opens the viewer") << 1 << "Label3"
                                                    << "TFOpen_browser";
    QTest::newRow("TFMenu3 liability measures") << 3 << "Panel3"
                                                << "TFOpen_browser";
    QTest::newRow("TFMenu2 About") << 2 << "Image101"
                                   << "Tfhome";
    QTest::newRow("TFMenu2 Contact") << 2 << "Image103"
                                     << "Tfelaqe";
    QTest::newRow("TFMenu1 maker info") << 1 << "Image2"
                                        << "Tfinfo";
    QTest::newRow("TFMenu3 search entry") << 3 << "Panel4"
                                          << "faxtar";
}

void SectionWindowsTest::opensRealWindow() {
    QFETCH(int, screen);
    QFETCH(QString, control);
    QFETCH(QString, window);
    auto sectionScreen = makeScreen(screen);
    sectionScreen->show();
    QVERIFY(QTest::qWaitForWindowExposed(sectionScreen.get()));
    // Stays empty unless a KarvenikWindow comes up, so the comparison below also fails when
    // nothing opens or when the modal window is of another class.
    QString seen;
    QWidget *seenParent = nullptr;
    bool screenBeneath = false;
    // Has to be set before the click, which blocks for as long as the modal window is open.
    // Passing the screen as `below` keeps it from being taken for the opened window, and Keep
    // leaves the closing to this function.
    WhenModal(
        [&](QWidget *modal) {
            if (auto *w = qobject_cast<KarvenikWindow *>(modal)) {
                seen = w->objectName();
                seenParent = w->parentWidget();
            }
            // Read while the modal window is still open; after the click it could not show that
            // the screen had stayed visible underneath.
            screenBeneath = sectionScreen->isVisible();
            if (modal) {
                modal->close();
            }
        },
        sectionScreen.get(), AfterModal::Keep);
    QTest::mouseClick(child<QWidget>(sectionScreen.get(), control), Qt::LeftButton, {}, QPoint(6, 6));
    QCOMPARE(seen, window);
    QCOMPARE(seenParent, sectionScreen.get());
    QVERIFY(screenBeneath);
    QCOMPARE(windows.shown(window), 1);
    // Closing is not enough: the watch counts a window as gone once its QPointer is null. No event
    // loop runs between the click and this check, so the window has to be destroyed by the time
    // the click returns.
    QCOMPARE(windows.gone(window), 1);
    QVERIFY(sectionScreen->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// Written out instead of QTEST_MAIN because the order matters. Qt requires AA_ShareOpenGLContexts
// to be set before the application object is constructed, and the test object needs that
// application for its window watch.
int main(int argc, char **argv) {
    PrepareWebEngineEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KarvenikApplication app(argc, argv);
    RegisterProgramWindows();
    SectionWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sectionwindows.moc"
