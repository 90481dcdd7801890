// The main window as a user meets it: frame, captions, icons, hover, entries and their guard, the
// picture windows, and the general error report.
#include "app/ProgramWindows.h"
#include "app/phome.h"
#include "app/pinfo.h"
#include "app/pmyform.h"
#include "shell/Dialogs.h"
#include "shell/KarvenikApplication.h"
#include "shell/KarvenikError.h"
#include "shell/core/ActiveCollection.h"
#include "shell/core/NavState.h"
#include "tests/common/ModalWatcher.h"
#include "tests/common/NavigatorReset.h"
#include "tests/common/WindowWatch.h"

#include <QAccessible>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// QLabel paints its text in the WindowText role, so this reads the colour a caption is drawn with.
// hoverSequence relies on it to tell a yellow entry from a white one.
QColor textColour(const QWidget *w) {
    return w->palette().color(QPalette::WindowText);
}

} // namespace

// QtTest runs init and cleanup around every test function and, where there is a _data slot, around
// every row of it. Each row therefore has a main window of its own and a fresh NavState. What a
// test puts into navState(), the Navigator's openers or the Dialogs hooks is global state, which
// the next init sets up again.
class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void frame();
    void creationSetsNavigation();
    void captions_data();
    void captions();
    void icons_data();
    void icons();
    void hoverSequence();
    void sectionEntryResetsGroup_data();
    void sectionEntryResetsGroup();
    void guardSwallowsErrors_data();
    void guardSwallowsErrors();
    void pictureWindows_data();
    void pictureWindows();
    void generalErrorReport();
    void aboutNamesTheEdition();

private:
    // Optional, so that a scope can begin in init and end in cleanup instead of lasting as long as
    // the test object.
    std::optional<DialogsScope> dialogs;
    std::unique_ptr<NavigatorReset> registrations;
    std::unique_ptr<TForm1> form;
    WindowWatch windows;
    // Texts passed to the error hook in the order they came. guardSwallowsErrors expects none,
    // generalErrorReport exactly two.
    QStringList reported;
};

// The order matters: the error hook is in place and NavState is back at its defaults before TForm1
// is constructed, so whatever the form writes there can be seen by creationSetsNavigation. When a
// check in here fails, QtTest does not run the test function.
void MainWindowTest::init() {
    reported.clear();
    dialogs.emplace();
    // Collects the text instead of showing a message box. The lambda holds this, which is good for
    // the whole run because main keeps the test object until qExec returns.
    Dialogs::current().error = [this](QWidget *, const QString &text) { reported << text; };
    windows.reset();
    navState() = NavState{};
    // Tests replace openers with lambdas that refer to their own local variables, so the program's
    // own windows are registered anew for each row.
    registrations = std::make_unique<NavigatorReset>();
    RegisterProgramWindows();
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

// Takes things down in the reverse of init's order: the form goes first, while the registrations
// and the dialog hooks it was created under still exist.
void MainWindowTest::cleanup() {
    form.reset();
    registrations.reset();
    dialogs.reset();
}

void MainWindowTest::frame() {
    QCOMPARE(form->windowTitle(), QStringLiteral(" Karvenik"));
    QCOMPARE(form->size(), QSize(1018, 718));
    // Equal limits mean the user cannot resize the window; with the check before it, this pins it
    // to 1018x718.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Centred on the screen, to the pixel that integer halving allows.
    QVERIFY((form->frameGeometry().center() - form->screen()->availableGeometry().center()).manhattanLength() <= 2);
    auto *background = form->findChild<QLabel *>(QStringLiteral("Image0"));
    QVERIFY(background);
    QCOMPARE(background->geometry(), QRect(0, 0, 1018, 718));
    // The picture is six pixels wider than its label. Without scaled contents it is cut at the
    // edge, not squeezed, so its artwork keeps its proportions.
    QCOMPARE(background->pixmap().size(), QSize(1024, 718));
    QVERIFY(!background->hasScaledContents());
}

// The values come from creating the window and not from an earlier test, since init resets
// NavState just before. AppDir ends in a separator, so a relative path can be appended to it
// directly.
void MainWindowTest::creationSetsNavigation() {
    QCOMPARE(navState().SelectedGroup, quint16(1));
    QCOMPARE(navState().AppDir, QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator());
    QCOMPARE(navState().DocKind, qint16(0));
}

void MainWindowTest::captions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<int>("fontHeight");
    // The pair is line feed, then carriage return, the reverse of the usual order. The leading
    // spaces in the captions are part of the expected text and are compared exactly.
    const QString br = QStringLiteral("\n\r");
    QTest::newRow("Label1") << "Label1" << QStringLiteral("     ƏMƏK") + br + QStringLiteral("MƏCƏLLƏSİ")
                            << QPoint(460, 178) << 17;
    QTest::newRow("Label2") << "Label2"
                            << QStringLiteral("    DİGƏR") + br + QStringLiteral("NORMATİV") + br +
                                   QStringLiteral("        VƏ") + br + QStringLiteral("  DİREKTİV") + br +
                                   QStringLiteral("SƏNƏDLƏR")
                            << QPoint(312, 310) << 15;
    QTest::newRow("Label3") << "Label3"
                            << QStringLiteral("    NAZİLƏR") + br + QStringLiteral("KABİNETİNİN") + br +
                                   QStringLiteral(" QƏRARLARI")
                            << QPoint(624, 328) << 16;
}

