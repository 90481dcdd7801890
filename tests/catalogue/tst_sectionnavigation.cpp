// Moving between the section screens through the main window's entries: switchers, catalogue links,
// the chain of hidden screens unwinding to the main window, and TFMenu3's groups.
#include "app/ProgramWindows.h"
#include "app/pmyform.h"
#include "tests/catalogue/ScreenTestKit.h"
#include "tests/common/WindowWatch.h"

using namespace ScreenTest;

namespace {

// One step of a walk through nested modal screens: wait for the screen `expected` to be the active
// modal window, check it, then act on it (which may open the next screen and not return until the
// user has left that one).
struct Step {
    QString expected;
    std::function<void(SectionScreen *)> act;
};

// Runs the steps in order, each on the modal window that follows the previous one. `failures` collects
// what went wrong inside the event loops, where QVERIFY cannot end the test.
void walk(QList<Step> steps, QWidget *previous, QStringList *failures) {
    // The recursion ends here: after the last step nothing more is awaited.
    if (steps.isEmpty()) {
        return;
    }
    // Only arms the watcher; the steps run later, inside the event loop of whichever screen opens.
    // So walk() has to be called before the click that opens the first screen, because that click
    // returns only once the screens have been left.
    WhenModal(
        [steps, failures](QWidget *modal) mutable {
            // Takes the step off the lambda's own copy of the list, which is why the lambda is
            // mutable; what remains is handed to the next walk().
            const Step step = steps.takeFirst();
            auto *screen = qobject_cast<SectionScreen *>(modal);
            // A null `screen` covers both no modal window at all and a modal window of another
            // type.
            if (!screen || screen->objectName() != step.expected) {
                *failures << QStringLiteral("expected %1, found %2")
                                 .arg(step.expected, modal ? modal->objectName() : QStringLiteral("nothing"));
                if (modal) {
                    // Closing the unexpected window lets its modal loop end, so the test goes on
                    // to report the failure instead of hanging in it. The remaining steps are
                    // dropped.
                    modal->close();
                }
                return;
            }
            // Exactly one section screen is visible: the ones left behind are hidden.
            int visible = 0;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                // The bool counts as 0 or 1. Top-level windows of other types, such as the main
                // window, fail the cast and add nothing.
                visible += qobject_cast<SectionScreen *>(w) && w->isVisible();
            }
            if (visible != 1) {
                *failures << QStringLiteral("%1 visible screens at %2").arg(visible).arg(step.expected);
            }
            // The next watcher must be armed before act() runs: act() may open the next screen and
            // block in it, and a watcher armed afterwards would come too late to see it.
            walk(steps, screen, failures);
            step.act(screen);
        },
        previous, AfterModal::Keep);
}

// Clicks near the top left corner, 8 pixels in each way. The click is synchronous: if it opens a
// modal screen, it returns after that screen has been left.
void click(SectionScreen *screen, const char *control) {
    QTest::mouseClick(child<QWidget>(screen, QLatin1String(control)), Qt::LeftButton, {}, QPoint(8, 8));
}

// The lambda keeps the bare pointer and uses it when the step runs, so `control` must live until
// then. The callers pass string literals.
auto clicking(const char *control) {
    return [control](SectionScreen *screen) { click(screen, control); };
}

void closing(SectionScreen *screen) {
    screen->close();
}

// The group TFMenu3 shows, or 0 when no box is visible; failures when the rest of the screen disagrees.
int shownGroup(SectionScreen *screen, QStringList *failures) {
    // Group numbers start at 1, which leaves 0 free to mean that no box is visible.
    int shown = 0;
    for (const OtherDocumentsGroup &group : Catalogue::otherGroups()) {
        if (child<QWidget>(screen, QLatin1String(group.listBox))->isVisible()) {
            if (shown) {
                *failures << QStringLiteral("two boxes visible");
            }
            shown = group.group;
        }
    }
    // With no box visible there is no group to compare the header, links and SelectedGroup with,
    // so those checks are skipped; groupOutsideRange relies on this and checks that state itself.
    if (shown) {
        // Relies on the catalogue holding group n at index n - 1: group 3 is read from index 2.
        const OtherDocumentsGroup &group = Catalogue::otherGroups()[size_t(shown - 1)];
        if (child(screen, QStringLiteral("Label33"))->text() != group.header.toString()) {
            *failures << QStringLiteral("header %1").arg(child(screen, QStringLiteral("Label33"))->text());
        }
        for (const OtherDocumentsGroup &other : Catalogue::otherGroups()) {
            QLabel *link = child(screen, QLatin1String(other.link));
            // The two looks are tested separately rather than as opposites, so a link that is
            // indigo without an underline, or sky, counts as neither and is reported for either
            // role.
            const bool marked = text(link) == indigo && underlined(link);
            const bool normal = text(link) == lavender && !underlined(link);
            if (other.group == shown ? !marked : !normal) {
                *failures << QStringLiteral("%1 has the wrong look").arg(QLatin1String(other.link));
            }
        }
        if (navState().SelectedGroup != shown) {
            *failures
                << QStringLiteral("SelectedGroup %1 while group %2 shows").arg(navState().SelectedGroup).arg(shown);
        }
    }
    return shown;
}

} // namespace

