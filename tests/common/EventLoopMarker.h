#pragma once
// A positive marker for a test that shows that something does not happen: whatever the program queued
// before the marker (a deferred close, a queued signal, a zero-time single shot, a window opened from
// one) has run once the marker has, so a check after it cannot pass merely by being early.

#include <QCoreApplication>
#include <QMetaObject>
#include <QTest>

/// Queues a marker on the event loop and processes events until it has run; false when it did not run
/// within `timeoutMs` (a modal window the test does not close holds it).
///   QTest::keyClick(box, Qt::Key_Return);
///   QVERIFY(PassEventLoop());         // a search the key queued would have run by now
///   QCOMPARE(searches.count(), 0);
inline bool PassEventLoop(int timeoutMs = 10000) {
    bool passed = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&passed] { passed = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&passed] { return passed; }, timeoutMs);
}
