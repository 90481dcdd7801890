// The calculator window as a user meets it: its controls and their places, the two modes, the article
// captions, the minimum-wage lock, calculating by button and by Enter, the refusals, the state kept for
// the printout, and the printer picture.
#include "calc/CalcLabels.h"
#include "calc/CalcWindowPlaces.h"
#include "calc/MoneyEdit.h"
#include "calc/POpen_calc.h"
#include "calc/ResultLabel.h"
#include "calc/core/CalcState.h"
#include "shell/Dialogs.h"
#include "shell/EventLabel.h"
#include "shell/KarvenikApplication.h"
#include "shell/KarvenikError.h"
#include "tests/common/EventLoopMarker.h"
#include "tests/common/ModalWatcher.h"
#include "tests/common/RequireControl.h"
#include "tests/common/WindowWatch.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// Captions of the four articles are compared with these two colours exactly: grey while the
// article's box is unticked, lime while it is ticked. Any change of the window's shades must be
// made here as well.
const QColor Grey(0xF0, 0xF0, 0xF0);
const QColor Lime(0x00, 0xFF, 0x00);

// The refusal texts are compared whole, so a changed letter in the window's message fails the
// tests. When several refusals apply at once the window gives one of them, in this order: the
// minimum wage, the missing article, the missing salary. The rows of refusals_data pin that order.
const QString NoGross = QStringLiteral("Əmək haqqı məbləğini daxil edin");
const QString ResultTooWide =
    QStringLiteral("Məbləğ çox böyükdür: nəticə cavab xanasına sığmır. Daha kiçik məbləğ daxil edin.");
const QString NoPrivilege = QStringLiteral("Güzəşt hüququnu seçin");
const QString MinimumWage = QStringLiteral("Minimum əmək haqqı məbləğini dəqiqləşdirin");

// The role is read for the widget's current state, so a disabled caption would be judged by the
// colour it has while disabled, which is what the user sees.
QColor textColour(const QWidget *w) {
    return w->palette().color(QPalette::WindowText);
}

// What the window tells a screen reader of its own accord: each notification as it appears (a screen
// reader's bridge sends its show on), with its name at that moment.
class Announcements : public QObject {
public:
    // Records what happens from here on, so it has to be made after the typing and before the
    // press under test. It does not own the widget.
    explicit Announcements(QWidget *notification) { notification->installEventFilter(this); }
    // One entry for every show, in order. A widget that is already visible gets no show event, so
    // a second entry for a second calculation proves that the notification was hidden in between.
    QStringList names;

protected:
    // The filter runs before the widget handles its show event, so the name read here is the one
    // set before showing. A window that showed the notification first and named it afterwards
    // would record a stale name and fail.
    bool eventFilter(QObject *object, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
            // A wrong role still adds an entry, a text that equals no expected announcement. The
            // comparison then fails and shows the reason, instead of coming up one entry short.
            names.append(iface && iface->role() == QAccessible::Notification ? iface->text(QAccessible::Name)
                                                                             : QStringLiteral("(no notification)"));
        }
        // The event is only watched; returning true would keep it from the widget.
        return false;
    }
};

// Every modal window but the calculator itself is closed and recorded.
class ModalWatch : public ModalWatcher {
public:
    ModalWatch() : ModalWatcher({QStringLiteral("TFOpen_calc")}) {}
};

} // namespace

// Drives one calculator window through mouse and key events and reads the answers back from its
// labels, its value boxes and the calculator state. Qt Test calls init and cleanup around every
// data row, so each row starts from a new window and an empty state. The usual path of a test is
// mode, article boxes, salary, press, comparison. The order matters: a click on a mode button sets
// the salary and the results back to zero, so a salary typed before it would be lost.
class CalcWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void frame();
    void places_data();
    void places();
    void creationState();
    void texts();
    void tabOrder();
    void accessibleNames_data();
    void accessibleNames();
    void everyFocusableControlIsNamed();
    void articleBoxesTellWhoIsEntitled_data();
    void articleBoxesTellWhoIsEntitled();
    void resultIsAnnounced_data();
    void resultIsAnnounced();
    void privilegedMode();
    void backToPlainDropsTicks();
    void clickingSelectedModeAgain();
    void captionColours_data();
    void captionColours();
    void minimumWageLock();
    void calculation_data();
    void calculation();
    void enterInSalaryBox_data();
    void enterInSalaryBox();
    void sameAnswerEveryWay_data();
    void sameAnswerEveryWay();
    void refusals_data();
    void refusals();
    void refusalKeepsEarlierResults();
    void resultsFitTheirCells_data();
    void resultsFitTheirCells();
    void explanationBreaksAndWraps();
    void stateOutlivesWindow();
    void printerRefusedOpensNothing_data();
    void printerRefusedOpensNothing();
    void printerCalculatesFirst();
    void failingHandlerIsReported_data();
    void failingHandlerIsReported();

private:
    // Searches the window held at the moment of the call. A pointer got this way dies with that
    // window, so tests that replace the window look their controls up again.
    template <typename T> T *find(const char *name) { return RequireControl<T>(window.get(), name); }
    void typeSalary(const QString &keys);
    void pressCalculate();
    QStringList resultTexts();
    void selectPrivileged(std::initializer_list<const char *> boxes);

    // The test owns the window and no parent does, so reset() destroys it at once. The frame test
    // counts on that when it asks for the window to be gone, and the state test when it looks at
    // what is left.
    std::unique_ptr<TFOpen_calc> window;
    // Counts windows shown and gone by object name. It lives as long as the test object, not as
    // long as one window, so init has to clear it before the next window is made.
    WindowWatch windows;
};

// The expected amounts are written with a decimal comma, as in 1234,25. The locale is set once,
// before the first window exists, so that no row depends on the language of the machine that runs
// the tests.
void CalcWindowTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::Azerbaijani, QLocale::Azerbaijan));
}

void CalcWindowTest::init() {
    // The state is shared by the whole process and a new window leaves it alone, as
    // stateOutlivesWindow shows. Without this line the CalcDone of one row would still be set in
    // the next, and a refusal could not be told from a leftover.
    calcState() = CalcState{};
    // Cleared before the window is made, so that the show of this very window is the first one
    // counted.
    windows.reset();
    window = std::make_unique<TFOpen_calc>();
    window->show();
    // A failure here keeps Qt Test from running the test function, so no test clicks into a window
    // that is not on the screen yet.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Key presses and focus checks need an active window; being exposed is not enough for the
    // focus to be in it.
    window->activateWindow();
}

void CalcWindowTest::cleanup() {
    // Does nothing when the test has already destroyed the window itself, as frame does.
    window.reset();
}

// Selecting all first makes the keys replace the amount in the box instead of being added to it.
// The focus stays in the box, so on return the text is still as typed: 200,005 becomes 200,01 only
// when the calculation or a change of focus finishes the entry.
void CalcWindowTest::typeSalary(const QString &keys) {
    auto *edit = find<MoneyEdit>("AdvMoneyEdit1");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, keys);
}

// The click is handled before the call returns, so the results can be read on the next line. A
// refusal opens its message inside the click, so a test that expects one must set up its watcher
// or its message handler before calling this.
void CalcWindowTest::pressCalculate() {
    QTest::mouseClick(find<QPushButton>("AdvSmoothButton1"), Qt::LeftButton);
}

// The tests rely on the positions: 0 to 3 are gross, tax, social deduction and net pay, 4 is the
// explanation of the tax and 5 that of the deduction. The explanations are taken from
// explanation(), which keeps the carriage return before the formula; the text() of the same label
// has a line feed there.
QStringList CalcWindowTest::resultTexts() {
    QStringList texts;
    for (const char *name : {"Label1", "Label2", "Label3", "Label4"}) {
        texts << find<QLabel>(name)->text();
    }
    texts << find<ExplanationLabel>("Label9")->explanation() << find<ExplanationLabel>("Label10")->explanation();
    return texts;
}

