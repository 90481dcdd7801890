// The calculation printout as the calculator runs it: the template by mode from the report folder,
// the fields filled, the preview opened modally and maximised; what it says instead when a template
// is missing or unusable; and the preview's print, page setup, zoom and exports.
#include "calc/core/CalcFormTexts.h"
#include "calc/printout/CalcPrintout.h"
#include "calc/printout/CalculationForm.h"
#include "calc/printout/ReportPreview.h"
#include "report/ReportDocument.h"
#include "report/ReportMemo.h"
#include "shell/Dialogs.h"
#include "tests/common/RequireControl.h"
#include "tests/common/WindowWatch.h"
#include "tests/common/WriteFaults.h"
#include "tests/report/PdfText.h"
#include "tests/report/TemplateFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <functional>

namespace {

// The one name this file hands to WindowWatch, both for counting previews shown and for counting
// those still alive. The counts in init-to-cleanup checks and in the refusal tests all depend on
// it, so a renamed preview class means a change here too.
const QString kPreview = QStringLiteral("ReportPreview");

// The \r inside the text is the line break as the calculator's texts carry it; the memo is
// expected to hold two lines, the sentence and the sum. The sum agrees with the amounts in
// plainValues(): 1234,25 x 14% is 172,795, printed as 172,80.
const QString kTax = QStringLiteral("Seçdiyiniz məbləğ 200 manatdan yuxarı və 2000 manatadək olduğuna görə gəlir "
                                    "vergisi belə hesablanir: \r1234,25 x 14%");
// Same shape as kTax, with one \r before the sum: 1234,25 x 3% is 37,0275, which plainValues()
// gives as 37,03.
const QString kSocial = QStringLiteral("Sosial sığorta haqqında AR-nın qanuna əsasən sosial ayırma belə hesablanır: "
                                       "\r1234,25 x 3%");

// A calculation without privileges whose numbers hang together, 1234,25 - 172,80 - 37,03 =
// 1024,42, so a value that lands in the wrong field is told apart from the right one.
PrintoutValues plainValues() {
    PrintoutValues values;
    values.privileged = false;
    // Order matters: element i goes to the field memo(i+1). First come the four amounts (gross,
    // income tax, social deduction, net pay), then the two explanations, so kTax is checked in
    // memo5 and kSocial in memo6.
    values.memos = {QStringLiteral("1234,25"),
                    QStringLiteral("172,80"),
                    QStringLiteral("37,03"),
                    QStringLiteral("1024,42"),
                    kTax,
                    kSocial};
    // What the calculator may still hold from an earlier privileged calculation: never printed here.
    values.privilegeArticles = QStringLiteral("102.2 -ci maddə");
    return values;
}

// The privileged counterpart. Tax is taken after the allowances, (1000 - 100 - 20) x 14% = 123,20,
// the social deduction on the whole 1000 is 30,00, and 1000 - 123,20 - 30,00 leaves 846,80.
PrintoutValues privilegedValues() {
    PrintoutValues values;
    values.privileged = true;
    values.memos = {QStringLiteral("1000,00"),
                    QStringLiteral("123,20"),
                    QStringLiteral("30,00"),
                    QStringLiteral("846,80"),
                    QStringLiteral("Seçdiyiniz məbləğ 200 manatdan yuxarı və 2000 manatadək olduğuna görə və güzəşt "
                                   "hüquqlarınıza əsasən gəlir vergisi belə hesablanir: \r( 1000-100-20 ) x 14%"),
                    QStringLiteral("Sosial sığorta haqqında AR-nın qanuna əsasən sosial ayırma belə hesablanır: "
                                   "\r1000 x 3%")};
    // Two articles joined by \r; they are meant for memo7, outside the six-element memos list, and
    // must come out there as two separate lines.
    values.privilegeArticles = QStringLiteral("102.2 -ci maddə\r102.5 -ci maddə");
    return values;
}

// What the preview showed while it was open.
struct PreviewSeen {
    // Stays false when no preview became the active modal window. The other members then hold just
    // their defaults, so a test checks this one before it reads them.
    bool opened = false;
    QString source;
    // Lines by memo name, copied out while the preview is open, because the report they come from
    // is gone once it closes. Keys keep the template's spelling, so "Memo1" and "memo1" are
    // different entries.
    QMap<QString, QStringList> memos;
    bool maximised = false;
    bool modal = false;
    QWidget *parent = nullptr;
    // The starting values here and below are ones the tests do not expect (CustomZoom, 0 pages,
    // Portrait, page size -1), so a property that was never noted fails its comparison instead of
    // passing by chance.
    QPrintPreviewWidget::ZoomMode zoomMode = QPrintPreviewWidget::CustomZoom;
    int pages = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int pageSize = -1;
    int bluePixels = 0; ///< of the preview as it is on screen: the form's blue bands and panel
};

// The page the preview shows.
QPrintPreviewWidget *PreviewWidgetOf(ReportPreview *preview) {
    return RequireControl<QPrintPreviewWidget>(preview, "PreviewWidget");
}

// Runs `open`, which is to show a preview modally; once the preview is the active modal window, notes
// what it shows, runs `inside` on it and closes it.
PreviewSeen WatchPreview(const std::function<void()> &open, const std::function<void(ReportPreview *)> &inside = {}) {
    // The preview runs modally, so `open` does not return until it is closed and nothing after the
    // call can look at it. A timer ticking in the preview's own event loop does the looking
    // instead: it finds the preview, fills `seen`, lets `inside` act and closes the window, which
    // lets `open` return.
    PreviewSeen seen;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Other modal windows, or none yet, give null here, and the timer simply tries again 10 ms
        // later.
        auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
        if (!preview || seen.opened) {
            return;
        }
        // Stopped before anything else because the steps below may turn the event loop themselves,
        // as previewByKeyboardAndScreenReader does with processEvents(). A further tick would
        // otherwise come in while this one is still at work; the `opened` flag guards against the
        // same thing.
        timer.stop();
        seen.opened = true;
        seen.source = preview->report().sourceFile();
        for (const ReportMemo *memo : preview->report().memos()) {
            seen.memos.insert(memo->name(), memo->lines());
        }
        seen.maximised = preview->isMaximized();
        seen.modal = preview->isModal();
        seen.parent = preview->parentWidget();
        seen.zoomMode = PreviewWidgetOf(preview)->zoomMode();
        seen.pages = PreviewWidgetOf(preview)->pageCount();
        // The page the preview prints on, as its page setup is handed it (and cancelled).
        Dialogs &dialogs = Dialogs::current();
        // The handler in force is kept and put back before `inside` runs. A test that installs its
        // own page setup, such as pageSetupRedrawsThePreview, therefore sees it called only for
        // its own trigger, not for this reading of the layout.
        const auto pageSetup = dialogs.pageSetup;
        dialogs.pageSetup = [&seen](QWidget *, QPrinter *printer) {
            seen.orientation = printer->pageLayout().orientation();
            seen.pageSize = printer->pageLayout().pageSize().id();
            return false;
        };
        RequireControl<QAction>(preview, "PageSetupAction")->trigger();
        dialogs.pageSetup = pageSetup;
        // Samples every second pixel in both directions, a quarter of the picture, and counts
        // those whose blue exceeds their red by more than 40. White, grey and black have equal
        // channels and never count, so a blank page gives 0. The count is thus of samples: 1000 of
        // them stand for about 4000 pixels.
        const QImage shown = PreviewWidgetOf(preview)->grab().toImage();
        for (int y = 0; y < shown.height(); y += 2) {
            for (int x = 0; x < shown.width(); x += 2) {
                const QRgb pixel = shown.pixel(x, y);
                seen.bluePixels += qBlue(pixel) > qRed(pixel) + 40 ? 1 : 0;
            }
        }
        // An empty std::function tests as false, so tests that need only the notes may leave the
        // second argument out.
        if (inside) {
            inside(preview);
        }
        // Ends the modal loop. Without it `open` would never return and the test would hang until
        // its time limit.
        preview->reject();
    });
    // Must be started before `open`, which blocks as soon as a preview is up.
    timer.start();
    open();
    // When the template or a value is refused, `open` returns with no preview seen and the timer
    // is still ticking; it is stopped here and `seen` goes back with `opened` false.
    timer.stop();
    return seen;
}