// Most tests here arm walk() with the expected screens, call an entry of the main window, which
// blocks until the screens are gone, and then check `failures` and the window counts. Whatever a
// test wants to know about a screen has to be noted inside the step, as the screen no longer
// exists when the entry returns. The last two tests show TFMenu3 by itself, without a modal loop.
class SectionNavigationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void mainWindowOpensScreens_data();
    void mainWindowOpensScreens();
    void switchChainUnwindsToMainWindow();
    void switchers_data();
    void switchers();
    void currentSwitcherDoesNothing_data();
    void currentSwitcherDoesNothing();
    void catalogueLinks_data();
    void catalogueLinks();
    void otherDocumentsFromMainWindowShowGroupOne();
    void groupsInPlace();
    void groupOutsideRange_data();
    void groupOutsideRange();

private:
    // To be called after the entry has returned, when the whole chain of screens should be gone.
    void checkAllDestroyed();
    std::unique_ptr<TForm1> form;
    // Counts the windows shown and gone by name since its last reset.
    WindowWatch windows;
    // Filled from inside the modal loops and checked by each test once they have ended.
    QStringList failures;
};

void SectionNavigationTest::init() {
    // The same test object serves all tests and data rows, so failures, navigation state and
    // window counts must be cleared each time or they would carry over.
    failures.clear();
    navState() = NavState{};
    windows.reset();
    RegisterProgramWindows();
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

// Runs after a failed test too, so the next row does not start with an old main window on screen.
void SectionNavigationTest::cleanup() {
    form.reset();
}

void SectionNavigationTest::checkAllDestroyed() {
    for (const char *screen : {"TFMenu1", "TFMenu2", "TFMenu3"}) {
        const QString name = QLatin1String(screen);
        // Compares with the number shown rather than a fixed one, so it holds both for screens
        // that were never opened (0 and 0) and for those opened twice.
        QCOMPARE(windows.gone(name), windows.shown(name));
        QCOMPARE(WindowWatch::alive(name), 0);
    }
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(form->isVisible());
    // Leaving the screens puts the group back to 1, whichever one was chosen on the way.
    QCOMPARE(navState().SelectedGroup, quint16(1));
}

void SectionNavigationTest::mainWindowOpensScreens_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Label1Click") << 1 << "TFMenu1" << QStringLiteral("MƏCƏLLƏ");
    // Entries and screens do not run in parallel: the second entry opens TFMenu3 and the third
    // TFMenu2. The other data tables follow the same numbering.
    QTest::newRow("Label2Click") << 2 << "TFMenu3" << QStringLiteral("DİGƏR NORMATİV VƏ DİREKTİV SƏNƏDLƏR");
    // The caption ends in a blank, and the comparison is exact.
    QTest::newRow("Label3Click") << 3 << "TFMenu2" << QStringLiteral("NAZİRLƏR KABİNETİNİN QƏRARLARI ");
}