// The mode comes first because the article boxes are disabled in the plain mode and would ignore a
// click. A click toggles, so a name given for a box that is already ticked would clear it. An
// empty list selects the mode alone. Call it before typeSalary, since the mode click empties the
// salary box.
void CalcWindowTest::selectPrivileged(std::initializer_list<const char *> boxes) {
    QTest::mouseClick(find<QRadioButton>("AdvOfficeRadioButton1"), Qt::LeftButton);
    for (const char *box : boxes) {
        QTest::mouseClick(find<QCheckBox>(box), Qt::LeftButton);
    }
}

void CalcWindowTest::frame() {
    QCOMPARE(window->windowTitle(), QStringLiteral(" Əmək haqqı kalkulyatoru"));
    QCOMPARE(window->size(), QSize(1018, 714));
    // Equal smallest and largest sizes are what make the window fixed, so the user cannot resize
    // it.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(windows.shown(QStringLiteral("TFOpen_calc")), 1);
    // Destroyed inside the test, as the count of windows gone can only be checked after that;
    // cleanup then finds nothing to do.
    window.reset();
    QCOMPARE(windows.gone(QStringLiteral("TFOpen_calc")), 1);
}

// Every control of the window's table of places stands there, shown or hidden as the table says; a
// caption's place is its corner.
void CalcWindowTest::places_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("visible");
    for (const CalcControlPlace &row : CalcWindowPlaces) {
        // The name is built from its pointer and its length, so it need not end in a zero byte.
        const QString name = QString::fromLatin1(row.name.data(), qsizetype(row.name.size()));
        QTest::newRow(qPrintable(name)) << name << row.place << row.shown;
    }
}

void CalcWindowTest::places() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(bool, visible);
    QWidget *w = window->findChild<QWidget *>(name);
    QVERIFY(w);
    // A place without width or height gives the corner alone: the control has to start there and
    // bring a size of its own. Any other place is compared as a full rectangle.
    if (place.isEmpty()) {
        QCOMPARE(w->pos(), place.topLeft());
        QVERIFY(!w->size().isEmpty());
    } else {
        QCOMPARE(w->geometry(), place);
    }
    // Checked for hidden controls too. The geometry counts from the control's parent, so this
    // reads as a place in the window for controls that stand directly in it.
    QVERIFY(QRect(QPoint(), window->size()).contains(w->geometry()));
    QCOMPARE(w->isVisible(), visible);
}

// Pins the state that the mode tests come back to: plain mode, article boxes empty and disabled,
// captions grey, salary and results zero, and a locked minimum wage of 75,00. That 75 is the
// amount deducted in the formulas of the lowest band, such as ( 150-75 ) x 14%.
void CalcWindowTest::creationState() {
    QVERIFY(find<QRadioButton>("AdvOfficeRadioButton2")->isChecked());
    QVERIFY(!find<QRadioButton>("AdvOfficeRadioButton1")->isChecked());
    for (const char *box : {"AdvOfficeCheckBox2", "AdvOfficeCheckBox3", "AdvOfficeCheckBox4", "AdvOfficeCheckBox5"}) {
        QVERIFY(!find<QCheckBox>(box)->isChecked());
        QVERIFY(!find<QCheckBox>(box)->isEnabled());
    }
    for (const char *caption : {"Label5", "Label6", "Label7", "Label8"}) {
        QCOMPARE(textColour(find<QLabel>(caption)), Grey);
        QVERIFY(find<QLabel>(caption)->isVisible());
    }
    QCOMPARE(find<MoneyEdit>("AdvMoneyEdit1")->text(), QStringLiteral("0,00"));
    QCOMPARE(find<MoneyEdit>("AdvMoneyEdit2")->text(), QStringLiteral("75,00"));
    QVERIFY(!find<MoneyEdit>("AdvMoneyEdit2")->isEnabled());
    QVERIFY(!find<QCheckBox>("AdvOfficeCheckBox1")->isChecked());
    QCOMPARE(resultTexts(), QStringList({"0,00", "0,00", "0,00", "0,00", "", ""}));
    for (const char *name : {"Label1", "Label2", "Label3", "Label4"}) {
        // QRect::right() is the last column inside the rectangle, hence the added 1. The four
        // amounts share the right edge 484, so they line up whatever their width.
        QCOMPARE(find<QLabel>(name)->geometry().right() + 1, 484);
    }
    QCOMPARE(find<QLabel>("Label1")->y(), 86);
    QCOMPARE(find<QLabel>("Label4")->y(), 154);
    QVERIFY(!calcState().CalcDone);
}

void CalcWindowTest::texts() {
    QCOMPARE(find<QRadioButton>("AdvOfficeRadioButton2")->text(), QStringLiteral("GÜZƏŞTSİZ"));
    QCOMPARE(find<QRadioButton>("AdvOfficeRadioButton1")->text(), QStringLiteral("GÜZƏŞTLİ"));
    QCOMPARE(find<QPushButton>("AdvSmoothButton1")->text(), QStringLiteral("HESABLA"));
    auto *label11 = find<QLabel>("Label11");
    QCOMPARE(label11->text(), QStringLiteral("Əmək haqqını daxil edin"));
    QCOMPARE(label11->font().pixelSize(), 13);
    QCOMPARE(textColour(label11), QColor(128, 64, 64));
    // The numbers of the captions do not follow those of the articles: Label7 stands for 102.3 and
    // Label6 for 102.4. The boxes do run in order, so AdvOfficeCheckBox3 belongs to Label7 and
    // AdvOfficeCheckBox4 to Label6. Sorting this table by label would pair them wrongly.
    const struct {
        const char *name;
        const char *text;
    } captions[] = {{"Label5", "102.2 -ci maddə"},
                    {"Label7", "102.3 -cü maddə"},
                    {"Label6", "102.4 -cü maddə"},
                    {"Label8", "102.5 -ci maddə"}};
    for (const auto &c : captions) {
        auto *label = find<QLabel>(c.name);
        QCOMPARE(label->text(), QString::fromUtf8(c.text));
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pixelSize(), 13);
    }
}

// The tab stop has to move with the choice: after the click on the other mode its button takes Tab
// and the first one gives it up. If both kept it, Tab would stop twice in one group; if neither
// did, the keyboard could not reach the mode.
void CalcWindowTest::tabOrder() {
    // Only the selected mode button is a tab stop.
    QVERIFY(find<QRadioButton>("AdvOfficeRadioButton2")->focusPolicy() & Qt::TabFocus);
    QVERIFY(!(find<QRadioButton>("AdvOfficeRadioButton1")->focusPolicy() & Qt::TabFocus));
    // The order of the stops follows their places (tst_focusorder); the window opens on the chosen mode.
    QCOMPARE(window->focusWidget(), find<QWidget>("AdvOfficeRadioButton2"));
    QTest::mouseClick(find<QRadioButton>("AdvOfficeRadioButton1"), Qt::LeftButton);
    QVERIFY(find<QRadioButton>("AdvOfficeRadioButton1")->focusPolicy() & Qt::TabFocus);
    QVERIFY(!(find<QRadioButton>("AdvOfficeRadioButton2")->focusPolicy() & Qt::TabFocus));
}

