// The designs' smooth button: Enter presses it only when it has the focus, never as a dialog's
// default button from another box.
#include "shell/DesignLook.h"
#include "shell/SmoothButton.h"
#include "tests/common/EventLoopMarker.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class SmoothButtonTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keys_data();
    void keys();
};

void SmoothButtonTest::keys_data() {
    QTest::addColumn<bool>("buttonFocused");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Enter on the button") << true << int(Qt::Key_Return) << 1;
    QTest::newRow("keypad Enter on the button") << true << int(Qt::Key_Enter) << 1;
    QTest::newRow("Space on the button") << true << int(Qt::Key_Space) << 1;
    QTest::newRow("Enter in the box beside it") << false << int(Qt::Key_Return) << 0;
    QTest::newRow("a letter on the button") << true << int(Qt::Key_A) << 0;
}

void SmoothButtonTest::keys() {
    QFETCH(bool, buttonFocused);
    QFETCH(int, key);
    QFETCH(int, clicks);
    QDialog dialog;
    auto *box = new QLineEdit(&dialog);
    auto *button = new SmoothButton(u"AdvSmoothButton1"_s, u"AXTARIŞ"_s, DesignColour(16744448), &dialog);
    button->move(0, 30);
    QSignalSpy clicked(button, &QPushButton::clicked);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWidget *target = buttonFocused ? static_cast<QWidget *>(button) : box;
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QTRY_COMPARE(clicked.count(), clicks);
    // A late click comes only from a press still under way (an animated click holds the button down
    // until it clicks), and anything the key queued has run once the event loop passed a marker.
    QVERIFY(PassEventLoop());
    QVERIFY(!button->isDown());
    QCOMPARE(clicked.count(), clicks);
    QVERIFY(dialog.isVisible()); // the dialog's own default-button habit never ran
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
}

QTEST_MAIN(SmoothButtonTest)
#include "tst_smoothbutton.moc"