QStringList lines(const QString &text) {
    // Expected texts are split by the report's own function, so comparisons through this helper
    // show that the right text reached the right memo. The splitting itself is checked where a
    // test spells the lines out, as for memo7 in opensTheFormFromTheInstalledReportFolder.
    return ReportMemo::SplitLines(text);
}

// Looks the action up by object name among all descendants of the preview. The warning puts a
// misspelt or renamed one into the log before null goes back to the caller.
QAction *action(ReportPreview *preview, const QString &name) {
    QAction *found = preview->findChild<QAction *>(name);
    if (!found) {
        qWarning("no action %s", qPrintable(name));
    }
    return found;
}

} // namespace

// One object serves all tests and all data rows, with init() and cleanup() run round each. init()
// replaces every Dialogs hook the printout uses, so no real dialog can open and block the run; a
// test then overrides the hook it is about. Most tests wrap a ShowCalculationPrintout call in
// WatchPreview and compare the notes it returns.
class TestCalcPrintout : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formPathsAndFields();
    void shippedFormsCaptionTheirFieldsAsTheWindowDoes_data();
    void shippedFormsCaptionTheirFieldsAsTheWindowDoes();
    void opensTheFormFromTheInstalledReportFolder_data();
    void opensTheFormFromTheInstalledReportFolder();
    void fieldsNamedWithCapitalsAreFilled_data();
    void fieldsNamedWithCapitalsAreFilled();
    void plainFormKeepsItsOwnMemo7();
    void unusableTemplatesShowAMessageAndNoPreview_data();
    void unusableTemplatesShowAMessageAndNoPreview();
    void twoPrintoutsEachLoadAfresh();
    void printsThroughThePrintDialog();
    void cancelledPrintPrintsNothing();
    void printToAFullDiskKeepsTheOldFile_data();
    void printToAFullDiskKeepsTheOldFile();
    void pageSetupRedrawsThePreview();
    void zoomActions();
    void exportMenuListsEveryFormat();
    void toolbarIconsAreOneFamily();
    void previewByKeyboardAndScreenReader();
    void exportsFromThePreview_data();
    void exportsFromThePreview();
    void exportDetails();
    void valuesTooWideForTheirCells_data();
    void valuesTooWideForTheirCells();

private:
    QString fixtureReportDir(const QByteArray &calc1, const QByteArray &calc2);

    // Lives as long as the test object and is shared by all tests, so each test writes under file
    // names of its own. It is removed with everything in it at the end.
    QTemporaryDir m_dir;
    // Texts given to the plain message hook since the last init(), in order. Refused templates and
    // successful exports both report here.
    QStringList m_messages;
    QStringList m_errors; ///< what went to the general error report
    // Stands in for the calculator window: it is the parent passed to the printout, and the
    // preview's parent is compared with it.
    QWidget m_over;
    // Numbers the folders fixtureReportDir() makes. It is not reset between tests, so no folder is
    // ever used twice.
    int m_fixtures = 0;
    // The number of previews shown keeps growing over the run, so tests take it before the call
    // and compare the difference rather than an absolute number.
    WindowWatch windows;
};

void TestCalcPrintout::init() {
    // Both lists carry over from the previous row unless emptied, and tests compare their exact
    // size.
    m_messages.clear();
    m_errors.clear();
    Dialogs &dialogs = Dialogs::current();
    dialogs.message = [this](QWidget *, const QString &text) { m_messages.append(text); };
    dialogs.error = [this](QWidget *, const QString &text) { m_errors.append(text); };
    // An empty file name is the answer of a cancelled save dialog; the two hooks below answer
    // false for the same reason. A test that wants a file or a print has to say so by replacing
    // the hook after this point.
    dialogs.saveFileName = [](QWidget *, const QString &, const QString &, const QString &) { return QString(); };
    dialogs.print = [](QWidget *, QPrinter *) { return false; };
    dialogs.pageSetup = [](QWidget *, QPrinter *) { return false; };
    m_over.show();
}

void TestCalcPrintout::cleanup() {
    // Put back before the check, because a failing QCOMPARE leaves the function at once and the
    // replaced hooks would stay, holding references to locals of a finished test.
    Dialogs::current() = Dialogs::standard();
    // Every preview has to be destroyed by the time its test is over, whether it was closed,
    // printed from or exported from.
    QCOMPARE(WindowWatch::alive(kPreview), 0);
}