// What a screen reader finds on every control of the privileged calculation, where all of them are
// enabled: a name on one line, the caption where the control has none of its own, and its role.
void CalcWindowTest::accessibleNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("spoken");
    // The role travels as an int, a type that a test data column holds without further
    // registration. The spoken texts go through UTF-8 because of their Azerbaijani letters; the
    // control names are plain Latin.
    const auto row = [](const char *name, QAccessible::Role role, const char *spoken) {
        QTest::newRow(name) << QString::fromLatin1(name) << int(role) << QString::fromUtf8(spoken);
    };
    row("AdvOfficeRadioButton1", QAccessible::RadioButton, "GÜZƏŞTLİ");
    row("AdvOfficeRadioButton2", QAccessible::RadioButton, "GÜZƏŞTSİZ");
    row("AdvMoneyEdit1", QAccessible::EditableText, "Əmək haqqı");
    row("AdvOfficeCheckBox1", QAccessible::CheckBox, "Minimum əmək haqqını dəyişmək");
    row("AdvMoneyEdit2", QAccessible::EditableText, "Minimum əmək haqqı");
    row("AdvSmoothButton1", QAccessible::Button, "HESABLA");
    row("AdvOfficeCheckBox2", QAccessible::CheckBox, "102.2 -ci maddə");
    row("AdvOfficeCheckBox3", QAccessible::CheckBox, "102.3 -cü maddə");
    row("AdvOfficeCheckBox4", QAccessible::CheckBox, "102.4 -cü maddə");
    row("AdvOfficeCheckBox5", QAccessible::CheckBox, "102.5 -ci maddə");
    row("Image101", QAccessible::Button, "Çap forması");
    row("Label1", QAccessible::StaticText, "Hesablanmış əmək haqqı: 1000,00");
    row("Label2", QAccessible::StaticText, "Gəlir vergisi: 123,20");
    row("Label3", QAccessible::StaticText, "Sosial ayırma: 30,00");
    row("Label4", QAccessible::StaticText, "Nağd ödəniləcək əmək haqqı: 846,80");
    // The spoken explanation is one line: where the label breaks before the formula, the name has
    // a blank. The figures are those of 1000 with the articles 102.3 and 102.5: 1000-100-20 is
    // 880, and 14% of that is 123,20.
    row("Label9", QAccessible::StaticText,
        "Gəlir vergisinin açıqlaması: Seçdiyiniz məbləğ 200 manatdan yuxarı və 2000 manatadək olduğuna görə "
        "və güzəşt hüquqlarınıza əsasən gəlir vergisi belə hesablanir: ( 1000-100-20 ) x 14%");
    row("Label10", QAccessible::StaticText,
        "Sosial ayırmanın açıqlaması: Sosial sığorta haqqında AR-nın qanuna əsasən sosial ayırma belə "
        "hesablanır: 1000 x 3%");
}

void CalcWindowTest::accessibleNames() {
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QString, spoken);
    // Articles before salary, since choosing the mode clears the salary box.
    selectPrivileged({"AdvOfficeCheckBox3", "AdvOfficeCheckBox5"});
    typeSalary(QStringLiteral("1000"));
    pressCalculate();
    // Names of the results contain the amounts, so a calculation that was refused would show up
    // below as a wrong name. This check reports it as what it is.
    QVERIFY(calcState().CalcDone);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(find<QWidget>(qPrintable(name)));
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), spoken);
    QCOMPARE(int(iface->role()), role);
}

// Every control that Tab or a click can reach has a name, the hidden value boxes too (a screen reader
// may list what is hidden), and none of them is the empty name Qt gives a control without a caption.
void CalcWindowTest::everyFocusableControlIsNamed() {
    selectPrivileged({});
    QStringList unnamed;
    int focusable = 0;
    // The search also returns hidden and disabled children; only the focus policy decides whether
    // a control counts.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->focusPolicy() == Qt::NoFocus) {
            continue;
        }
        ++focusable;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        // A name made of blanks counts as missing, since a screen reader would say nothing for it.
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty()) {
            unnamed << w->objectName();
        }
    }
    // The whole list is compared, not its length, so that a failure prints which controls lack a
    // name.
    QCOMPARE(unnamed, QStringList());
    // The two mode buttons, the salary, the minimum wage and its lock, HESABLA, four article boxes and the
    // printer picture.
    QCOMPARE(focusable, 11);
    // These four take no focus, so the loop above passed them by; their names are checked here on
    // their own.
    for (const char *hidden : {"AdvMoneyEdit3", "AdvMoneyEdit4", "AdvMoneyEdit5", "AdvMoneyEdit6"}) {
        QCOMPARE(find<MoneyEdit>(hidden)->focusPolicy(), Qt::NoFocus);
        QVERIFY(!QAccessible::queryAccessibleInterface(find<MoneyEdit>(hidden))->text(QAccessible::Name).isEmpty());
    }
}

// Each article's box says beside its name what the window's picture shows next to it: the deduction and
// who is entitled to it; its caption is the label of the box.
void CalcWindowTest::articleBoxesTellWhoIsEntitled_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("starts");
    QTest::addColumn<QString>("ends");
    QTest::newRow("102.2") << "AdvOfficeCheckBox2"
                           << "Label5"
                           << "Güzəşt: 400 AZN. Hüququ olanlar: Azərbaycan Respublikasının Milli Qəhrəmanları; Sovet "
                              "İttifaqı Qəhrəmanları və Sosialist Əməyi Qəhrəmanları;"
                           << "Çernobıl AES-də qəza, digər radiasiya qəzaları və ya nüvə sınaqları nəticəsində şüa "
                              "xəstəliyinə tutulmuş şəxslər.";
    QTest::newRow("102.3") << "AdvOfficeCheckBox3"
                           << "Label7"
                           << "Güzəşt: 100 AZN. Hüququ olanlar: I və II qrup əlillər (müharibə əlilləri istisna "
                              "olmaqla)."
                           << "(müharibə əlilləri istisna olmaqla).";
    QTest::newRow("102.4") << "AdvOfficeCheckBox4"
                           << "Label6"
                           << "Güzəşt: 55 AZN. Hüququ olanlar: Həlak olmuş hərbi qulluqçuların"
                           << "Qaçqınlar və məcburi köçkünlər.";
    QTest::newRow("102.5") << "AdvOfficeCheckBox5"
                           << "Label8"
                           << "Güzəşt: 20 AZN. Hüququ olanlar: Himayəsində azı üç nəfər, o cümlədən 23 yaşınadək "
                              "əyani təhsil alan şagird və tələbələr olan ər-arvaddan biri."
                           << "ər-arvaddan biri.";
}

void CalcWindowTest::articleBoxesTellWhoIsEntitled() {
    QFETCH(QString, box);
    QFETCH(QString, caption);
    QFETCH(QString, starts);
    QFETCH(QString, ends);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(find<QCheckBox>(qPrintable(box)));
    const QString description = iface->text(QAccessible::Description);
    QVERIFY2(description.startsWith(starts), qPrintable(description));
    QVERIFY2(description.endsWith(ends), qPrintable(description));
    // Equal to its simplified form means no line breaks, no doubled blanks and none at the ends,
    // so it is read out as running text.
    QCOMPARE(description, description.simplified());
    bool labelled = false;
    // The box may have further relations; one label that is the expected caption is enough.
    for (const auto &[other, relation] : iface->relations(QAccessible::Label)) {
        labelled = labelled || other->object() == find<QLabel>(qPrintable(caption));
    }
    QVERIFY(labelled);
}

// After a calculation, by Enter in the salary box or by HESABLA, a screen reader is told the four
// answers while the focus stays where it was; a refusal is told by its message box, an alert, and
// nothing is announced. The results are controlled by HESABLA, so a screen reader does not read them out
// again with the window's loose texts.
void CalcWindowTest::resultIsAnnounced_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("salary");
    QTest::addColumn<QString>("announced");
    QTest::addColumn<QString>("refusal");
    const QString answers = QStringLiteral("Hesablanmış əmək haqqı: 1500,00. Gəlir vergisi: 210,00. Sosial ayırma: "
                                           "45,00. Nağd ödəniləcək əmək haqqı: 1245,00.");
    QTest::newRow("Enter in the salary box") << "Enter"
                                             << "1500" << answers << QString();
    QTest::newRow("HESABLA from the keyboard") << "Space"
                                               << "1500" << answers << QString();
    QTest::newRow("HESABLA clicked") << "click"
                                     << "1500" << answers << QString();
    QTest::newRow("a refusal by Enter") << "Enter"
                                        << "0" << QString() << NoGross;
    QTest::newRow("a refusal by HESABLA") << "Space"
                                          << "0,5" << QString() << NoGross;
}