void MainWindowTest::captions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QPoint, place);
    QFETCH(int, fontHeight);
    auto *label = form->findChild<QLabel *>(name);
    QVERIFY(label);
    // The section number is the last character of the object name, so "Label3" asks for caption 3.
    // A name that did not end in a single digit would ask for the wrong one.
    QCOMPARE(TForm1::sectionCaption(name.back().digitValue()), caption);
    // Shown with one line break for each pair.
    QCOMPARE(label->text(), QString(caption).replace(QStringLiteral("\n\r"), QStringLiteral("\n")));
    QCOMPARE(label->pos(), place);
    QCOMPARE(label->font().pixelSize(), fontHeight);
    QVERIFY(label->font().bold());
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(textColour(label), QColor(Qt::white));
    // Sized to its text: every line fits, so the box is taller than one line for each line break.
    const int lines = int(caption.count(QStringLiteral("\n\r"))) + 1;
    // Label2 has four break pairs, so five lines at 15 pixels: its height must lie between 75 and
    // 105. If each pair were shown as two breaks there would be nine lines, at least 135 pixels,
    // and the upper limit would catch it.
    QVERIFY(label->height() >= lines * fontHeight);
    QVERIFY2(label->height() <= lines * fontHeight * 1.4, "no empty line between two lines");
    QVERIFY(label->sizeHint().width() <= label->width());
    QVERIFY(label->isVisible());
    QVERIFY(!label->autoFillBackground());
}

void MainWindowTest::icons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("visible");
    QTest::newRow("About") << "Image101" << QRect(286, 116, 45, 45) << QStringLiteral("Haqqında") << true;
    QTest::newRow("Search") << "Image104" << QRect(337, 116, 45, 45) << QStringLiteral("Axtarış ") << true;
    QTest::newRow("Contact") << "Image103" << QRect(388, 116, 45, 45) << QStringLiteral("Əlaqə") << true;
    // The calculator's icon is created with its place and hint like the others, but stays hidden.
    QTest::newRow("Calculator") << "Image102" << QRect(270, 8, 45, 45) << QStringLiteral("Əmək haqqı kalkulyatoru")
                                << false;
}

void MainWindowTest::icons() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, hint);
    QFETCH(bool, visible);
    auto *icon = form->findChild<QLabel *>(name);
    QVERIFY(icon);
    QCOMPARE(icon->geometry(), geometry);
    QCOMPARE(icon->toolTip(), hint);
    // isVisible is true only while the parent window is shown too, so this depends on init having
    // shown the form.
    QCOMPARE(icon->isVisible(), visible);
    QCOMPARE(icon->cursor().shape(), Qt::PointingHandCursor);
    // Unlike the background, the 128x128 icon picture is shrunk to fill its 45x45 label.
    QVERIFY(icon->hasScaledContents());
    QCOMPARE(icon->pixmap().size(), QSize(128, 128));
}