// A report folder of its own with the given templates (none where empty) and the small picture.
QString TestCalcPrintout::fixtureReportDir(const QByteArray &calc1, const QByteArray &calc2) {
    // The trailing slash is needed: the report path is made by appending "Report/..." directly to
    // the folder, with no separator put in between. A fresh number for each call also makes sure
    // that a "missing" template cannot be found as a leftover of an earlier row.
    const QString dir = m_dir.filePath(QStringLiteral("root%1/").arg(++m_fixtures));
    QDir().mkpath(dir + QStringLiteral("Report"));
    const QString picture = WritePicture(dir + QStringLiteral("Report"), QStringLiteral("form.jpg"));
    QFile whole(picture);
    if (whole.open(QIODevice::ReadOnly)) {
        // Half of the good picture's bytes, saved as cut.jpg: a file that exists and begins
        // properly but ends too early. It is written for every fixture, though only the "picture
        // cut short" row refers to it.
        const QByteArray bytes = whole.readAll();
        WriteFixture(dir + QStringLiteral("Report"), QStringLiteral("cut.jpg"), bytes.left(bytes.size() / 2));
    }
    // An empty array means that the template is left out, which is how the rows for a missing file
    // are made.
    if (!calc1.isEmpty()) {
        WriteFixture(dir + QStringLiteral("Report"), QStringLiteral("calc1.fr3"), calc1);
    }
    if (!calc2.isEmpty()) {
        WriteFixture(dir + QStringLiteral("Report"), QStringLiteral("calc2.fr3"), calc2);
    }
    return dir;
}

void TestCalcPrintout::formPathsAndFields() {
    QCOMPARE(CalculationFormPath(QStringLiteral("/opt/karvenik/"), false),
             QStringLiteral("/opt/karvenik/Report/calc1.fr3"));
    QCOMPARE(CalculationFormPath(QStringLiteral("/opt/karvenik/"), true),
             QStringLiteral("/opt/karvenik/Report/calc2.fr3"));
    // The folder is taken as the rule gives it, also when it lacks its separator.
    QCOMPARE(CalculationFormPath(QStringLiteral("/opt/karv"), false), QStringLiteral("/opt/karvReport/calc1.fr3"));
    // Only the privileged form has to offer memo7. A plain template may still contain one, and
    // then keeps its own text, as plainFormKeepsItsOwnMemo7 shows.
    QCOMPARE(CalculationFormFields(false), QStringList({"memo1", "memo2", "memo3", "memo4", "memo5", "memo6"}));
    QCOMPARE(CalculationFormFields(true), QStringList({"memo1", "memo2", "memo3", "memo4", "memo5", "memo6", "memo7"}));
}

void TestCalcPrintout::shippedFormsCaptionTheirFieldsAsTheWindowDoes_data() {
    QTest::addColumn<QString>("form");
    QTest::newRow("calc1.fr3") << QStringLiteral("calc1.fr3");
    QTest::newRow("calc2.fr3") << QStringLiteral("calc2.fr3");
}

// The exports write each value beside its field's caption: the forms the program ships call the
// fields what the window calls its answers and explanations.
void TestCalcPrintout::shippedFormsCaptionTheirFieldsAsTheWindowDoes() {
    QFETCH(QString, form);
    ReportDocument report;
    // The test program is expected in a folder next to Report, hence the step up. This reads the
    // forms that are shipped, not a fixture.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/../Report/") + form;
    QVERIFY2(report.LoadFromFile(path).loaded(), qPrintable(path));
    QMap<QString, QString> captions;
    for (const ReportMemo *memo : report.memos()) {
        captions.insert(memo->name(), memo->caption());
    }
    // Answers first, explanations after them: joined in this order, item i is the caption of
    // memo(i+1), so the first explanation belongs to memo5. A caption added to either list shifts
    // all those behind it.
    const QStringList expected = CalcFormTexts::answerCaptions() + CalcFormTexts::explanationCaptions();
    for (int i = 0; i < expected.size(); ++i) {
        // A field the form lacks gives an empty string from value(), so it shows up as a wrong
        // caption.
        QCOMPARE(captions.value(QStringLiteral("memo%1").arg(i + 1)), expected[i]);
    }
}

void TestCalcPrintout::opensTheFormFromTheInstalledReportFolder_data() {
    QTest::addColumn<bool>("privileged");
    QTest::newRow("GÜZƏŞTSİZ: calc1.fr3") << false;
    QTest::newRow("GÜZƏŞTLİ: calc2.fr3") << true;
}

void TestCalcPrintout::opensTheFormFromTheInstalledReportFolder() {
    QFETCH(bool, privileged);
    const PrintoutValues values = privileged ? privilegedValues() : plainValues();
    const int before = windows.shown(kPreview);
    // No folder is passed, so this also covers how the program finds its own Report folder; the
    // tests with fixtures go through ShowCalculationPrintoutFrom instead.
    const PreviewSeen seen = WatchPreview([&] { ShowCalculationPrintout(&m_over, values); });
    QVERIFY2(seen.opened, qPrintable(m_messages.join(u'|')));
    QVERIFY(m_messages.isEmpty());
    // Exactly one preview was shown by the call, and by the time it returned that preview had been
    // destroyed, not just hidden.
    QCOMPARE(windows.shown(kPreview), before + 1);
    QCOMPARE(WindowWatch::alive(kPreview), 0);

    // The program's folder ("program") less seven characters is the folder holding Report/.
    const QString expected =
        QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../Report"))
            .absoluteFilePath(privileged ? QStringLiteral("calc2.fr3") : QStringLiteral("calc1.fr3"));
    // Both sides are made canonical because the expected path still contains "/..", and a
    // comparison of the plain strings would fail for the same file.
    QCOMPARE(QFileInfo(seen.source).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());

    for (int i = 0; i < 6; ++i) {
        QCOMPARE(seen.memos.value(QStringLiteral("memo%1").arg(i + 1)), lines(values.memos[size_t(i)]));
    }
    if (privileged) {
        // Written out line by line and not through lines(), so it also proves that one \r makes
        // two lines.
        QCOMPARE(seen.memos.value(QStringLiteral("memo7")), QStringList({"102.2 -ci maddə", "102.5 -ci maddə"}));
    } else {
        // plainValues() does carry an article text, so this shows that the plain form neither has
        // the field nor gains it.
        QVERIFY(!seen.memos.contains(QStringLiteral("memo7")));
    }

    // The engine's preview: modal over the calculator, maximised, fitted to the page's width, one page
    // of A4 lying on its long side.
    QVERIFY(seen.modal);
    // WatchPreview reads the zoom and the layout before any action is triggered, so the values
    // from here on are those the preview opens with.
    QVERIFY(seen.maximised);
    QCOMPARE(seen.parent, &m_over);
    QCOMPARE(seen.zoomMode, QPrintPreviewWidget::FitToWidth);
    QCOMPARE(seen.pages, 1);
    QCOMPARE(seen.orientation, QPageLayout::Landscape);
    QCOMPARE(seen.pageSize, int(QPageSize::A4));
    // Guards against a preview that opens with the right memos but an empty page: the blue bands
    // come from the form's drawing, not from its text fields.
    QVERIFY2(seen.bluePixels > 1000, qPrintable(QString::number(seen.bluePixels)));
}