void CalcWindowTest::resultIsAnnounced() {
    QFETCH(QString, how);
    QFETCH(QString, salary);
    QFETCH(QString, announced);
    QFETCH(QString, refusal);
    typeSalary(salary);
    auto *button = find<QPushButton>("AdvSmoothButton1");
    QWidget *focused = find<MoneyEdit>("AdvMoneyEdit1");
    // Space presses the button that has the focus, so the focus is moved there first, and that is
    // where it must still be after the calculation.
    if (how == QLatin1String("Space")) {
        button->setFocus(Qt::TabFocusReason);
        focused = button;
    }
    QString alertText;
    int alertRole = 0;
    if (!refusal.isEmpty()) {
        // Set up before the press, because a refusal's message box holds the press until it is
        // closed. The role and the text are copied out while the box exists. For a modal window
        // that is not a message box the text stays empty and the comparison below fails.
        WhenModal([&](QWidget *box) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
            alertRole = int(iface->role());
            if (auto *message = qobject_cast<QMessageBox *>(box)) {
                alertText = message->text();
            }
        });
    }
    // Made only now, so the typing and the change of focus above cannot add entries.
    Announcements announcements(find<QWidget>("ResultAnnouncement"));
    if (how == QLatin1String("Enter")) {
        QTest::keyClick(focused, Qt::Key_Return);
    } else if (how == QLatin1String("Space")) {
        QTest::keyClick(button, Qt::Key_Space);
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
        // A click may itself move the focus to the button, depending on the platform, so for this
        // way the place is taken after the press.
        focused = QApplication::focusWidget();
    }
    if (refusal.isEmpty()) {
        QCOMPARE(announcements.names, QStringList{announced});
        QCOMPARE(QApplication::focusWidget(), focused);
        // Shown again for the next calculation, even with the same answers.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(announcements.names, QStringList({announced, announced}));
        // Nothing of it on the screen.
        QCOMPARE(find<QWidget>("ResultAnnouncement")->size(), QSize(0, 0));
    } else {
        // Waits for the text instead of comparing at once, as the box is handled while the event
        // loop runs.
        QTRY_COMPARE(alertText, refusal);
        QCOMPARE(alertRole, int(QAccessible::AlertMessage));
        QVERIFY(announcements.names.isEmpty());
    }
    for (const char *result : {"Label1", "Label2", "Label3", "Label4", "Label9", "Label10"}) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(find<QLabel>(result));
        bool controlled = false;
        // Asked of every result in the refusal rows too, so the relation has to exist from the
        // start and not only after a successful calculation.
        for (const auto &[other, relation] : iface->relations(QAccessible::Controller)) {
            controlled = controlled || other->object() == button;
        }
        QVERIFY2(controlled, result);
    }
}

// A plain calculation comes first, so that there are amounts for the mode switch to clear; with an
// untouched window the zeros below would prove nothing.
void CalcWindowTest::privilegedMode() {
    typeSalary(QStringLiteral("1500"));
    pressCalculate();
    QCOMPARE(find<QLabel>("Label1")->text(), QStringLiteral("1500,00"));

    QTest::mouseClick(find<QRadioButton>("AdvOfficeRadioButton1"), Qt::LeftButton);
    QVERIFY(find<QRadioButton>("AdvOfficeRadioButton1")->isChecked());
    QVERIFY(find<QLabel>("Image1")->isVisible());
    QVERIFY(!find<QLabel>("Image2")->isVisible());
    for (const char *box : {"AdvOfficeCheckBox2", "AdvOfficeCheckBox3", "AdvOfficeCheckBox4", "AdvOfficeCheckBox5"}) {
        QVERIFY(find<QCheckBox>(box)->isEnabled());
        QVERIFY(!find<QCheckBox>(box)->isChecked());
    }
    QCOMPARE(find<MoneyEdit>("AdvMoneyEdit1")->text(), QStringLiteral("0,00"));
    QCOMPARE(resultTexts(), QStringList({"0,00", "0,00", "0,00", "0,00", "", ""}));
    // The minimum wage is not touched by a mode switch.
    QCOMPARE(find<MoneyEdit>("AdvMoneyEdit2")->text(), QStringLiteral("75,00"));
}

void CalcWindowTest::backToPlainDropsTicks() {
    selectPrivileged({"AdvOfficeCheckBox2", "AdvOfficeCheckBox5"});
    QVERIFY(find<QCheckBox>("AdvOfficeCheckBox2")->isChecked());
    typeSalary(QStringLiteral("1000"));
    pressCalculate();
    // Makes sure there is a tax to clear: ( 1000-400-20 ) x 14% is 81,20.
    QVERIFY(find<QLabel>("Label2")->text() != QStringLiteral("0,00"));

    QTest::mouseClick(find<QRadioButton>("AdvOfficeRadioButton2"), Qt::LeftButton);
    QVERIFY(!find<QLabel>("Image1")->isVisible());
    QVERIFY(find<QLabel>("Image2")->isVisible());
    for (const char *box : {"AdvOfficeCheckBox2", "AdvOfficeCheckBox3", "AdvOfficeCheckBox4", "AdvOfficeCheckBox5"}) {
        QVERIFY(!find<QCheckBox>(box)->isEnabled());
        QVERIFY(!find<QCheckBox>(box)->isChecked());
    }
    for (const char *caption : {"Label5", "Label6", "Label7", "Label8"}) {
        QCOMPARE(textColour(find<QLabel>(caption)), Grey);
    }
    QCOMPARE(find<MoneyEdit>("AdvMoneyEdit1")->text(), QStringLiteral("0,00"));
    QCOMPARE(resultTexts(), QStringList({"0,00", "0,00", "0,00", "0,00", "", ""}));

    // Back in the privileged mode the boxes must still be empty: the ticks were dropped by the
    // plain mode, not merely kept out of sight.
    QTest::mouseClick(find<QRadioButton>("AdvOfficeRadioButton1"), Qt::LeftButton);
    QVERIFY(!find<QCheckBox>("AdvOfficeCheckBox2")->isChecked());
    QVERIFY(!find<QCheckBox>("AdvOfficeCheckBox5")->isChecked());
    QCOMPARE(textColour(find<QLabel>("Label5")), Grey);
}

void CalcWindowTest::clickingSelectedModeAgain() {
    selectPrivileged({"AdvOfficeCheckBox3"});
    typeSalary(QStringLiteral("900"));
    pressCalculate();
    QCOMPARE(find<QLabel>("Label2")->text(), QStringLiteral("112,00"));

    // The button is already selected, so its checked state does not change and a window listening
    // for that change alone would do nothing. The click itself has to clear the salary and the
    // results. The tick and its lime caption stay, unlike after a change of mode.
    QTest::mouseClick(find<QRadioButton>("AdvOfficeRadioButton1"), Qt::LeftButton);
    QVERIFY(find<QCheckBox>("AdvOfficeCheckBox3")->isChecked());
    QCOMPARE(textColour(find<QLabel>("Label7")), Lime);
    QCOMPARE(find<MoneyEdit>("AdvMoneyEdit1")->text(), QStringLiteral("0,00"));
    QCOMPARE(resultTexts(), QStringList({"0,00", "0,00", "0,00", "0,00", "", ""}));

    // The same for the non-privileged button.
    QTest::mouseClick(find<QRadioButton>("AdvOfficeRadioButton2"), Qt::LeftButton);
    typeSalary(QStringLiteral("900"));
    pressCalculate();
    // 900 x 14% is 126,00. The earlier 112,00 was ( 900-100 ) x 14%, so the deduction of 102.3 no
    // longer counts in the plain mode.
    QCOMPARE(find<QLabel>("Label2")->text(), QStringLiteral("126,00"));
    QTest::mouseClick(find<QRadioButton>("AdvOfficeRadioButton2"), Qt::LeftButton);
    QCOMPARE(find<MoneyEdit>("AdvMoneyEdit1")->text(), QStringLiteral("0,00"));
    QCOMPARE(find<QLabel>("Label2")->text(), QStringLiteral("0,00"));
}