void SectionNavigationTest::mainWindowOpensScreens() {
    QFETCH(int, entry);
    QFETCH(QString, screen);
    QFETCH(QString, caption);
    QString seenCaption;
    QWidget *seenParent = nullptr;
    // Capturing locals by reference works because the entry called below does not return before
    // the step has run.
    walk({{screen,
           [&](SectionScreen *s) {
               seenCaption = s->windowTitle();
               seenParent = s->parentWidget();
               s->close();
           }}},
         form.get(), &failures);
    if (entry == 1) {
        form->Label1Click();
    } else if (entry == 2) {
        form->Label2Click();
    } else {
        form->Label3Click();
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QCOMPARE(seenCaption, caption);
    // The screen's parent is the main window itself. Only the pointer is compared, as the screen
    // is already gone.
    QCOMPARE(seenParent, form.get());
    QCOMPARE(windows.shown(screen), 1);
    checkAllDestroyed();
}

// Goes back and forth between two screens and closes only the last one. That single close has to
// end all four nested loops, since Label1Click() returns only then.
void SectionNavigationTest::switchChainUnwindsToMainWindow() {
    walk({{"TFMenu1", clicking("menu2")},
          {"TFMenu2", clicking("menu1")},
          {"TFMenu1", clicking("menu2")},
          {"TFMenu2", closing}},
         form.get(), &failures);
    form->Label1Click();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    // Going back to a section creates a new window instead of showing the hidden one again, so
    // four steps make two windows of each kind.
    QCOMPARE(windows.shown(QStringLiteral("TFMenu1")), 2);
    QCOMPARE(windows.shown(QStringLiteral("TFMenu2")), 2);
    checkAllDestroyed();
}

// The six rows are all the ordered pairs of two different screens. `entry` is the main window's
// entry that leads to `from`.
void SectionNavigationTest::switchers_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("switcher");
    QTest::addColumn<QString>("to");
    QTest::newRow("TFMenu1 menu2") << 1 << "TFMenu1"
                                   << "menu2"
                                   << "TFMenu2";
    QTest::newRow("TFMenu1 menu3") << 1 << "TFMenu1"
                                   << "menu3"
                                   << "TFMenu3";
    QTest::newRow("TFMenu2 menu1") << 3 << "TFMenu2"
                                   << "menu1"
                                   << "TFMenu1";
    QTest::newRow("TFMenu2 menu3") << 3 << "TFMenu2"
                                   << "menu3"
                                   << "TFMenu3";
    QTest::newRow("TFMenu3 menu1") << 2 << "TFMenu3"
                                   << "menu1"
                                   << "TFMenu1";
    QTest::newRow("TFMenu3 menu2") << 2 << "TFMenu3"
                                   << "menu2"
                                   << "TFMenu2";
}

void SectionNavigationTest::switchers() {
    QFETCH(int, entry);
    QFETCH(QString, from);
    QFETCH(QString, switcher);
    QFETCH(QString, to);
    // Stays -1 if the second step never runs, which no result of shownGroup() can be mistaken for.
    int group = -1;
    const QByteArray name = switcher.toLatin1();
    walk({{from,
           [&, name](SectionScreen *s) {
               if (from == QLatin1String("TFMenu3")) {
                   click(s, "Label28"); // a group other than the first, to see what the target shows
               }
               click(s, name.constData());
           }},
          {to,
           [&](SectionScreen *s) {
               if (to == QLatin1String("TFMenu3")) {
                   group = shownGroup(s, &failures);
               }
               s->close();
           }}},
         form.get(), &failures);
    entry == 1 ? form->Label1Click() : entry == 2 ? form->Label2Click() : form->Label3Click();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    if (to == QLatin1String("TFMenu3")) {
        QCOMPARE(group, 1); // the other documents begin at their first group, as from the main window
    }
    // The target is opened once; a second window of it would show up here.
    QCOMPARE(windows.shown(to), from == to ? 2 : 1);
    checkAllDestroyed();
}

void SectionNavigationTest::currentSwitcherDoesNothing_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("current");
    QTest::newRow("TFMenu1") << 1 << "TFMenu1"
                             << "menu1";
    QTest::newRow("TFMenu2") << 3 << "TFMenu2"
                             << "menu2";
    QTest::newRow("TFMenu3") << 2 << "TFMenu3"
                             << "menu3";
}

void SectionNavigationTest::currentSwitcherDoesNothing() {
    QFETCH(int, entry);
    QFETCH(QString, screen);
    QFETCH(QString, current);
    // Stays false if the step never runs, so a screen that did not open fails the test as well.
    bool stillShown = false;
    const QByteArray name = current.toLatin1();
    walk({{screen,
           [&, name](SectionScreen *s) {
               click(s, name.constData());
               // Being visible is not enough: the screen must also still be the active modal
               // window, with nothing opened on top of it.
               stillShown = s->isVisible() && QApplication::activeModalWidget() == s;
               s->close();
           }}},
         form.get(), &failures);
    entry == 1 ? form->Label1Click() : entry == 2 ? form->Label2Click() : form->Label3Click();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QVERIFY(stillShown);
    // One window in all: the click did not replace the screen with a fresh copy of itself either.
    QCOMPARE(windows.shown(screen), 1);
    checkAllDestroyed();
}

void SectionNavigationTest::catalogueLinks_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("group");
    // Crosses both screens with the catalogue's own groups, so a group added there is tested
    // without a change here.
    for (const auto &[entry, from] : {std::pair{1, "TFMenu1"}, std::pair{3, "TFMenu2"}}) {
        for (const OtherDocumentsGroup &g : Catalogue::otherGroups()) {
            QTest::addRow("%s %s", from, g.link)
                << entry << QString::fromLatin1(from) << QString::fromLatin1(g.link) << g.group;
        }
    }
}

