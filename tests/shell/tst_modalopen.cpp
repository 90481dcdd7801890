// The main window's guarded open: a failed step skips the rest, nothing reaches the caller, and what
// was dropped is said on the standard error stream with the text the general error report would show.
#include "shell/KarvenikError.h"
#include "shell/ModalOpen.h"

#include <QTest>
#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

class ModalOpenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void guardSaysWhatItDrops_data();
    void guardSaysWhatItDrops();
    void guardIsSilentWhenAllGoesWell();
};

void ModalOpenTest::guardSaysWhatItDrops_data() {
    QTest::addColumn<std::function<void()>>("fail");
    QTest::addColumn<QString>("said");
    QTest::newRow("the program's own error")
        << std::function<void()>([] { throw KarvenikError(u"Pəncərənin şəkli oxunmadı"_s); })
        << u"Pəncərə açılmadı: Pəncərənin şəkli oxunmadı"_s;
    QTest::newRow("a standard exception") << std::function<void()>([] { throw std::runtime_error("out of handles"); })
                                          << u"Pəncərə açılmadı: out of handles"_s;
    QTest::newRow("anything else thrown")
        << std::function<void()>([] { throw 42; }) << u"Pəncərə açılmadı: Naməlum xəta"_s;
}

void ModalOpenTest::guardSaysWhatItDrops() {
    QFETCH(std::function<void()>, fail);
    QFETCH(QString, said);
    QStringList steps;
    QTest::ignoreMessage(QtWarningMsg, qPrintable(said));
    GuardedOpen([&] {
        steps << u"open"_s;
        fail();
        steps << u"after"_s;
    });
    QCOMPARE(steps, QStringList{u"open"_s});
}

void ModalOpenTest::guardIsSilentWhenAllGoesWell() {
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    QStringList steps;
    GuardedOpen([&] { steps << u"open"_s << u"after"_s; });
    QCOMPARE(steps, (QStringList{u"open"_s, u"after"_s}));
}

QTEST_GUILESS_MAIN(ModalOpenTest)
#include "tst_modalopen.moc"