void CalcWindowTest::captionColours_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");
    QTest::newRow("102.2") << "AdvOfficeCheckBox2"
                           << "Label5";
    QTest::newRow("102.3") << "AdvOfficeCheckBox3"
                           << "Label7";
    QTest::newRow("102.4") << "AdvOfficeCheckBox4"
                           << "Label6";
    QTest::newRow("102.5") << "AdvOfficeCheckBox5"
                           << "Label8";
}

void CalcWindowTest::captionColours() {
    QFETCH(QString, box);
    QFETCH(QString, caption);
    QTest::mouseClick(find<QRadioButton>("AdvOfficeRadioButton1"), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QCheckBox *>(box), Qt::LeftButton);
    // All four captions are looked at, so a box that lit the caption of another article, or a
    // second one beside its own, would fail.
    for (const char *other : {"Label5", "Label6", "Label7", "Label8"}) {
        QCOMPARE(textColour(find<QLabel>(other)), QLatin1String(other) == caption ? Lime : Grey);
    }
    // The second click unticks the box, and its caption has to return to grey.
    QTest::mouseClick(window->findChild<QCheckBox *>(box), Qt::LeftButton);
    QCOMPARE(textColour(window->findChild<QLabel *>(caption)), Grey);
}

void CalcWindowTest::minimumWageLock() {
    auto *lock = find<QCheckBox>("AdvOfficeCheckBox1");
    auto *wage = find<MoneyEdit>("AdvMoneyEdit2");
    QTest::mouseClick(lock, Qt::LeftButton);
    QVERIFY(lock->isChecked());
    QVERIFY(wage->isEnabled());
    wage->setFocus();
    wage->selectAll();
    QTest::keyClicks(wage, QStringLiteral("200"));
    // Locking finishes the entry: the typed 200 is kept and written with two decimals.
    QTest::mouseClick(lock, Qt::LeftButton);
    QVERIFY(!wage->isEnabled());
    QCOMPARE(wage->text(), QStringLiteral("200,00"));

    // The typed value is still used while the box is locked, and it is checked before anything else.
    QTest::mouseClick(find<QRadioButton>("AdvOfficeRadioButton1"), Qt::LeftButton);
    ModalWatch watch;
    pressCalculate();
    // Three refusals apply here: the minimum wage is 200, no article is ticked, and the mode click
    // emptied the salary. The one reported is the minimum wage, so it is checked first, and 200
    // itself is already refused in this mode.
    QCOMPARE(watch.seen, QStringList({MinimumWage}));
    QVERIFY(!calcState().CalcDone);

    // A minimum wage below 200 changes the tax of the lowest bracket.
    QTest::mouseClick(find<QRadioButton>("AdvOfficeRadioButton2"), Qt::LeftButton);
    // Unlocks the box again; a disabled box would take neither the focus nor the keys.
    QTest::mouseClick(lock, Qt::LeftButton);
    wage->setFocus();
    wage->selectAll();
    QTest::keyClicks(wage, QStringLiteral("100"));
    typeSalary(QStringLiteral("150"));
    pressCalculate();
    // ( 150-100 ) x 14% is 7,00. With the 75,00 the window opens with it would be 10,50, so the
    // typed minimum wage was used.
    QCOMPARE(find<QLabel>("Label2")->text(), QStringLiteral("7,00"));
    QCOMPARE(find<ExplanationLabel>("Label9")->explanation().section(u'\r', 1), QStringLiteral("( 150-100 ) x 14%"));
}

// The shown amounts are gross, tax, social deduction and net pay. The formula is the part of the
// tax explanation after its carriage return, and the articles are the captions kept for the
// printout, joined by carriage returns.
void CalcWindowTest::calculation_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("salary");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("articles");
    // The net pay is taken from the rounded amounts. The tax 172,795 becomes 172,80 and the
    // deduction 37,0275 becomes 37,03, and 1234,25-172,80-37,03 is 1024,42. Rounding only at the
    // end would give 1024,43.
    QTest::newRow("plain, typed with a point")
        << QStringList() << "1234.25" << QStringList({"1234,25", "172,80", "37,03", "1024,42"}) << "1234,25 x 14%"
        << "";
    // A negative base gives no tax rather than a negative one; the formula says so with "< 0". The
    // 3% are still taken from the full 50, which leaves 48,50.
    QTest::newRow("plain below the minimum wage")
        << QStringList() << "50" << QStringList({"50,00", "0,00", "1,50", "48,50"}) << "( 50-75 ) x 14% < 0"
        << "";
    QTest::newRow("102.3 and 102.5") << QStringList({"AdvOfficeCheckBox3", "AdvOfficeCheckBox5"}) << "1000"
                                     << QStringList({"1000,00", "123,20", "30,00", "846,80"}) << "( 1000-100-20 ) x 14%"
                                     << "102.3 -cü maddə\r102.5 -ci maddə";
    // After the deductions exactly 2000 remain, where both rates give 280,00: 2000 x 14%, or 0 x
    // 35% +280. The amounts alone could not tell which rule was used, but the formula shows the
    // upper one.
    QTest::newRow("102.2 and 102.5 at the top rate")
        << QStringList({"AdvOfficeCheckBox2", "AdvOfficeCheckBox5"}) << "2420"
        << QStringList({"2420,00", "280,00", "72,60", "2067,40"}) << "( 2420-400-20-2000 ) x 35% +280"
        << "102.2 -ci maddə\r102.5 -ci maddə";
    // The deductions of 102.2, 102.3 and 102.4 do not add up: of 400, 100 and 55 the largest alone
    // counts, so 1900 x 14% is 266,00. All three articles are still listed for the printout.
    QTest::newRow("all three primary deduct 400")
        << QStringList({"AdvOfficeCheckBox2", "AdvOfficeCheckBox3", "AdvOfficeCheckBox4"}) << "2300"
        << QStringList({"2300,00", "266,00", "69,00", "1965,00"}) << "( 2300-400 ) x 14%"
        << "102.2 -ci maddə\r102.3 -cü maddə\r102.4 -cü maddə";
}

void CalcWindowTest::calculation() {
    QFETCH(QStringList, boxes);
    QFETCH(QString, salary);
    QFETCH(QStringList, shown);
    QFETCH(QString, formula);
    QFETCH(QString, articles);
    // Rows without articles stay in the plain mode the window opens in.
    if (!boxes.isEmpty()) {
        QTest::mouseClick(find<QRadioButton>("AdvOfficeRadioButton1"), Qt::LeftButton);
        for (const QString &box : boxes) {
            QTest::mouseClick(window->findChild<QCheckBox *>(box), Qt::LeftButton);
        }
    }
    typeSalary(salary);
    ModalWatch watch;
    pressCalculate();
    QVERIFY(watch.seen.isEmpty());
    QCOMPARE(resultTexts().mid(0, 4), shown);
    // Takes everything after the first carriage return; the sentence before it, which explains the
    // choice of the band, is not compared here.
    QCOMPARE(resultTexts()[4].section(u'\r', 1), formula);
    QVERIFY(resultTexts()[5].startsWith(QStringLiteral("Sosial sığorta haqqında AR-nın qanuna əsasən")));
    // The hidden value boxes hold tax, deduction, net pay and gross.
    QCOMPARE(find<MoneyEdit>("AdvMoneyEdit3")->text(), shown[1]);
    QCOMPARE(find<MoneyEdit>("AdvMoneyEdit4")->text(), shown[2]);
    QCOMPARE(find<MoneyEdit>("AdvMoneyEdit5")->text(), shown[3]);
    QCOMPARE(find<MoneyEdit>("AdvMoneyEdit6")->text(), shown[0]);
    QVERIFY(calcState().CalcDone);
    QCOMPARE(calcState().PrivilegeArticles, articles);
}

void CalcWindowTest::enterInSalaryBox_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // The keypad's key reports its own code and carries the keypad modifier, so a handler that
    // knew Key_Return alone would miss it.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier);
}