void TestCalcPrintout::fieldsNamedWithCapitalsAreFilled_data() {
    QTest::addColumn<bool>("privileged");
    QTest::newRow("calc1.fr3") << false;
    QTest::newRow("calc2.fr3") << true;
}

void TestCalcPrintout::fieldsNamedWithCapitalsAreFilled() {
    QFETCH(bool, privileged);
    // The template says "Memo1" where the program looks for "memo1". The field has to be found
    // regardless of case, yet keeps the name from the template, which is why the lookups below use
    // the capital.
    const QByteArray form = TemplateXml(FormFields(7, QStringLiteral("Memo")), QStringLiteral("form.jpg"));
    const QString dir = fixtureReportDir(form, form);
    const PrintoutValues values = privileged ? privilegedValues() : plainValues();
    const PreviewSeen seen = WatchPreview([&] { ShowCalculationPrintoutFrom(dir, &m_over, values); });
    QVERIFY2(seen.opened, qPrintable(m_messages.join(u'|')));
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(seen.memos.value(QStringLiteral("Memo%1").arg(i + 1)), lines(values.memos[size_t(i)]));
    }
    // With privileges memo7 receives the articles. Without them it is left alone and still shows
    // "şablon 7", the text FormFields() gave it.
    QCOMPARE(seen.memos.value(QStringLiteral("Memo7")),
             privileged ? lines(values.privilegeArticles) : QStringList{QStringLiteral("şablon 7")});
}

void TestCalcPrintout::plainFormKeepsItsOwnMemo7() {
    // calc2.fr3 is deliberately absent: a plain printout must not need the other mode's template.
    const QString dir = fixtureReportDir(TemplateXml(FormFields(7), QStringLiteral("form.jpg")), QByteArray());
    const PreviewSeen seen = WatchPreview([&] { ShowCalculationPrintoutFrom(dir, &m_over, plainValues()); });
    QVERIFY(seen.opened);
    QVERIFY(seen.source.endsWith(QStringLiteral("calc1.fr3")));
    QCOMPARE(seen.memos.value(QStringLiteral("memo7")), QStringList{QStringLiteral("şablon 7")});
    QCOMPARE(seen.memos.value(QStringLiteral("memo1")), QStringList{QStringLiteral("1234,25")});
}

void TestCalcPrintout::unusableTemplatesShowAMessageAndNoPreview_data() {
    QTest::addColumn<bool>("privileged");
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<QString>("message");
    QList<FixtureMemo> withoutMemo4 = FormFields(7);
    // Indexes count from 0, so 3 is memo4, and 4 in the next list is memo5. The new name "memo5a"
    // begins with the right one, so a search by prefix would wrongly accept it.
    withoutMemo4.removeAt(3);
    QList<FixtureMemo> memo5Renamed = FormFields(7);
    memo5Renamed[4].name = QStringLiteral("memo5a");
    const QByteArray good = TemplateXml(FormFields(7), QStringLiteral("form.jpg"));
    // `message` is a part of the expected text, not the whole. Where it has %1 the test puts the
    // template's path in; rows without it give just the telling words.
    QTest::newRow("missing calc1.fr3") << false << QByteArray() << "Çap şablonu tapılmadı:\n%1";
    QTest::newRow("missing calc2.fr3") << true << QByteArray() << "Çap şablonu tapılmadı:\n%1";
    QTest::newRow("without memo4") << false << TemplateXml(withoutMemo4, QStringLiteral("form.jpg"))
                                   << "Çap şablonunda \"memo4\" sahəsi yoxdur:\n%1";
    QTest::newRow("memo5 misnamed") << true << TemplateXml(memo5Renamed) << "\"memo5\" sahəsi yoxdur";
    // The same six fields are enough for a plain printout; only the privileged mode turns the lack
    // of memo7 into a refusal.
    QTest::newRow("privileged without memo7") << true << TemplateXml(FormFields(6)) << "\"memo7\" sahəsi yoxdur:\n%1";
    QTest::newRow("truncated") << false << good.left(good.size() / 2)
                               << "Çap şablonundan istifadə etmək mümkün deyil:\n%1\n\nşablon yarımçıq qalıb";
    QTest::newRow("not a template") << true << QByteArray("<html><body>calc</body></html>")
                                    << "Karvenik çap şablonu deyil";
    // absent.jpg is never written by fixtureReportDir(), so the template itself is good and only
    // its picture is missing.
    QTest::newRow("unreadable picture") << false << TemplateXml(FormFields(6), QStringLiteral("absent.jpg"))
                                        << "şəkil faylı tapılmadı";
    QTest::newRow("picture cut short") << true << TemplateXml(FormFields(7), QStringLiteral("cut.jpg"))
                                       << "şəkil faylı tam deyil";
    // Works on a copy, since replace() changes the array in place. It depends on the fixture
    // writing the width exactly as "270.00"; if that format changes, nothing is replaced, the
    // template stays good and the row fails because a preview opens.
    QTest::newRow("absurd size") << false << QByteArray(good).replace("width=\"270.00\"", "width=\"270000000\"")
                                 << "yolverilməzdir";
}

void TestCalcPrintout::unusableTemplatesShowAMessageAndNoPreview() {
    QFETCH(bool, privileged);
    QFETCH(QByteArray, form);
    QFETCH(QString, message);
    // The template of the other mode is always a good one. If the printout fell back to it, or
    // picked the wrong file, a preview would open and the test would notice.
    const QString dir = privileged ? fixtureReportDir(TemplateXml(FormFields(7)), form)
                                   : fixtureReportDir(form, TemplateXml(FormFields(7)));
    const int before = windows.shown(kPreview);
    const PreviewSeen seen = WatchPreview(
        [&] { ShowCalculationPrintoutFrom(dir, &m_over, privileged ? privilegedValues() : plainValues()); });
    QVERIFY(!seen.opened);
    QCOMPARE(windows.shown(kPreview), before);
    // One message and no more: the first problem found ends the attempt.
    QCOMPARE(m_messages.size(), 1);
    const QString path = CalculationFormPath(dir, privileged);
    // arg() is called only where there is a %1 to fill, since Qt warns about a string with no
    // place for the argument.
    QVERIFY2(m_messages[0].contains(message.contains(QStringLiteral("%1")) ? message.arg(path) : message),
             qPrintable(m_messages[0]));
    // The path has to be named in every case, also in the rows whose expected text does not
    // mention it.
    QVERIFY2(m_messages[0].contains(path), qPrintable(m_messages[0]));
    // Picks out the two rows about the picture by a word in their expected text; there the message
    // must name the picture file as well as the template.
    if (message.contains(QStringLiteral("şəkil"))) {
        QVERIFY2(m_messages[0].contains(QRegularExpression(QStringLiteral("(absent|cut)\\.jpg"))),
                 qPrintable(m_messages[0]));
    }
}

