// The entries of a list as one Tab stop: Tab comes in at the entry focused last, the keys move within
// the list and stop at its ends, a page is the height of the list's box, hidden entries are passed over.
#include "shell/ActionLabel.h"
#include "shell/FocusGroup.h"

#include <QAccessible>
#include <QDialog>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A window with a button before the list, a list of ten entries 30 pixels high in a box 100 pixels
// high (three and a third entries a page), and a button after it.
struct ListWindow {
    QDialog window;
    ActionLabel *before = new ActionLabel(u"Before"_s, QAccessible::Button, &window);
    QScrollArea *box = new QScrollArea(&window);
    QWidget *content = new QWidget;
    QList<ActionLabel *> entries;
    ActionLabel *after = new ActionLabel(u"After"_s, QAccessible::Button, &window);
    FocusGroup *group = new FocusGroup(&window);

    ListWindow() {
        window.resize(300, 200);
        before->setGeometry(0, 0, 100, 20);
        box->setGeometry(0, 30, 200, 100);
        box->setFocusPolicy(Qt::NoFocus);
        content->resize(180, 300);
        for (int i = 0; i < 10; ++i) {
            auto *entry = new ActionLabel(u"Entry%1"_s.arg(i), QAccessible::ListItem, content);
            entry->setText(u"Entry %1"_s.arg(i));
            entry->setGeometry(0, i * 30, 180, 30);
            entries << entry;
            group->add(entry);
        }
        box->setWidget(content);
        group->setPageBox(box->viewport());
        after->setGeometry(0, 140, 100, 20);
        QList<QWidget *> stops{before};
        for (ActionLabel *entry : entries) {
            stops << entry;
        }
        stops << after;
        OrderTabStops(stops);
    }

    bool show() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

QString focused() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

} // namespace

class FocusGroupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keys_data();
    void keys();
    void oneTabStop();
    void hiddenEntriesPassedOver();
    void keyboardLookOnEveryMove();
    void everyEntryFocusableForScreenReaders();
};

void FocusGroupTest::keys_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("Down") << 2 << int(Qt::Key_Down) << 3;
    QTest::newRow("Right") << 2 << int(Qt::Key_Right) << 3;
    QTest::newRow("Up") << 2 << int(Qt::Key_Up) << 1;
    QTest::newRow("Left") << 2 << int(Qt::Key_Left) << 1;
    QTest::newRow("Down at the last stays") << 9 << int(Qt::Key_Down) << 9;
    QTest::newRow("Up at the first stays") << 0 << int(Qt::Key_Up) << 0;
    QTest::newRow("Home") << 6 << int(Qt::Key_Home) << 0;
    QTest::newRow("End") << 3 << int(Qt::Key_End) << 9;
    // A page is 100 pixels: the entries whose tops lie less than that below this one's.
    QTest::newRow("Page Down") << 0 << int(Qt::Key_PageDown) << 3;
    QTest::newRow("Page Down near the end") << 8 << int(Qt::Key_PageDown) << 9;
    QTest::newRow("Page Up") << 7 << int(Qt::Key_PageUp) << 4;
    QTest::newRow("Page Up near the start") << 2 << int(Qt::Key_PageUp) << 0;
    QTest::newRow("Page Up at the first stays") << 0 << int(Qt::Key_PageUp) << 0;
}

void FocusGroupTest::keys() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    ListWindow w;
    QVERIFY(w.show());
    w.entries[from]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.entries[from], Qt::Key(key));
    QCOMPARE(focused(), w.entries[to]->objectName());
    // Enter still presses the entry the keys are on.
    QSignalSpy clicked(w.entries[to], &ActionLabel::clicked);
    QTest::keyClick(w.entries[to], Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
}

void FocusGroupTest::oneTabStop() {
    ListWindow w;
    QVERIFY(w.show());
    w.before->setFocus(Qt::TabFocusReason);
    // In at the first entry, and on out past the others.
    QTest::keyClick(w.before, Qt::Key_Tab);
    QCOMPARE(focused(), u"Entry0"_s);
    QTest::keyClick(w.entries[0], Qt::Key_Tab);
    QCOMPARE(focused(), u"After"_s);
    // Moved to the sixth entry, the list is entered there from either side.
    QTest::keyClick(w.after, Qt::Key_Backtab);
    QCOMPARE(focused(), u"Entry0"_s);
    QTest::keyClick(w.entries[0], Qt::Key_End);
    QTest::keyClick(w.entries[9], Qt::Key_PageUp);
    QCOMPARE(focused(), u"Entry6"_s);
    QTest::keyClick(w.entries[6], Qt::Key_Backtab);
    QCOMPARE(focused(), u"Before"_s);
    QTest::keyClick(w.before, Qt::Key_Tab);
    QCOMPARE(focused(), u"Entry6"_s);
    QTest::keyClick(w.entries[6], Qt::Key_Tab);
    QCOMPARE(focused(), u"After"_s);
    QTest::keyClick(w.after, Qt::Key_Backtab);
    QCOMPARE(focused(), u"Entry6"_s);
}

void FocusGroupTest::hiddenEntriesPassedOver() {
    ListWindow w;
    w.entries[4]->hide();
    w.entries[9]->hide();
    QVERIFY(w.show());
    w.entries[3]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.entries[3], Qt::Key_Down);
    QCOMPARE(focused(), u"Entry5"_s);
    QTest::keyClick(w.entries[5], Qt::Key_End);
    QCOMPARE(focused(), u"Entry8"_s);
}

void FocusGroupTest::keyboardLookOnEveryMove() {
    // The window gives the look of the keyboard on keyboardEntered and takes it off on keyboardLeft: a
    // move within the list says both.
    ListWindow w;
    QVERIFY(w.show());
    w.entries[0]->setFocus(Qt::TabFocusReason);
    QSignalSpy left(w.entries[0], &ActionLabel::keyboardLeft);
    QSignalSpy entered(w.entries[9], &ActionLabel::keyboardEntered);
    QTest::keyClick(w.entries[0], Qt::Key_End);
    QCOMPARE(left.count(), 1);
    QCOMPARE(entered.count(), 1);
}

void FocusGroupTest::everyEntryFocusableForScreenReaders() {
    ListWindow w;
    QVERIFY(w.show());
    for (ActionLabel *entry : std::as_const(w.entries)) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(entry);
        QVERIFY2(iface->state().focusable, qPrintable(entry->objectName()));
        QCOMPARE(iface->role(), QAccessible::ListItem);
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
    }
    // A screen reader's focus action moves the focus there, and Tab comes back in at it.
    QAccessible::queryAccessibleInterface(w.entries[7])
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(focused(), u"Entry7"_s);
    QTest::keyClick(w.entries[7], Qt::Key_Tab);
    QCOMPARE(focused(), u"After"_s);
    QTest::keyClick(w.after, Qt::Key_Backtab);
    QCOMPARE(focused(), u"Entry7"_s);
    // Only the stop takes Tab.
    int stops = 0;
    for (ActionLabel *entry : std::as_const(w.entries)) {
        stops += (entry->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
    }
    QCOMPARE(stops, 1);
}

QTEST_MAIN(FocusGroupTest)
#include "tst_focusgroup.moc"