// One continuous path of the mouse, in which each step starts from the colours the step before
// left. An entry turns yellow when reached and turns white again only when the mouse gets to the
// background, so the moves cannot be reordered.
void MainWindowTest::hoverSequence() {
    auto *label1 = form->findChild<QLabel *>(QStringLiteral("Label1"));
    auto *label2 = form->findChild<QLabel *>(QStringLiteral("Label2"));
    auto *label3 = form->findChild<QLabel *>(QStringLiteral("Label3"));
    auto *icon = form->findChild<QLabel *>(QStringLiteral("Image101"));
    auto *background = form->findChild<QLabel *>(QStringLiteral("Image0"));

    QTest::mouseMove(label2, QPoint(5, 5));
    QCOMPARE(textColour(label2), QColor(Qt::yellow));
    QCOMPARE(textColour(label1), QColor(Qt::white));
    // Over an icon nothing changes: the entry stays yellow.
    QTest::mouseMove(icon, QPoint(20, 20));
    QCOMPARE(textColour(label2), QColor(Qt::yellow));
    // From one entry to another: both stay yellow until the background is reached.
    QTest::mouseMove(label3, QPoint(5, 5));
    QCOMPARE(textColour(label3), QColor(Qt::yellow));
    QCOMPARE(textColour(label2), QColor(Qt::yellow));
    // A point clear of the entries and icons, so that the mouse is over the bare background.
    QTest::mouseMove(background, QPoint(900, 600));
    for (QLabel *label : {label1, label2, label3}) {
        QCOMPARE(textColour(label), QColor(Qt::white));
    }
}

void MainWindowTest::sectionEntryResetsGroup_data() {
    QTest::addColumn<int>("entry");
    QTest::newRow("Label1Click") << 1;
    QTest::newRow("Label2Click") << 2;
    QTest::newRow("Label3Click") << 3;
}

void MainWindowTest::sectionEntryResetsGroup() {
    QFETCH(int, entry);
    const WindowKind entries[] = {WindowKind::LabourCode, WindowKind::OtherDocuments, WindowKind::CabinetDecisions};
    int opened = 0;
    // The screen chooses group 4 while it is open; the entry puts 1 back once the screen has closed.
    Navigator::setOpener(entries[entry - 1], [&](QWidget *opener) {
        // A failed comparison returns from the lambda only. The counter is then not raised, and
        // the check after the click fails as well.
        QCOMPARE(opener, form.get());
        ++opened;
        // The form already set group 1 when it was created. Only by changing it here can the test
        // tell that the entry writes 1 after the opener returns.
        navState().SelectedGroup = 4;
    });
    const QString name = QStringLiteral("Label%1").arg(entry);
    QTest::mouseClick(form->findChild<QLabel *>(name), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(opened, 1);
    QCOMPARE(navState().SelectedGroup, quint16(1));
}

void MainWindowTest::guardSwallowsErrors_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("isSection");
    QTest::newRow("section entry") << int(WindowKind::OtherDocuments) << true;
    QTest::newRow("search window") << int(WindowKind::Search) << false;
    QTest::newRow("about window") << int(WindowKind::About) << false;
}

// Runs the same entry twice, first with an opener that throws and then with one that works, to
// show that a failure leaves nothing behind that blocks the next click.
void MainWindowTest::guardSwallowsErrors() {
    QFETCH(int, entry);
    QFETCH(bool, isSection);
    // Calls the handlers directly instead of sending mouse events. An error they let through would
    // land in this test, not in the application's general report, which would hide where it was
    // caught.
    const auto click = [&] {
        switch (WindowKind(entry)) {
        case WindowKind::OtherDocuments:
            form->Label2Click();
            break;
        case WindowKind::Search:
            form->Image104Click();
            break;
        default:
            form->Image101Click();
            break;
        }
    };
    // Neither the 1 that creation sets nor the 1 a finished section entry writes, so a 3
    // afterwards proves that the last step was skipped.
    navState().SelectedGroup = 3;
    Navigator::setOpener(WindowKind(entry), [](QWidget *) { throw KarvenikError(QStringLiteral("creation failed")); });
    // Nothing shown, but said on the standard error stream.
    QTest::ignoreMessage(QtWarningMsg, "Pəncərə açılmadı: creation failed");
    // QtTest fails the test if a message announced with ignoreMessage never arrives, so the
    // warning is required here, not merely tolerated.
    click();
    // Nothing shown, the main window usable, and an interrupted section entry skipped its last step.
    QVERIFY(reported.isEmpty());
    QVERIFY(form->isVisible());
    QVERIFY(form->isEnabled());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(navState().SelectedGroup, quint16(3));

    // The next click works as usual, and a section entry then ends with group 1.
    bool opened = false;
    Navigator::setOpener(WindowKind(entry), [&](QWidget *) { opened = true; });
    click();
    QVERIFY(opened);
    // After a successful opening a section entry ends with group 1, while the search and About
    // entries leave the 3 alone.
    QCOMPARE(navState().SelectedGroup, quint16(isSection ? 1 : 3));
}