void TestCalcPrintout::twoPrintoutsEachLoadAfresh() {
    const QString dir = fixtureReportDir(TemplateXml(FormFields(6), QStringLiteral("form.jpg")), QByteArray());
    PrintoutValues first = plainValues();
    const PreviewSeen one = WatchPreview([&] { ShowCalculationPrintoutFrom(dir, &m_over, first); });
    QVERIFY(one.opened);
    QCOMPARE(one.memos.value(QStringLiteral("memo5")), lines(kTax));

    // The template changes between the two, and the second calculation has other results.
    QList<FixtureMemo> changed = FormFields(6);
    changed.append({QStringLiteral("note"), QRectF(200, 10, 50, 8), QStringLiteral("yeni şablon")});
    // Overwrites the file the first printout was read from, at the same path. A report kept from
    // the first call would lack the new "note" memo.
    WriteFixture(dir + QStringLiteral("Report"), QStringLiteral("calc1.fr3"),
                 TemplateXml(changed, QStringLiteral("form.jpg")));
    PrintoutValues second = plainValues();
    // Smaller amounts that still add up, 300,00 - 31,50 - 9,00 = 259,50, and no explanations at
    // all.
    second.memos = {QStringLiteral("300,00"),
                    QStringLiteral("31,50"),
                    QStringLiteral("9,00"),
                    QStringLiteral("259,50"),
                    QString(),
                    QString()};
    const PreviewSeen two = WatchPreview([&] { ShowCalculationPrintoutFrom(dir, &m_over, second); });
    QVERIFY(two.opened);
    QCOMPARE(two.memos.value(QStringLiteral("note")), QStringList{QStringLiteral("yeni şablon")});
    QCOMPARE(two.memos.value(QStringLiteral("memo1")), QStringList{QStringLiteral("300,00")});
    // An empty value is written as one empty line. Neither the tax text of the first calculation
    // nor the template's own placeholder may remain.
    QCOMPARE(two.memos.value(QStringLiteral("memo5")), QStringList{QString()});
    // Six fields and the note; a memo left over from the first report would make it more.
    QCOMPARE(two.memos.size(), 7);
}

void TestCalcPrintout::printsThroughThePrintDialog() {
    const QString pdf = m_dir.filePath(QStringLiteral("printed.pdf"));
    int asked = 0;
    Dialogs::current().print = [&](QWidget *parent, QPrinter *printer) {
        ++asked;
        // QVERIFY cannot be used in a lambda that returns a value, so a wrong parent is answered
        // as a cancelled dialog. No PDF is then written and the checks on it fail.
        if (!qobject_cast<ReportPreview *>(parent)) {
            return false;
        }
        // Turns the printer the preview offers into one that writes a PDF, so the result can be
        // measured without any printer.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return true;
    };
    const PreviewSeen seen = WatchPreview([&] { ShowCalculationPrintout(&m_over, plainValues()); },
                                          [&](ReportPreview *preview) { action(preview, "PrintAction")->trigger(); });
    QVERIFY(seen.opened);
    QCOMPARE(asked, 1);
    QVERIFY(m_messages.isEmpty());
    const QString info = PdfInfo(pdf);
    // A4 on its long side in points: 297 mm / 25.4 x 72 = 841.89 and 210 mm gives 595.28. The
    // pattern also allows the rounded 842 and 595.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+(841\\.89|842) x 595(\\.2\\d*)? pts"))),
             qPrintable(info));
    const PdfWord gross = FindPdfWord(PdfWords(pdf), QStringLiteral("1234,25"));
    // The same place on paper as in the template: right-aligned in 125.1 + 15 mm at 33.8 mm.
    QVERIFY(qAbs(gross.boxMm.right() - 139.8) < 0.3);
    QVERIFY(QRectF(125.1, 33.8, 15.0, 4.0).contains(gross.boxMm.center()));
}

void TestCalcPrintout::cancelledPrintPrintsNothing() {
    const QString pdf = m_dir.filePath(QStringLiteral("cancelled.pdf"));
    // The printer is fully set up before the dialog is refused. If the preview printed in spite of
    // the false, the file would appear at a known place.
    Dialogs::current().print = [&](QWidget *, QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return false;
    };
    const PreviewSeen seen = WatchPreview([&] { ShowCalculationPrintout(&m_over, plainValues()); },
                                          [&](ReportPreview *preview) { action(preview, "PrintAction")->trigger(); });
    QVERIFY(seen.opened);
    QVERIFY(!QFileInfo::exists(pdf));
}

// Printing to a file and exporting on a disk that fills up half-way: the general error report names the
// file and the reason, the old file stays as it was, and nothing says the form was saved.
void TestCalcPrintout::printToAFullDiskKeepsTheOldFile_data() {
    QTest::addColumn<bool>("print");
    QTest::newRow("print to a file") << true;
    QTest::newRow("export to PDF") << false;
}

void TestCalcPrintout::printToAFullDiskKeepsTheOldFile() {
    QFETCH(bool, print);
    if (!WriteFaults::available()) {
        QSKIP("this system does not let the test take the file calls over");
    }
    // A folder of its own, not m_dir, so that the write faults hit nothing else and the listing at
    // the end can demand exactly one file.
    QTemporaryDir disk;
    const QString pdf = disk.filePath(QStringLiteral("form.pdf"));
    const QByteArray old(300000, 'o');
    WriteFixture(disk.path(), QStringLiteral("form.pdf"), old);
    Dialogs::current().print = [&](QWidget *, QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return true;
    };
    Dialogs::current().saveFileName = [&](QWidget *, const QString &, const QString &, const QString &) { return pdf; };
    // Armed only now, after the old file has been written, because that write goes to the same
    // folder. ENOSPC is the system's error for a full disk, which the report below has to put into
    // words.
    WriteFaults::arm(qPrintable(disk.path()), {WriteFaults::Call::Write, ENOSPC, 30000});
    const PreviewSeen seen = WatchPreview(
        [&] { ShowCalculationPrintout(&m_over, plainValues()); },
        [&](ReportPreview *preview) { action(preview, print ? "PrintAction" : "ExportPdfAction")->trigger(); });
    // Disarmed before the first check: a failing QVERIFY returns at once, and the faults would
    // otherwise still be armed in the tests that follow.
    WriteFaults::disarm();
    QVERIFY(seen.opened);
    // Makes sure that a write really did fail. Otherwise the old file could be unchanged simply
    // because nothing was attempted.
    QVERIFY(WriteFaults::hits() > 0);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(m_errors, QStringList{QStringLiteral("\"%1\" faylı yazıla bilmədi: diskdə yer yoxdur.\n"
                                                  "Əvvəlki fayl olduğu kimi qalıb.")
                                       .arg(QDir::toNativeSeparators(pdf))});
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == old);
    // Hidden files are listed too, so a half-written temporary file with a leading dot counts as a
    // leftover.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("form.pdf")});
}

