// Waiting for the engine (a page to load, a page laid out for print): an answer that comes soon is
// waited for without a word; a slow one brings up a box that says what is awaited and lets the user
// stop; an answer that comes after the user stopped, or after the window is gone, changes nothing.
#include "tests/common/ModalWatcher.h"
#include "viewer/EngineWait.h"
#include "viewer/ViewerTexts.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

class EngineWaitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void waits_data();
    void waits();
    void answerAfterTheWindowIsGone();
};

void EngineWaitTest::waits_data() {
    QTest::addColumn<int>("answerAfterMs"); // -1: no answer comes
    QTest::addColumn<bool>("boxShown");
    QTest::addColumn<bool>("finished");
    QTest::newRow("answered at once") << 0 << false << true;
    QTest::newRow("answered within the quiet time") << EngineWait::QuietMs / 4 << false << true;
    QTest::newRow("answered while the box is up") << EngineWait::QuietMs + 400 << true << true;
    QTest::newRow("no answer: the user stops") << -1 << true << false;
}

void EngineWaitTest::waits() {
    QFETCH(int, answerAfterMs);
    QFETCH(bool, boxShown);
    QFETCH(bool, finished);
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto wait = std::make_shared<EngineWait>(&window);
    if (answerAfterMs == 0) {
        wait->finish();
    } else if (answerAfterMs > 0) {
        QTimer::singleShot(answerAfterMs, [wait] { wait->finish(); });
    }
    // Watches for the box; stops waiting from it when no answer is to come.
    bool seen = false;
    QString said;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!box || seen) {
            return;
        }
        seen = true;
        said = box->labelText();
        QCOMPARE(box->objectName(), QStringLiteral("EngineWait"));
        if (answerAfterMs < 0) {
            QPushButton *stop = box->findChild<QPushButton *>();
            QVERIFY(stop);
            QCOMPARE(stop->text(), ViewerTexts::stopPreparing());
            QTest::mouseClick(stop, Qt::LeftButton);
        }
    });
    watch.start(20);
    QCOMPARE(wait->run(), finished);
    QCOMPARE(seen, boxShown);
    if (boxShown) {
        QCOMPARE(said, ViewerTexts::preparingPrint());
    }
    // The box is gone with the wait.
    QVERIFY(!qobject_cast<QProgressDialog *>(QApplication::activeModalWidget()));
    QCOMPARE(wait->finished(), finished);
    // An answer after the user stopped is taken without effect.
    wait->finish();
    QVERIFY(wait->finished());
    QVERIFY(wait->run());
}

void EngineWaitTest::answerAfterTheWindowIsGone() {
    auto window = std::make_unique<QWidget>();
    auto wait = std::make_shared<EngineWait>(window.get());
    // Once the box is up, its close button stops waiting, as its own button does.
    WhenModal<QProgressDialog>([](QWidget *box) { QVERIFY(qobject_cast<QProgressDialog *>(box)); });
    window->show();
    QVERIFY(!wait->run());
    window.reset();
    // The engine answers the window that is no more, later, from the event loop, as a print laid out
    // after the viewer closed does.
    QMetaObject::invokeMethod(
        qApp, [wait] { wait->finish(); }, Qt::QueuedConnection);
    QTRY_VERIFY(wait->finished());
}

QTEST_MAIN(EngineWaitTest)
#include "tst_enginewait.moc"