// Enter has to calculate once and leave the window open. An amount shows the first; the refusal
// shows the second, as a press handled both by the box and by a button would bring the message
// twice. For 150 the tax is ( 150-75 ) x 14%, 10,50, and 150-10,50-4,50 is 135,00.
void CalcWindowTest::enterInSalaryBox() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto *edit = find<MoneyEdit>("AdvMoneyEdit1");
    typeSalary(QStringLiteral("150"));
    ModalWatch watch;
    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(watch.seen.isEmpty());
    QCOMPARE(resultTexts().mid(0, 4), QStringList({"150,00", "10,50", "4,50", "135,00"}));
    QVERIFY(window->isVisible());

    // A refusal by Enter is reported once, as by the button.
    typeSalary(QStringLiteral("0"));
    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(watch.seen, QStringList({NoGross}));
    QVERIFY(!calcState().CalcDone);
    QVERIFY(window->isVisible());
}

// The three ways of calculating, each from a fresh window: Enter in the salary box, "HESABLA", and the
// printer picture, which calculates before it prints. Each row types a text into the salary box; every
// way must leave the box showing the same rounded amount and show the same labels, or the same refusal.
void CalcWindowTest::sameAnswerEveryWay_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");
    // An empty list marks a refused row, and the formula column then holds the expected message.
    QTest::addColumn<QStringList>("shown"); // Label1..Label4, empty when refused
    QTest::addColumn<QString>("formula");   // the formula line of Label9, or the refusal
    const QStringList none;
    // Builds the four expected amounts in the order of Label1 to Label4: gross, tax, social
    // deduction, net pay.
    const auto amounts = [](const char *a, const char *b, const char *c, const char *d) {
        return QStringList{QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c),
                           QString::fromLatin1(d)};
    };
    // The cases: the rounding the box shows decides the band and the refusal.
    QTest::newRow("200,004 is 200,00, in the first band")
        << none << "200,004"
        << "200,00" << amounts("200,00", "17,50", "6,00", "176,50") << "( 200-75 ) x 14%";
    // The band is chosen by the rounded amount. 200,005 becomes 200,01, leaves the first band and
    // with it the deduction of 75, so the tax jumps from 17,50 to 28,00. Choosing the band before
    // rounding would differ from this near 200 and 2000.
    QTest::newRow("200,005 is 200,01, in the second band")
        << none << "200,005"
        << "200,01" << amounts("200,01", "28,00", "6,00", "166,01") << "200,01 x 14%";
    QTest::newRow("0,995 is 1,00, accepted")
        << none << "0,995"
        << "1,00" << amounts("1,00", "0,00", "0,03", "0,97") << "( 1-75 ) x 14% < 0";
    // The refusal also goes by the rounded amount and 1,00 is the least accepted: 0,995 rounds up
    // to it, 0,994 comes to 0,99 and is refused.
    QTest::newRow("0,994 is 0,99, refused") << none << "0,994"
                                            << "0,99" << QStringList() << NoGross;
    // The box itself takes the long number and writes it with two decimals; the refusal is about
    // the results, which would not fit their cells.
    QTest::newRow("thirty digits, too wide for the cells, refused")
        << none << QStringLiteral("1") + QString(29, u'0')
        << QStringLiteral("1") + QString(29, u'0') + QStringLiteral(",00") << QStringList() << ResultTooWide;
    QTest::newRow("empty is 0,00, refused") << none << ""
                                            << "0,00" << QStringList() << NoGross;
    QTest::newRow("1000 is shown as 1000,00")
        << none << "1000"
        << "1000,00" << amounts("1000,00", "140,00", "30,00", "830,00") << "1000 x 14%";
    // Here the formula shows 1000,5 while the box shows 1000,50: formulas drop zeros at the end of
    // an amount. The deduction 30,015 is rounded up to 30,02, and the net pay follows from the
    // rounded figures, 1000,50-140,07-30,02.
    QTest::newRow("1000,5") << none << "1000,5"
                            << "1000,50" << amounts("1000,50", "140,07", "30,02", "830,41") << "1000,5 x 14%";
    QTest::newRow("2000,004 is 2000,00, in the second band")
        << none << "2000,004"
        << "2000,00" << amounts("2000,00", "280,00", "60,00", "1660,00") << "2000 x 14%";
    // One hundredth above 2000 adds 0,0035 of tax, which rounding removes. The tax equals that of
    // 2000,00, so the formula and the net pay tell the two bands apart.
    QTest::newRow("2000,005 is 2000,01, in the third band")
        << none << "2000,005"
        << "2000,01" << amounts("2000,01", "280,00", "60,00", "1660,01") << "( 2000,01-2000 ) x 35% +280";
    // The worked results of the payroll rules.
    QTest::newRow("150") << none << "150"
                         << "150,00" << amounts("150,00", "10,50", "4,50", "135,00") << "( 150-75 ) x 14%";
    QTest::newRow("200") << none << "200"
                         << "200,00" << amounts("200,00", "17,50", "6,00", "176,50") << "( 200-75 ) x 14%";
    QTest::newRow("50") << none << "50"
                        << "50,00" << amounts("50,00", "0,00", "1,50", "48,50") << "( 50-75 ) x 14% < 0";
    QTest::newRow("1234,25 typed with a point")
        << none << "1234.25"
        << "1234,25" << amounts("1234,25", "172,80", "37,03", "1024,42") << "1234,25 x 14%";
    QTest::newRow("1000 with 102.3 and 102.5")
        << QStringList({"AdvOfficeCheckBox3", "AdvOfficeCheckBox5"}) << "1000"
        << "1000,00" << amounts("1000,00", "123,20", "30,00", "846,80") << "( 1000-100-20 ) x 14%";
    // The deduction of 400 is more than the salary: the tax is 0,00, and the social deduction is
    // still 3% of the full 300.
    QTest::newRow("300 with 102.2") << QStringList({"AdvOfficeCheckBox2"}) << "300"
                                    << "300,00" << amounts("300,00", "0,00", "9,00", "291,00")
                                    << "( 300-400 ) x 14% < 0";
    QTest::newRow("2500") << none << "2500"
                          << "2500,00" << amounts("2500,00", "455,00", "75,00", "1970,00")
                          << "( 2500-2000 ) x 35% +280";
    // The gross is above 2000, but 2300-400 is 1900, so the lower rate applies: with articles the
    // top rate depends on what is left after the deductions.
    QTest::newRow("2300 with 102.2") << QStringList({"AdvOfficeCheckBox2"}) << "2300"
                                     << "2300,00" << amounts("2300,00", "266,00", "69,00", "1965,00")
                                     << "( 2300-400 ) x 14%";
    QTest::newRow("2420 with 102.2 and 102.5")
        << QStringList({"AdvOfficeCheckBox2", "AdvOfficeCheckBox5"}) << "2420"
        << "2420,00" << amounts("2420,00", "280,00", "72,60", "2067,40") << "( 2420-400-20-2000 ) x 35% +280";
}