void TestCalcPrintout::pageSetupRedrawsThePreview() {
    const QString pdf = m_dir.filePath(QStringLiteral("portrait.pdf"));
    Dialogs::current().pageSetup = [](QWidget *, QPrinter *printer) {
        // The result of the change doubles as the dialog's answer: true means accepted, and the
        // preview is then to redraw.
        return printer->setPageOrientation(QPageLayout::Portrait);
    };
    Dialogs::current().print = [&](QWidget *, QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return true;
    };
    // Starts as the opposite of what is expected, so the comparison fails if the steps inside the
    // preview never ran.
    QPageLayout::Orientation shown = QPageLayout::Landscape;
    const PreviewSeen seen = WatchPreview([&] { ShowCalculationPrintout(&m_over, plainValues()); },
                                          [&](ReportPreview *preview) {
                                              action(preview, "PageSetupAction")->trigger();
                                              shown = PreviewWidgetOf(preview)->orientation();
                                              // Printed after the page setup and from the same
                                              // preview, to show that the new orientation reaches
                                              // the paper as well as the screen.
                                              action(preview, "PrintAction")->trigger();
                                          });
    QVERIFY(seen.opened);
    QCOMPARE(shown, QPageLayout::Portrait);
    // On a standing sheet the form is printed whole, scaled to its width.
    const QString info = PdfInfo(pdf);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.2\\d*)? x (841\\.89|842) pts"))),
             qPrintable(info));
    const PdfWord gross = FindPdfWord(PdfWords(pdf), QStringLiteral("1234,25"));
    // Checked before the edge, because a null box at the origin has its right side at 0 and would
    // pass the next line. 210 mm is the width of the standing A4 sheet.
    QVERIFY(!gross.boxMm.isNull());
    QVERIFY(gross.boxMm.right() < 210);
}

void TestCalcPrintout::zoomActions() {
    struct Step {
        QPrintPreviewWidget::ZoomMode mode;
        qreal factor;
        QString label;
    };
    // Filled in this order: 0 as opened, 1 after one step in, 2 after two steps out, 3 whole page,
    // 4 back to the page's width. The indexes below rely on it.
    QList<Step> steps;
    const PreviewSeen seen = WatchPreview([&] { ShowCalculationPrintout(&m_over, plainValues()); },
                                          [&](ReportPreview *preview) {
                                              QPrintPreviewWidget *widget = PreviewWidgetOf(preview);
                                              // Takes mode, factor and label in one go, so that
                                              // the label can be compared with the factor that was
                                              // in force at the same moment.
                                              const auto note = [&] {
                                                  steps.append({widget->zoomMode(), widget->zoomFactor(),
                                                                preview->findChild<QLabel *>("ZoomLabel")->text()});
                                              };
                                              note();
                                              action(preview, "ZoomInAction")->trigger();
                                              note();
                                              action(preview, "ZoomOutAction")->trigger();
                                              action(preview, "ZoomOutAction")->trigger();
                                              note();
                                              action(preview, "WholePageAction")->trigger();
                                              note();
                                              action(preview, "FitWidthAction")->trigger();
                                              note();
                                          });
    QVERIFY(seen.opened);
    QCOMPARE(steps.size(), 5);
    QCOMPARE(steps[0].mode, QPrintPreviewWidget::FitToWidth);
    QCOMPARE(steps[1].mode, QPrintPreviewWidget::CustomZoom);
    QVERIFY(steps[1].factor > steps[0].factor);
    QVERIFY(steps[2].factor < steps[1].factor);
    QCOMPARE(steps[3].mode, QPrintPreviewWidget::FitInView);
    QCOMPARE(steps[4].mode, QPrintPreviewWidget::FitToWidth);
    // Fitting to the width again has to give the opening factor, with nothing left of the steps
    // between.
    QCOMPARE(steps[4].factor, steps[0].factor);
    // The label is the factor in whole percent: 1.256 would read "126%".
    QCOMPARE(steps[1].label, QStringLiteral("%1%").arg(qRound(steps[1].factor * 100)));
}

void TestCalcPrintout::exportMenuListsEveryFormat() {
    QStringList titles;
    bool printIcon = false;
    const PreviewSeen seen = WatchPreview([&] { ShowCalculationPrintout(&m_over, plainValues()); },
                                          [&](ReportPreview *preview) {
                                              printIcon = !action(preview, "PrintAction")->icon().isNull();
                                              auto *button = preview->findChild<QToolButton *>("ExportButton");
                                              for (QAction *entry : button->menu()->actions()) {
                                                  titles.append(entry->text());
                                              }
                                          });
    QVERIFY(seen.opened);
    QVERIFY(printIcon);
    QStringList expected;
    for (const ExportFormatInfo &info : ExportFormats()) {
        expected.append(info.title);
    }
    // Compares the order as well as the titles, so the menu has to follow ExportFormats() entry by
    // entry.
    QCOMPARE(titles, expected);
}

