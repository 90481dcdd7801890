// The build's pipeline: pages made on worker threads come out in index order whatever the threads'
// timing, never more than the window ahead of the consumer, and a consumer that stops early (a page
// that failed) does not wait for the rest.
#include "search/index/OrderedWork.h"

#include <QRandomGenerator>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

class OrderedWorkTest : public QObject {
    Q_OBJECT

private slots:
    void inOrderWithinTheWindow_data();
    void inOrderWithinTheWindow();
    void stoppedEarly();
    void heldWithinTheBudget_data();
    void heldWithinTheBudget();
};

void OrderedWorkTest::inOrderWithinTheWindow_data() {
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("window");
    QTest::newRow("nothing to make") << 0 << 4 << 8;
    QTest::newRow("one item, many threads") << 1 << 16 << 8;
    QTest::newRow("one thread") << 300 << 1 << 4;
    QTest::newRow("a window of one") << 300 << 8 << 1;
    QTest::newRow("more threads than the window") << 500 << 16 << 3;
    QTest::newRow("a wide window") << 500 << 6 << 64;
}

void OrderedWorkTest::inOrderWithinTheWindow() {
    QFETCH(int, total);
    QFETCH(int, threads);
    QFETCH(int, window);
    std::atomic<int> ahead{0}; // made, not yet taken
    std::atomic<int> mostAhead{0};
    {
        OrderedWork<std::pair<size_t, std::string>> work(
            size_t(total), unsigned(threads), size_t(window), [&](size_t i) {
                // Uneven work, so that later items are often done before earlier ones.
                std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator(uint(i)).bounded(400)));
                const int now = ++ahead;
                for (int seen = mostAhead; now > seen && !mostAhead.compare_exchange_weak(seen, now);) {
                }
                return std::pair<size_t, std::string>(i, std::to_string(i * i));
            });
        for (int i = 0; i < total; ++i) {
            const auto [index, text] = work.take();
            --ahead;
            QCOMPARE(index, size_t(i));
            QCOMPARE(text, std::to_string(size_t(i) * size_t(i)));
            if (i % 50 == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2)); // a slow consumer now and then
            }
        }
    }
    // The consumer counts an item taken a moment after its slot is free: one more may show.
    QVERIFY2(mostAhead <= window + 1,
             qPrintable(QStringLiteral("%1 made ahead, window %2").arg(mostAhead.load()).arg(window)));
}

void OrderedWorkTest::stoppedEarly() {
    std::atomic<int> made{0};
    {
        OrderedWork<int> work(100000, 8, 16, [&](size_t i) {
            ++made;
            return int(i);
        });
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(work.take(), i);
        }
    }
    // The workers stopped at the window's edge: no more than what was taken, the window and one
    // item a thread was ever made.
    QVERIFY2(made <= 10 + 16 + 8, qPrintable(QString::number(made.load())));
}

// Large items: one is begun only while those begun and not taken cost no more than the budget, but
// the next one to take always is, so an item costlier than the budget still goes through.
void OrderedWorkTest::heldWithinTheBudget_data() {
    QTest::addColumn<bool>("costly");
    QTest::newRow("items within the budget") << false;
    QTest::newRow("one item costlier than the budget") << true;
}

void OrderedWorkTest::heldWithinTheBudget() {
    QFETCH(bool, costly);
    const int threads = 8;
    const auto cost = [costly](size_t i) { return size_t(costly && i == 7 ? 1000 : 10); };
    std::atomic<size_t> held{0}; // the cost of the items being made or made and not taken
    std::atomic<size_t> mostHeld{0};
    {
        OrderedWork<std::string> work(
            200, threads, 64,
            [&](size_t i) {
                const size_t now = held += cost(i);
                for (size_t seen = mostHeld; now > seen && !mostHeld.compare_exchange_weak(seen, now);) {
                }
                std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator(uint(i)).bounded(200)));
                return std::string(cost(i), 'x');
            },
            25, cost);
        for (size_t i = 0; i < 200; ++i) {
            const std::string item = work.take();
            held -= item.size();
            QCOMPARE(item.size(), cost(i));
            if (i % 20 == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
    }
    // Two items of 10 within 25, the next to take begun beyond them, and one of 10 just taken (the
    // consumer counts it a moment after a worker may begin the next); or the costly one, next to
    // take, beyond two of 10 and the one just taken. Without the budget the window would let 64
    // items, 640, be made ahead.
    const size_t most = costly ? 1000 + 30 : 40;
    QVERIFY2(mostHeld <= most, qPrintable(QString::number(mostHeld.load())));
    if (costly) {
        QVERIFY(mostHeld >= 1000);
    }
}

QTEST_GUILESS_MAIN(OrderedWorkTest)
#include "tst_orderedwork.moc"