void CalcWindowTest::sameAnswerEveryWay() {
    QFETCH(QStringList, boxes);
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(QStringList, shown);
    QFETCH(QString, formula);
    DialogsScope keep;
    QStringList messages;
    // The printer picture's printout finds no templates beside the test: that message is not the
    // calculation's and is left out.
    const QStringList refusals = {NoGross, NoPrivilege, MinimumWage, ResultTooWide};
    // With the message handler replaced no box opens, so nothing has to be closed and the texts
    // are collected as they come. Only the four refusals are kept.
    Dialogs::current().message = [&](QWidget *, const QString &text) {
        if (refusals.contains(text)) {
            messages << text;
        }
    };
    const QStringList ways = {"Enter", "HESABLA", "printer picture"};
    QList<QStringList> seen;
    for (const QString &way : ways) {
        // Each way gets its own window, so no way can show amounts left by the one before. The new
        // window is built before the old one is destroyed, so both exist for a moment.
        window = std::make_unique<TFOpen_calc>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        // Emptied for every way: a CalcDone left by the way before would make the next one seem to
        // have calculated.
        calcState() = CalcState{};
        messages.clear();
        if (!boxes.isEmpty()) {
            // The articles come from the row as strings, which the helper's list does not take, so
            // it only selects the mode and the boxes are clicked here.
            selectPrivileged({});
            for (const QString &name : boxes) {
                QTest::mouseClick(window->findChild<QCheckBox *>(name), Qt::LeftButton);
            }
        }
        typeSalary(typed);
        if (way == QLatin1String("Enter")) {
            QTest::keyClick(find<MoneyEdit>("AdvMoneyEdit1"), Qt::Key_Return);
        } else if (way == QLatin1String("HESABLA")) {
            pressCalculate();
        } else {
            QTest::mouseClick(find<QWidget>("Image101"), Qt::LeftButton);
        }
        const QString context = way + QStringLiteral(": ");
        // Checked for refused rows as well: the amount in the box is rounded whether or not it is
        // accepted.
        QVERIFY2(find<MoneyEdit>("AdvMoneyEdit1")->text() == box,
                 qPrintable(context + find<MoneyEdit>("AdvMoneyEdit1")->text()));
        if (shown.isEmpty()) {
            QVERIFY2(messages == QStringList{formula}, qPrintable(context + messages.join(u'|')));
            QVERIFY(!calcState().CalcDone);
            // In a new window nothing was calculated before, so after a refusal the results must
            // still be the ones it opened with.
            QCOMPARE(resultTexts(), QStringList({"0,00", "0,00", "0,00", "0,00", "", ""}));
        } else {
            QVERIFY2(messages.isEmpty(), qPrintable(context + messages.join(u'|')));
            QVERIFY(calcState().CalcDone);
            QVERIFY2(resultTexts().mid(0, 4) == shown, qPrintable(context + resultTexts().mid(0, 4).join(u' ')));
            QVERIFY2(resultTexts()[4].section(u'\r', 1) == formula, qPrintable(context + resultTexts()[4]));
        }
        // Adds the hidden gross amount and the articles kept for the printout, so the ways are
        // compared in what they leave for printing and not only in what they show.
        seen << resultTexts() + QStringList{find<MoneyEdit>("AdvMoneyEdit6")->text(), calcState().PrivilegeArticles};
    }
    // Both other ways are compared with Enter, in the order of the list of ways; that makes all
    // three equal.
    QCOMPARE(seen[1], seen[0]);
    QCOMPARE(seen[2], seen[0]);
}

// The rows stack the reasons to pin which one is told. Without an article and without a salary it
// is the article; with a minimum wage of 250 as well it is the minimum wage.
void CalcWindowTest::refusals_data() {
    QTest::addColumn<bool>("privileged");
    QTest::addColumn<QString>("wage");
    QTest::addColumn<QString>("salary");
    QTest::addColumn<QString>("message");
    QTest::newRow("right after opening") << false << ""
                                         << "" << NoGross;
    QTest::newRow("salary 0,99") << false << ""
                                 << "0,99" << NoGross;
    QTest::newRow("privileged without an article") << true << ""
                                                   << "1500" << NoPrivilege;
    QTest::newRow("privileged without an article or salary") << true << ""
                                                             << "" << NoPrivilege;
    QTest::newRow("minimum wage first") << true << "250"
                                        << "" << MinimumWage;
}

void CalcWindowTest::refusals() {
    QFETCH(bool, privileged);
    QFETCH(QString, wage);
    QFETCH(QString, salary);
    QFETCH(QString, message);
    // The mode is set before the salary is typed, as its click would set the salary back to zero.
    if (privileged) {
        QTest::mouseClick(find<QRadioButton>("AdvOfficeRadioButton1"), Qt::LeftButton);
    }
    if (!wage.isEmpty()) {
        // Unlocks the minimum wage, which is disabled when the window opens and would not take the
        // keys.
        QTest::mouseClick(find<QCheckBox>("AdvOfficeCheckBox1"), Qt::LeftButton);
        auto *edit = find<MoneyEdit>("AdvMoneyEdit2");
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, wage);
    }
    if (!salary.isEmpty()) {
        typeSalary(salary);
    }
    ModalWatch watch;
    pressCalculate();
    QCOMPARE(watch.seen, QStringList({message}));
    QVERIFY(!calcState().CalcDone);
    QCOMPARE(resultTexts(), QStringList({"0,00", "0,00", "0,00", "0,00", "", ""}));
}

// A refusal clears CalcDone but leaves the labels, the value boxes and the articles of the last
// calculation. Amounts on the screen are therefore no sign that the present input was calculated;
// CalcDone is what tells it.
void CalcWindowTest::refusalKeepsEarlierResults() {
    selectPrivileged({"AdvOfficeCheckBox2", "AdvOfficeCheckBox5"});
    typeSalary(QStringLiteral("2420"));
    pressCalculate();
    QVERIFY(calcState().CalcDone);
    const QStringList before = resultTexts();
    const QString valueBefore = find<MoneyEdit>("AdvMoneyEdit3")->text();

    // Below the least accepted amount of 1,00, so the missing salary is reported although a number
    // was typed.
    typeSalary(QStringLiteral("0,5"));
    ModalWatch watch;
    pressCalculate();
    QCOMPARE(watch.seen, QStringList({NoGross}));
    QVERIFY(!calcState().CalcDone);
    QCOMPARE(resultTexts(), before);
    QCOMPARE(find<MoneyEdit>("AdvMoneyEdit3")->text(), valueBefore);
    QCOMPARE(calcState().PrivilegeArticles, QStringLiteral("102.2 -ci maddə\r102.5 -ci maddə"));
    // The salary box keeps the refused amount, written with two decimals once the message took the focus.
    QCOMPARE(find<MoneyEdit>("AdvMoneyEdit1")->text(), QStringLiteral("0,50"));
}

// Every amount the window shows stands whole inside its value cell (frame at x 420, right edge 484),
// smaller where it must be; an amount whose results would not fit even so is refused, leaving the
// earlier results. "pasted" puts the text in through the clipboard, as the 30 digits came.
void CalcWindowTest::resultsFitTheirCells_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QStringList>("shown"); // Label1..Label4; empty: refused
    QTest::newRow("four digits at the window's size")
        << "1234,25" << false << QStringList{"1234,25", "172,80", "37,03", "1024,42"};
    // Worked through the top rate: ( 1234567,89-2000 ) x 35% +280 is 431678,76 and 3% are
    // 37037,04, which leaves 765852,09.
    QTest::newRow("seven digits") << "1234567,89" << false
                                  << QStringList{"1234567,89", "431678,76", "37037,04", "765852,09"};
    // The widest amount accepted here, 123456789,00 with twelve characters. The next row has one
    // digit more and is refused.
    QTest::newRow("nine digits, pasted") << "123456789" << true
                                         << QStringList{"123456789,00", "43209456,15", "3703703,67", "76543629,18"};
    QTest::newRow("ten digits, refused") << "1234567890" << false << QStringList();
    QTest::newRow("sixteen digits, refused") << "1000000000000000" << false << QStringList();
    QTest::newRow("thirty digits, pasted, refused") << QString(30, u'9') << true << QStringList();
}