// The toolbar's icons as the preview shows them: each fills its box (the whole-page one was a tiny
// window frame), no two alike, all in the same outline colour whatever the desktop's theme holds,
// painted at the screen's pixels, and grey when the button is disabled.
void TestCalcPrintout::toolbarIconsAreOneFamily() {
    // ExportButton is a tool button with a menu and not an action, so the loop below fetches its
    // icon from the button itself. The QIcon copies stay usable after the preview has closed.
    const QStringList names = {"PrintAction",  "PageSetupAction", "ExportButton",    "ZoomOutAction",
                               "ZoomInAction", "FitWidthAction",  "WholePageAction", "CloseAction"};
    QList<QIcon> icons;
    const PreviewSeen seen = WatchPreview([&] { ShowCalculationPrintout(&m_over, plainValues()); },
                                          [&](ReportPreview *preview) {
                                              for (const QString &name : names) {
                                                  if (name == QLatin1String("ExportButton")) {
                                                      icons << preview->findChild<QToolButton *>(name)->icon();
                                                  } else {
                                                      icons << action(preview, name)->icon();
                                                  }
                                              }
                                          });
    QVERIFY(seen.opened);
    QCOMPARE(icons.size(), names.size());
    const QColor ink(0x2B, 0x3A, 0x55);
    QList<QImage> drawn;
    for (qsizetype i = 0; i < icons.size(); ++i) {
        // One fixed format for all images, because QImage's comparison counts a different format
        // as a different picture.
        const QImage image = icons[i].pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(24, 24));
        QRect painted;
        bool inked = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() > 0) {
                    // Grows the rectangle to take in each pixel that is not fully transparent; in
                    // the end it is the box round the drawing, which must be at least 15 by 15 of
                    // the 24.
                    painted |= QRect(x, y, 1, 1);
                }
                // Only fully opaque pixels are compared, as smoothed edges are semi-transparent.
                // Each channel may be up to 7 away from the outline colour, and one matching pixel
                // is enough.
                inked = inked || (pixel.alpha() == 255 && qAbs(pixel.red() - ink.red()) < 8 &&
                                  qAbs(pixel.green() - ink.green()) < 8 && qAbs(pixel.blue() - ink.blue()) < 8);
            }
        }
        QVERIFY2(painted.width() >= 15 && painted.height() >= 15,
                 qPrintable(QStringLiteral("%1: %2 x %3").arg(names[i]).arg(painted.width()).arg(painted.height())));
        QVERIFY2(inked, qPrintable(names[i]));
        // Each icon is compared with those before it, so every pair is met once and the failure
        // names both.
        for (qsizetype j = 0; j < drawn.size(); ++j) {
            QVERIFY2(drawn[j] != image, qPrintable(names[j] + QStringLiteral(" = ") + names[i]));
        }
        drawn << image;
        // Twice the pixels on a screen of twice the density, not the small picture enlarged.
        const QPixmap sharp = icons[i].pixmap(QSize(24, 24), 2.0);
        QCOMPARE(sharp.size(), QSize(48, 48));
        // Disabled: no colour left.
        const QImage off = icons[i].pixmap(QSize(24, 24), QIcon::Disabled).toImage();
        for (int y = 0; y < off.height(); ++y) {
            for (int x = 0; x < off.width(); ++x) {
                const QColor pixel = off.pixelColor(x, y);
                // Transparent pixels have no colour to judge. For the rest a saturation under 60
                // of 255 passes as grey, which leaves room for a slight tint.
                QVERIFY(pixel.alpha() == 0 || pixel.saturation() < 60);
            }
        }
    }
}

// Tab goes through the toolbar from left to right and then into the page; each stop has a name a
// screen reader reads on one line.
void TestCalcPrintout::previewByKeyboardAndScreenReader() {
    QStringList stops;
    QStringList spoken;
    QString pageName;
    QString zoomName;
    const PreviewSeen seen = WatchPreview(
        [&] { ShowCalculationPrintout(&m_over, plainValues()); },
        [&](ReportPreview *preview) {
            // As wide as an ordinary screen, where the whole toolbar shows (the test's screen is narrower).
            preview->setWindowState(Qt::WindowNoState);
            preview->resize(1280, 800);
            // Lets the new size reach the toolbar's layout. Before that, buttons that did not fit
            // may still be hidden, and the visibility check below would skip them.
            QCoreApplication::processEvents();
            // The widgets Tab stops at, in the window's focus chain.
            QWidget *w = preview;
            // The focus chain is a ring, so the walk ends when it is back at the preview. A
            // `continue` in a do-while goes on to the condition, so a skipped widget still moves
            // the walk forward and cannot keep it from ending.
            do {
                w = w->nextInFocusChain();
                if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(preview) || !w->isEnabled()) {
                    continue;
                }
                // The page view and the widgets inside it all count as one stop, "page"; their own
                // names are not collected, and the view's name is checked separately.
                const bool inPage = w == PreviewWidgetOf(preview) || PreviewWidgetOf(preview)->isAncestorOf(w);
                const QString name = QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
                stops << (inPage ? QStringLiteral("page") : name);
                if (!inPage) {
                    spoken << name;
                }
            } while (w != preview);
            pageName = QAccessible::queryAccessibleInterface(PreviewWidgetOf(preview))->text(QAccessible::Name);
            zoomName = QAccessible::queryAccessibleInterface(preview->findChild<QLabel *>("ZoomLabel"))
                           ->text(QAccessible::Name);
        });
    QVERIFY(seen.opened);
    const QStringList expected = {"Çap et",        "Səhifə parametrləri", "İxrac et", "Kiçilt", "Böyüt",
                                  "Səhifənin eni", "Bütöv səhifə",        "Bağla",    "page"};
    stops.removeDuplicates(); // the page view and the widgets inside it
    QCOMPARE(stops, expected);
    for (const QString &name : spoken) {
        // simplified() trims the ends and turns line breaks and runs of spaces into single spaces,
        // so a name equal to it is on one line already.
        QCOMPARE(name, name.simplified());
    }
    QCOMPARE(pageName, QStringLiteral("Çap formasının görünüşü"));
    QVERIFY2(zoomName.startsWith(QStringLiteral("Miqyas: ")) && zoomName.endsWith(u'%'), qPrintable(zoomName));
}

void TestCalcPrintout::exportsFromThePreview_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("magic");
    // How a file of each format has to begin: the UTF-8 byte order mark for Csv, the zip header
    // for Odt, the heading of the form for Text. A format new to ExportFormats() gets a row by
    // itself but needs its entry here, as an empty beginning matches every file.
    const QMap<QString, QByteArray> magic = {{"Pdf", "%PDF-"},
                                             {"Png", "\x89PNG"},
                                             {"Jpeg", "\xFF\xD8\xFF"},
                                             {"Bmp", "BM"},
                                             {"Tiff", "II*"},
                                             {"Html", "<!DOCTYPE html>"},
                                             {"Text", "Əmək haqqının hesablanması\n"},
                                             {"Csv", "\xEF\xBB\xBF"},
                                             {"Odt", "PK\x03\x04"}};
    for (const ExportFormatInfo &info : ExportFormats()) {
        QTest::newRow(info.key) << QString::fromLatin1(info.key) << magic.value(QString::fromLatin1(info.key));
    }
}

