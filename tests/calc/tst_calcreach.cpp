// Where the calculator can be reached, and what the program says it offers. Built twice: as the shipped
// layout (tst_calcreach), whose main window hides the calculator's icon and whose package texts, desktop
// entry, AppStream entry, manual page and --help say nothing of a calculator; and as a publisher's build
// with KARVENIK_SHOW_CALCULATOR=1 (tst_calcreach_shown), whose main window shows the icon where its
// design places it and opens the calculator from it, by a click and from the keyboard.
#include "app/MainWindowLayout.h"
#include "app/ProgramWindows.h"
#include "app/pmyform.h"
#include "shell/ActionLabel.h"
#include "shell/core/ProgramCommandLine.h"
#include "tests/common/ModalWatcher.h"

#include <QAccessible>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

QString readText(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Words that offer a calculator, in the texts' languages.
const QRegularExpression kOffersCalculator(QStringLiteral("kalkulyator|calculator|payroll|income tax"),
                                           QRegularExpression::CaseInsensitiveOption);

} // namespace

class CalcReachTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void iconAsConfigured();
    void iconOpensTheCalculator_data();
    void iconOpensTheCalculator();
    void textsOfferOnlyWhatIsReachable_data();
    void textsOfferOnlyWhatIsReachable();

private:
    std::unique_ptr<TForm1> m_form;
};

void CalcReachTest::initTestCase() {
    RegisterProgramWindows();
}

void CalcReachTest::init() {
    // As the program's own composition makes it.
    m_form = std::make_unique<TForm1>(nullptr, ConfiguredMainWindowLayout());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->activateWindow();
}

void CalcReachTest::cleanup() {
    m_form.reset();
}

void CalcReachTest::iconAsConfigured() {
    auto *icon = m_form->findChild<ActionLabel *>(QStringLiteral("Image102"));
    QVERIFY(icon);
    QCOMPARE(icon->isVisible(), ConfiguredMainWindowLayout().calculatorIcon);
    // Where the main window's design places it, with the hint of the other tool icons' kind.
    QCOMPARE(icon->geometry(), QRect(270, 8, 45, 45));
    QCOMPARE(QAccessible::queryAccessibleInterface(icon)->text(QAccessible::Name),
             QStringLiteral("Əmək haqqı kalkulyatoru"));
}

void CalcReachTest::iconOpensTheCalculator_data() {
    QTest::addColumn<int>("key"); // 0: a click
    QTest::newRow("click") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void CalcReachTest::iconOpensTheCalculator() {
    if (!ConfiguredMainWindowLayout().calculatorIcon) {
        QSKIP("the shipped layout hides the calculator's icon; tst_calcreach_shown opens it");
    }
    QFETCH(int, key);
    auto *icon = m_form->findChild<ActionLabel *>(QStringLiteral("Image102"));
    QString opened;
    QString title;
    WhenModal([&](QWidget *window) {
        opened = window->objectName();
        title = window->windowTitle();
    });
    if (key == 0) {
        QTest::mouseClick(icon, Qt::LeftButton);
    } else {
        icon->setFocus(Qt::TabFocusReason);
        QVERIFY(icon->hasFocus());
        QTest::keyClick(icon, Qt::Key(key));
    }
    // The modal calculator has closed again when the press returns.
    QCOMPARE(opened, QStringLiteral("TFOpen_calc"));
    QCOMPARE(title, QStringLiteral(" Əmək haqqı kalkulyatoru"));
    QVERIFY(m_form->isVisible());
}

void CalcReachTest::textsOfferOnlyWhatIsReachable_data() {
    QTest::addColumn<QString>("text");
    const QString source = QStringLiteral(KARVENIK_SOURCE_DIR);
    QTest::newRow("desktop entry") << readText(source + QStringLiteral("/packaging/karvenik.desktop"));
    QTest::newRow("AppStream entry") << readText(source +
                                                 QStringLiteral("/packaging/org.oskavel.karvenik.metainfo.xml"));
    QTest::newRow("manual page") << readText(source + QStringLiteral("/packaging/man/karvenik.1"));
    QTest::newRow("manual page, Azerbaijani") << readText(source + QStringLiteral("/packaging/man/az/karvenik.1"));
    QTest::newRow("package description") << readText(QStringLiteral(KARVENIK_BINARY_DIR "/CPackConfig.cmake"))
                                                .section(QStringLiteral("CPACK_PACKAGE_DESCRIPTION "), 1)
                                                .section(QStringLiteral("\")"), 0, 0);
    QTest::newRow("--help")
        << ParseProgramCommand({QStringLiteral("karvenik"), QStringLiteral("--help")}, QStringLiteral("1")).text;
}

void CalcReachTest::textsOfferOnlyWhatIsReachable() {
    if (ConfiguredMainWindowLayout().calculatorIcon) {
        QSKIP("the texts describe the shipped layout, which hides the calculator");
    }
    QFETCH(QString, text);
    // Each text says what the program is: the documents and their search.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("[Ss]earch|axtarış|axtarır"))), qPrintable(text));
    const QRegularExpressionMatch offered = kOffersCalculator.match(text);
    QVERIFY2(!offered.hasMatch(), qPrintable(offered.captured() + QStringLiteral(" in: ") + text));
}

QTEST_MAIN(CalcReachTest)
#include "tst_calcreach.moc"