void SectionNavigationTest::catalogueLinks() {
    QFETCH(int, entry);
    QFETCH(QString, from);
    QFETCH(QString, link);
    QFETCH(int, group);
    int shown = -1;
    const QByteArray name = link.toLatin1();
    // The click on the link blocks until TFMenu3 is closed, so the second step runs inside the
    // first.
    walk({{from, [name](SectionScreen *s) { click(s, name.constData()); }},
          {"TFMenu3",
           [&](SectionScreen *s) {
               shown = shownGroup(s, &failures);
               s->close();
           }}},
         form.get(), &failures);
    // The rows hold only entries 1 and 3: TFMenu3 shows its groups in place, which groupsInPlace
    // covers.
    entry == 1 ? form->Label1Click() : form->Label3Click();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QCOMPARE(shown, group);
    QCOMPARE(windows.shown(from), 1);
    QCOMPARE(windows.shown(QStringLiteral("TFMenu3")), 1);
    checkAllDestroyed();
}

// Visits TFMenu3 twice: it opens at group 1, Label29 switches it to group 4, and the second visit
// begins at group 1 again. That gives the 1, 4, 1 compared at the end.
void SectionNavigationTest::otherDocumentsFromMainWindowShowGroupOne() {
    QList<int> shown;
    walk({{"TFMenu3",
           [&](SectionScreen *s) {
               shown << shownGroup(s, &failures);
               click(s, "Label29");
               shown << shownGroup(s, &failures);
               s->close();
           }}},
         form.get(), &failures);
    form->Label2Click();
    // The reset comes with leaving the screen, before the next visit begins.
    QCOMPARE(navState().SelectedGroup, quint16(1));
    // The first walk has used up its only step, so the second visit needs a watcher of its own.
    walk({{"TFMenu3",
           [&](SectionScreen *s) {
               shown << shownGroup(s, &failures);
               s->close();
           }}},
         form.get(), &failures);
    form->Label2Click();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QCOMPARE(shown, (QList<int>{1, 4, 1}));
    checkAllDestroyed();
}

void SectionNavigationTest::groupsInPlace() {
    // Set before the screen is made, so that it opens at group 2.
    navState().SelectedGroup = 2;
    auto screen = makeScreen(3);
    screen->show();
    QCOMPARE(shownGroup(screen.get(), &failures), 2);
    // Each link shows its group on the screen itself; no other screen is created.
    for (const char *link : {"Label28", "Label26", "Label29", "Label29", "Label27"}) {
        click(screen.get(), link);
        // The links Label26 to Label29 stand for groups 1 to 4, so the last digit less 5 is the
        // group: Label28 gives 8 - 5 = 3. Label29 comes twice in the list to check that choosing
        // the shown group again leaves it shown.
        const int expected = QByteArray(link).right(1).toInt() - 5;
        QCOMPARE(shownGroup(screen.get(), &failures), expected);
        QVERIFY(screen->isVisible());
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QCOMPARE(windows.shown(QStringLiteral("TFMenu3")), 1);
}

// One value below the range, one just above it, and the largest a quint16 can hold.
void SectionNavigationTest::groupOutsideRange_data() {
    QTest::addColumn<int>("group");
    QTest::newRow("0") << 0;
    QTest::newRow("5") << 5;
    QTest::newRow("65535") << 65535;
}

void SectionNavigationTest::groupOutsideRange() {
    QFETCH(int, group);
    navState().SelectedGroup = quint16(group);
    auto screen = makeScreen(3);
    screen->show();
    QCOMPARE(shownGroup(screen.get(), &failures), 0);
    // The header keeps this text when no group has been chosen.
    QCOMPARE(child(screen.get(), QStringLiteral("Label33"))->text(),
             QStringLiteral("Əmək və Əhalinin Sosial Müdafiəsi Nazirliyinin sənədləri"));
    for (const OtherDocumentsGroup &g : Catalogue::otherGroups()) {
        // Sky is neither the marked nor the normal look: no link has been given either yet.
        QCOMPARE(text(child(screen.get(), QLatin1String(g.link))), sky);
    }
    // Opening the screen leaves the odd number as it is, without forcing it into range.
    QCOMPARE(navState().SelectedGroup, quint16(group));
    // The screen remains usable: one click on a link selects group 2, and shownGroup() then finds
    // the header and all links in order.
    click(screen.get(), "Label27");
    QCOMPARE(shownGroup(screen.get(), &failures), 2);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

QTEST_MAIN(SectionNavigationTest)
#include "tst_sectionnavigation.moc"