void TestCalcPrintout::exportsFromThePreview() {
    QFETCH(QString, key);
    QFETCH(QByteArray, magic);
    // Without a suffix on purpose, so that the export has to add the format's own.
    const QString path = m_dir.filePath(QStringLiteral("preview-export-%1").arg(key));
    QString suggested;
    QString filter;
    Dialogs::current().saveFileName = [&](QWidget *, const QString &, const QString &proposal, const QString &filters) {
        suggested = proposal;
        filter = filters;
        return path;
    };
    QList<int> progress;
    bool progressShown = true;
    const PreviewSeen seen =
        WatchPreview([&] { ShowCalculationPrintout(&m_over, plainValues()); },
                     [&](ReportPreview *preview) {
                         // Connected before the export is triggered, so the first step is caught
                         // too. At every step the progress dialog must exist, be visible and show
                         // the same percent; one miss turns progressShown false for good.
                         connect(preview, &ReportPreview::exportProgressed, preview, [&, preview](int percent) {
                             progress.append(percent);
                             auto *dialog = preview->findChild<QProgressDialog *>("ExportProgress");
                             progressShown =
                                 progressShown && dialog && dialog->isVisible() && dialog->value() == percent;
                         });
                         action(preview, QStringLiteral("Export%1Action").arg(key))->trigger();
                     });
    QVERIFY(seen.opened);
    const ExportFormatInfo *info = nullptr;
    for (const ExportFormatInfo &candidate : ExportFormats()) {
        if (QLatin1String(candidate.key) == key) {
            info = &candidate;
        }
    }
    QVERIFY(info);
    // The proposed name ends with the format's suffix and the dialog's filter is that of the same
    // format, so both follow the menu entry chosen.
    QVERIFY(suggested.endsWith(QStringLiteral("hesablama.") + info->suffix));
    QCOMPARE(filter, info->filter);

    // The file, with the format's suffix added to a name that had none.
    const QString written = path + QLatin1Char('.') + info->suffix;
    QFile file(written);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith(magic));
    if (key == QLatin1String("Text") || key == QLatin1String("Csv")) {
        // Each value with its caption, so that the file reads alone.
        const QString text = QString::fromUtf8(bytes);
        // Accepts a colon or a semicolon after the caption, so that one pattern serves the text
        // file and the table alike.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Hesablanmış əmək haqqı[:;] *1234,25"))),
                 qPrintable(text));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Nağd ödəniləcək əmək haqqı[:;] *1024,42"))));
    }
    // Progress shown all the way, then where the file went.
    QCOMPARE(progress.value(0, -1), 0);
    // The default of -1 covers an empty list: with no progress reported at all, both comparisons
    // fail without reading past the end.
    QCOMPARE(progress.value(progress.size() - 1, -1), 100);
    QVERIFY(progressShown);
    QCOMPARE(m_messages, QStringList{QStringLiteral("Çap forması faylda saxlanıldı:\n%1")
                                         .arg(QDir::toNativeSeparators(QFileInfo(written).absoluteFilePath()))});
}

void TestCalcPrintout::exportDetails() {
    // Cancelling writes nothing and says nothing; a folder that is not there is reported.
    QStringList answers = {QString(), m_dir.filePath(QStringLiteral("missing/folder/form.pdf")),
                           m_dir.filePath(QStringLiteral("form.pdf"))};
    Dialogs::current().saveFileName = [&](QWidget *, const QString &, const QString &, const QString &) {
        // One answer for each trigger, in order: cancelled, a folder that does not exist, a good
        // path. The number of answers has to match the loop, since takeFirst() needs a list that
        // is not empty.
        return answers.takeFirst();
    };
    QList<int> messagesAfter;
    const PreviewSeen seen = WatchPreview([&] { ShowCalculationPrintout(&m_over, plainValues()); },
                                          [&](ReportPreview *preview) {
                                              for (int i = 0; i < 3; ++i) {
                                                  action(preview, "ExportPdfAction")->trigger();
                                                  messagesAfter.append(int(m_messages.size()));
                                              }
                                          });
    QVERIFY(seen.opened);
    // The failure goes to the general error report, the success to a plain message.
    QCOMPARE(messagesAfter, QList<int>({0, 0, 1}));
    QCOMPARE(m_errors.size(), 1);
    QCOMPARE(m_errors[0],
             QStringLiteral("\"%1\" faylı yazıla bilmədi: qovluq tapılmadı.")
                 .arg(QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("missing/folder/form.pdf")))));
    // The export may not create the missing folder to get its way.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("missing"))));
    QVERIFY(m_messages[0].startsWith(QStringLiteral("Çap forması faylda saxlanıldı:\n")));
    QVERIFY(PdfPlainText(m_dir.filePath(QStringLiteral("form.pdf"))).contains(QStringLiteral("1024,42")));
}

// The cases: a value too wide for its cell is printed smaller, whole; one that cannot fit even
// at the smallest size is refused before any preview, with the cell named.
void TestCalcPrintout::valuesTooWideForTheirCells_data() {
    QTest::addColumn<bool>("privileged");
    QTest::addColumn<int>("field"); // which of memo1..memo7 gets the value
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("refusal"); // empty: the preview opens
    QTest::newRow("seven-digit gross, printed") << false << 1 << "1234567,89" << QString();
    QTest::newRow("seven-digit net pay, printed") << true << 4 << "1234567,89" << QString();
    QTest::newRow("thirty-digit gross, refused")
        << false << 1 << "100000000000000000000000000000,00"
        << "Çap formasının \"Hesablanmış əmək haqqı\" xanasına bu mətn sığmır:\n"
           "100000000000000000000000000000,00\n\nÇap forması açılmadı.";
    QTest::newRow("thirty-digit tax, refused") << true << 2 << "35000000000000000000000000000,00"
                                               << "\"Gəlir vergisi\" xanasına bu mətn sığmır";
    // Refused for its height, not its width: each line is short, but ten of them do not fit into
    // the cell.
    QTest::newRow("an explanation of ten lines, refused")
        << false << 5 << QStringLiteral("1000 x 14%\r").repeated(10) << "\"Gəlir vergisinin açıqlaması\" xanasına";
}

void TestCalcPrintout::valuesTooWideForTheirCells() {
    QFETCH(bool, privileged);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QString, refusal);
    PrintoutValues values = privileged ? privilegedValues() : plainValues();
    // Fields 1 to 6 are elements 0 to 5. The articles for memo7 are a separate member and cannot
    // be reached by this line.
    values.memos[size_t(field - 1)] = value;
    const int before = windows.shown(kPreview);
    const PreviewSeen seen = WatchPreview([&] { ShowCalculationPrintout(&m_over, values); });
    if (refusal.isEmpty()) {
        QVERIFY2(seen.opened, qPrintable(m_messages.join(u'|')));
        // The memo still holds the full text as one line, so a value that is printed smaller is
        // neither cut nor wrapped in the report.
        QCOMPARE(seen.memos.value(QStringLiteral("memo%1").arg(field)), QStringList{value});
        QVERIFY(m_messages.isEmpty());
    } else {
        QVERIFY(!seen.opened);
        QCOMPARE(windows.shown(kPreview), before);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].contains(refusal), qPrintable(m_messages[0]));
    }
    // A value that does not fit is told through the plain message; the general error report stays
    // empty in both outcomes.
    QVERIFY(m_errors.isEmpty());
}

// Creates the QApplication before the test object, which it has to, since the object has a QWidget
// as a member.
QTEST_MAIN(TestCalcPrintout)
#include "tst_calcprintout.moc"