void CalcWindowTest::resultsFitTheirCells() {
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QStringList, shown);
    // Taken before anything is typed, so for the refused rows it holds the zeros of the new
    // window.
    const QStringList before = resultTexts();
    auto *edit = find<MoneyEdit>("AdvMoneyEdit1");
    if (pasted) {
        // This replaces what the clipboard held, as the test goes through the real paste key.
        QGuiApplication::clipboard()->setText(typed);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // The pasted text stands as it came, without decimals; it is brought into its two-decimal
        // form later.
        QCOMPARE(edit->text(), typed);
    } else {
        typeSalary(typed);
    }
    ModalWatch watch;
    pressCalculate();
    if (shown.isEmpty()) {
        QCOMPARE(watch.seen, QStringList({ResultTooWide}));
        QVERIFY(!calcState().CalcDone);
        QCOMPARE(resultTexts(), before);
        // The checks below concern fitted amounts, and a refused row has none to measure.
        return;
    }
    QVERIFY(watch.seen.isEmpty());
    QVERIFY(calcState().CalcDone);
    QCOMPARE(resultTexts().mid(0, 4), shown);
    for (const char *name : {"Label1", "Label2", "Label3", "Label4"}) {
        auto *label = find<QLabel>(name);
        // With the right edge fixed at 484 and the frame at 420, a label can be at most 63 pixels
        // wide. It has to start right of the frame, not on it.
        QVERIFY2(label->x() > 420 && label->geometry().right() + 1 == 484, name);
        // Measures the text in the label's present font. The place alone would not show that a
        // long amount is cut off inside its label.
        QVERIFY2(QFontMetricsF(label->font()).horizontalAdvance(label->text()) <= label->width(), name);
        QVERIFY(label->font().pixelSize() >= ResultLabel::FloorPixels);
        QVERIFY(label->font().pixelSize() <= 11);
        // Only as small as it must be: a pixel larger would not fit.
        if (label->font().pixelSize() < 11) {
            // The text is measured again one pixel larger and must then be too wide. Without this
            // a window that shrank every amount to the floor size would pass.
            QFont larger = label->font();
            larger.setPixelSize(larger.pixelSize() + 1);
            QVERIFY2(QFontMetricsF(larger).horizontalAdvance(label->text()) > label->width(), name);
        }
    }
    // A screen reader hears the row's caption with the amount.
    QCOMPARE(find<QLabel>("Label1")->accessibleName(), QStringLiteral("Hesablanmış əmək haqqı: ") + shown[0]);
    QCOMPARE(find<QLabel>("Label4")->accessibleName(), QStringLiteral("Nağd ödəniləcək əmək haqqı: ") + shown[3]);
}

// In the lowest band the minimum wage is deducted along with the articles, 180-75-55-20, so the
// formula is at its longest here and has four terms.
void CalcWindowTest::explanationBreaksAndWraps() {
    selectPrivileged({"AdvOfficeCheckBox4", "AdvOfficeCheckBox5"});
    typeSalary(QStringLiteral("180"));
    pressCalculate();
    auto *label = find<ExplanationLabel>("Label9");
    QVERIFY(label->explanation().contains(u'\r'));
    // Shown with a line break where the explanation has its carriage return; the size stays fixed.
    QCOMPARE(label->text().split(u'\n').size(), 2);
    QCOMPARE(label->text().section(u'\n', 1), QStringLiteral("( 180-75-55-20 ) x 14%"));
    QVERIFY(label->wordWrap());
    // The sentence before the break is wider than the label's 405 pixels, so it needs the word
    // wrap checked above.
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text().section(u'\n', 0, 0)) > 405);
    QCOMPARE(label->size(), QSize(405, 48));
    // A text taller than the label keeps the label's size: the rest is cut off.
    label->setExplanation(label->explanation().repeated(4));
    QVERIFY(label->heightForWidth(405) > 48);
    QCOMPARE(label->size(), QSize(405, 48));
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
}

void CalcWindowTest::stateOutlivesWindow() {
    selectPrivileged({"AdvOfficeCheckBox2", "AdvOfficeCheckBox5"});
    typeSalary(QStringLiteral("2420"));
    pressCalculate();
    // The printout reads the state and not the window, so the state must be complete once the
    // window is gone.
    window.reset();
    QVERIFY(calcState().CalcDone);
    QCOMPARE(calcState().PrivilegeArticles, QStringLiteral("102.2 -ci maddə\r102.5 -ci maddə"));

    // The next window starts from the creation state and leaves the calculator state alone.
    window = std::make_unique<TFOpen_calc>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(find<QRadioButton>("AdvOfficeRadioButton2")->isChecked());
    QCOMPARE(resultTexts(), QStringList({"0,00", "0,00", "0,00", "0,00", "", ""}));
    // Neither building nor showing the second window may clear what the first one calculated, even
    // though its own labels show zeros.
    QVERIFY(calcState().CalcDone);
}

// The printer picture is pressed by a click, or from the keyboard once Tab has reached it.
void CalcWindowTest::printerRefusedOpensNothing_data() {
    QTest::addColumn<int>("key"); // 0: a click
    QTest::newRow("click") << 0;
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

// The salary is still 0,00, so the calculation made before printing is refused. The message must
// come once, and no further modal window after it.
void CalcWindowTest::printerRefusedOpensNothing() {
    QFETCH(int, key);
    auto *printer = find<EventLabel>("Image101");
    ModalWatch watch;
    if (key == 0) {
        QTest::mouseClick(printer, Qt::LeftButton);
    } else {
        // Space and Enter go to the control with the focus, so the picture has to accept it; the
        // check separates a picture that takes no focus from one that ignores the key.
        printer->setFocus(Qt::TabFocusReason);
        QVERIFY(printer->hasFocus());
        QTest::keyClick(printer, Qt::Key(key));
    }
    // The press is taken (its message came), and a printout it opened, even from the event loop, would
    // have come by the time the loop passed a marker.
    QTRY_COMPARE(watch.seen, QStringList({NoGross}));
    QVERIFY(PassEventLoop());
    QCOMPARE(watch.seen, QStringList({NoGross}));
    QVERIFY(!calcState().CalcDone);
}

void CalcWindowTest::printerCalculatesFirst() {
    typeSalary(QStringLiteral("150"));
    pressCalculate();
    // A changed salary is calculated again before anything is printed.
    typeSalary(QStringLiteral("200"));
    ModalWatch watch;
    find<EventLabel>("Image101")->setFocus();
    QTest::mouseClick(find<EventLabel>("Image101"), Qt::LeftButton);
    // Only this refusal is ruled out. The printout itself may bring other messages, which are not
    // the concern here.
    QVERIFY(!watch.seen.contains(NoGross));
    // The amounts of 200, not the 10,50 and 135,00 of the earlier 150: the press on the picture
    // calculated anew, although a finished calculation was there.
    QCOMPARE(resultTexts().mid(0, 4), QStringList({"200,00", "17,50", "6,00", "176,50"}));
    QVERIFY(calcState().CalcDone);
}

// An error inside a handler stays in the window: the general error report shows it, and the window goes
// on. Here the message box of a refusal fails; without the window's guard the error would leave the
// slot for Qt.
void CalcWindowTest::failingHandlerIsReported_data() {
    QTest::addColumn<bool>("programError"); // KarvenikError, or any other exception
    QTest::addColumn<QString>("reported");
    // The program's own error is reported in its own words, while any other exception has its text
    // put behind a general opening, as in the next row.
    QTest::newRow("the program's own error") << true << "Pəncərə açıla bilmədi";
    QTest::newRow("any other error") << false << "Əməliyyat dayandı: disk";
}

// The salary is 0,00, so the press leads to a refusal and calls the message handler, which throws
// in the middle of the window's own handler. The error must come out once through the error
// report, and CalcDone must stay unset.
void CalcWindowTest::failingHandlerIsReported() {
    QFETCH(bool, programError);
    QFETCH(QString, reported);
    DialogsScope keep;
    Dialogs::current().message = [programError](QWidget *, const QString &) {
        if (programError) {
            throw KarvenikError(QStringLiteral("Pəncərə açıla bilmədi"));
        }
        throw std::runtime_error("disk");
    };
    QStringList errors;
    Dialogs::current().error = [&errors](QWidget *, const QString &text) { errors << text; };
    pressCalculate();
    QCOMPARE(errors, QStringList{reported});
    QVERIFY(!calcState().CalcDone);
    // The window goes on: the next calculation works.
    typeSalary(QStringLiteral("150"));
    // The throwing message handler is still in place, so this calculation has to succeed without
    // any message to reach its results.
    QTest::keyClick(find<MoneyEdit>("AdvMoneyEdit1"), Qt::Key_Return);
    QCOMPARE(resultTexts().mid(0, 4), QStringList({"150,00", "10,50", "4,50", "135,00"}));
}

// The class with Q_OBJECT is declared in a source file, so its moc output is included after it, at
// the end; without that include the class's meta-object would be missing at link time.
QTEST_MAIN(CalcWindowTest)
#include "tst_calcwindow.moc"