void MainWindowTest::pictureWindows_data() {
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("pictureSize");
    QTest::newRow("About") << "Image101"
                           << "Tfhome" << QStringLiteral(" Haqqında") << QSize(1024, 728);
    QTest::newRow("Contact") << "Image103"
                             << "Tfelaqe" << QStringLiteral(" Əlaqə") << QSize(1024, 718);
}

void MainWindowTest::pictureWindows() {
    QFETCH(QString, icon);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(QSize, pictureSize);
    // Differs from the 1 set at creation, so the comparison at the end would notice a picture
    // window's icon resetting the group as a section entry does.
    navState().SelectedGroup = 2;
    bool checked = false;
    // Arranged before the click, because the click does not return until the modal window has
    // closed. The flag is set as the last step, so it also shows that every check inside was
    // reached and passed.
    WhenModal([&](QWidget *modal) {
        QCOMPARE(modal->objectName(), className);
        QCOMPARE(modal->windowTitle(), caption);
        QCOMPARE(modal->size(), QSize(1018, 718));
        QCOMPARE(modal->minimumSize(), modal->maximumSize());
        auto *picture = modal->findChild<QLabel *>(QStringLiteral("Image1"));
        QVERIFY(picture);
        QCOMPARE(picture->pixmap().size(), pictureSize);
        QVERIFY(!picture->hasScaledContents());
        QCOMPARE(WindowWatch::alive(className), 1);
        // Esc closes it, as its close box does.
        QTest::keyClick(modal, Qt::Key_Escape);
        QVERIFY(!modal->isVisible());
        checked = true;
    });
    QTest::mouseClick(form->findChild<QLabel *>(icon), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(checked);
    // Back at the main window, unchanged: the window was destroyed once, the group left alone.
    QCOMPARE(windows.shown(className), 1);
    QCOMPARE(windows.gone(className), 1);
    QCOMPARE(navState().SelectedGroup, quint16(2));
    QVERIFY(form->isVisible());

    // Made directly and never shown, since its title, size and picture can be read without that.
    // The picture is one pixel smaller than the window each way.
    Tfinfo info;
    QCOMPARE(info.windowTitle(), QStringLiteral(" Oskavel"));
    QCOMPARE(info.size(), QSize(492, 322));
    QCOMPARE(info.findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().size(), QSize(491, 321));
}

// The timers fire inside the event loop that QTRY_VERIFY runs, so the errors escape from event
// handling and not from this function.
void MainWindowTest::generalErrorReport() {
    // An error that escapes an event handler is shown with its own text, and the program goes on.
    QTimer::singleShot(0, [] { throw KarvenikError(QStringLiteral("Çap xətası: printer cavab vermir")); });
    // Not a KarvenikError: other standard exceptions must be reported with their what() text too.
    QTimer::singleShot(0, [] { throw std::runtime_error("disk error"); });
    bool afterwards = false;
    // Due after the two throwing timers. That it still fires shows the event loop survived both
    // errors.
    QTimer::singleShot(5, [&] { afterwards = true; });
    QTRY_VERIFY(afterwards);
    QCOMPARE(reported, QStringList({QStringLiteral("Çap xətası: printer cavab vermir"), QStringLiteral("disk error")}));
    QVERIFY(form->isVisible());
}

// The About picture fills its window and is cut off at its edges: the collection's edition is told to
// a screen reader, in the window's description, and the picture stays the design's.
void MainWindowTest::aboutNamesTheEdition() {
    Tfhome about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QString line = RunningCollection().describe();
    QVERIFY2(line.startsWith(u"Kolleksiya: "_s), qPrintable(line));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&about);
    QVERIFY(window);
    // The expected line comes from the same describe() call, so its beginning is checked first;
    // otherwise two empty texts would count as equal.
    QCOMPARE(window->text(QAccessible::Description), line);
    // The picture's label is the only one, so the edition has not been added to the window as
    // visible text.
    QCOMPARE(about.findChildren<QLabel *>().size(), 1);
}

// Written out instead of using QTEST_MAIN, because the tests need KarvenikApplication:
// generalErrorReport depends on how it handles errors that escape an event handler.
int main(int argc, char **argv) {
    KarvenikApplication app(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
