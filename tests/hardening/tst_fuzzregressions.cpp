// Replays every input kept for the fuzz targets, the seed corpus and the regressions, through the
// same checks the fuzzers run, so that a fault found once stays fixed in the ordinary test run.
#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>
#include <string>

#ifdef KARVENIK_FUZZ_LIKE
#include "fuzz/like/LikeCheck.h"
#endif
#ifdef KARVENIK_FUZZ_HTML_TEXT
#include "fuzz/html_text/HtmlTextCheck.h"
#endif
#ifdef KARVENIK_FUZZ_REPORT_TEMPLATE
#include "fuzz/report_template/TemplateCheck.h"
#endif

using Check = std::function<std::string(const uint8_t *, size_t)>;
Q_DECLARE_METATYPE(Check)

class FuzzRegressionsTest : public QObject {
    Q_OBJECT
private slots:
    void replay_data();
    void replay();
};

void FuzzRegressionsTest::replay_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<Check>("check");
    const std::pair<const char *, Check> targets[] = {
#ifdef KARVENIK_FUZZ_LIKE
        {"like", CheckLikeInput},
#endif
#ifdef KARVENIK_FUZZ_HTML_TEXT
        {"html_text", CheckHtmlTextInput},
#endif
#ifdef KARVENIK_FUZZ_REPORT_TEMPLATE
        {"report_template", CheckTemplateInput},
#endif
    };
    for (const auto &[target, check] : targets) {
        int rows = 0;
        for (const char *kind : {"corpus", "regressions"}) {
            const QDir dir(QStringLiteral(KARVENIK_FUZZ_DIR "/%1/%2").arg(QLatin1String(target), QLatin1String(kind)));
            for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
                const QString row = QStringLiteral("%1/%2/%3").arg(QLatin1String(target), QLatin1String(kind), name);
                QTest::newRow(qPrintable(row)) << dir.filePath(name) << check;
                ++rows;
            }
        }
        // A target without inputs would make this test pass while replaying nothing.
        QVERIFY2(rows > 0, target);
    }
}

void FuzzRegressionsTest::replay() {
    QFETCH(QString, file);
    QFETCH(Check, check);
    QFile input(file);
    QVERIFY2(input.open(QIODevice::ReadOnly), qPrintable(file));
    const QByteArray bytes = input.readAll();
    const std::string fault = check(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    QVERIFY2(fault.empty(), fault.c_str());
}

QTEST_MAIN(FuzzRegressionsTest)
#include "tst_fuzzregressions.moc"
