// What a user can put into the calculator's salary box beyond ordinary typing: pasted text of every
// sort, the largest amounts the box takes, negative zero. The window either refuses the input and
// keeps the box as it was, or calculates with exactly what the box shows, or refuses an amount whose
// results would not fit their cells; it never shows "inf", "nan", an exponent or a signed zero.
#include "calc/MoneyEdit.h"
#include "calc/POpen_calc.h"
#include "calc/core/CalcState.h"
#include "tests/common/ModalWatcher.h"
#include "tests/common/RequireControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString NoGross = u"Əmək haqqı məbləğini daxil edin"_s;
const QString TooWide = u"Məbləğ çox böyükdür: nəticə cavab xanasına sığmır. Daha kiçik məbləğ daxil edin."_s;

// Closes the message boxes the calculation shows and keeps their texts.
class MessageWatch : public ModalWatcher {
public:
    MessageWatch() : ModalWatcher({QStringLiteral("TFOpen_calc")}) {}
};

QString digits(const char *lead, int zeros) {
    return QString::fromLatin1(lead) + QString(zeros, u'0');
}

} // namespace

class CalcInputsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void salaryBox_data();
    void salaryBox();
    void resultsRoundingToZeroHaveNoSign();

private:
    template <typename T> T *find(const char *name) { return RequireControl<T>(window.get(), name); }
    std::unique_ptr<TFOpen_calc> window;
};

void CalcInputsTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::Azerbaijani, QLocale::Azerbaijan));
}

void CalcInputsTest::init() {
    calcState() = CalcState{};
    window = std::make_unique<TFOpen_calc>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
}

void CalcInputsTest::cleanup() {
    window.reset();
}

void CalcInputsTest::salaryBox_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("typed"); // typed key by key, else pasted over the whole box
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("gross"); // Label1 after "HESABLA", or the refusal's message
    QTest::newRow("pasted with a line break, as from a spreadsheet")
        << u"1500\n"_s << false << u"1500"_s << u"1500,00"_s;
    QTest::newRow("pasted Arabic-Indic digits") << u"\u0661\u0665\u0660\u0660"_s << false << u"0,00"_s << NoGross;
    QTest::newRow("pasted full-width digits") << u"\uFF11\uFF15\uFF10\uFF10"_s << false << u"0,00"_s << NoGross;
    QTest::newRow("pasted with a no-break space in the thousands")
        << u"1\u00A0500,00"_s << false << u"0,00"_s << NoGross;
    QTest::newRow("pasted 400 digits") << QString(400, u'9') << false << u"0,00"_s << NoGross;
    QTest::newRow("pasted nine digits, shown smaller")
        << digits("1", 8) << false << digits("1", 8) << digits("1", 8) + u",00"_s;
    QTest::newRow("pasted 30 digits, as many as the box takes: too wide to show")
        << digits("1", 29) << false << digits("1", 29) << TooWide;
    QTest::newRow("pasted 31 digits") << digits("1", 30) << false << u"0,00"_s << NoGross;
    QTest::newRow("pasted the largest double") << digits("17976931348623157", 292) << false << u"0,00"_s << NoGross;
    QTest::newRow("typed 40 nines: the digits past 30 are refused")
        << QString(40, u'9') << true << QString(30, u'9') << TooWide;
    QTest::newRow("typed 30 nines and decimals")
        << QString(30, u'9') + u",999"_s << true << QString(30, u'9') + u",999"_s << TooWide;
    QTest::newRow("pasted negative zero") << u"-0"_s << false << u"0,00"_s << NoGross;
    QTest::newRow("pasted negative zero with a minus sign") << u"\u22120"_s << false << u"0,00"_s << NoGross;
    QTest::newRow("pasted zero with decimals") << u"0,00"_s << false << u"0,00"_s << NoGross;
    QTest::newRow("pasted a thousandth") << u"0,001"_s << false << u"0,001"_s << NoGross;
}

void CalcInputsTest::salaryBox() {
    QFETCH(QString, input);
    QFETCH(bool, typed);
    QFETCH(QString, box);
    QFETCH(QString, gross);
    auto *edit = find<MoneyEdit>("AdvMoneyEdit1");
    edit->setFocus();
    edit->selectAll();
    if (typed) {
        QTest::keyClicks(edit, input);
    } else {
        QApplication::clipboard()->setText(input);
        edit->paste();
    }
    QCOMPARE(edit->text(), box);

    MessageWatch messages;
    QTest::mouseClick(find<QPushButton>("AdvSmoothButton1"), Qt::LeftButton);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    if (gross == NoGross || gross == TooWide) {
        QCOMPARE(messages.seen, QStringList{gross});
        QVERIFY(!calcState().CalcDone);
        return;
    }
    QCOMPARE(messages.seen, QStringList());
    QCOMPARE(find<QLabel>("Label1")->text(), gross);
    for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label9", "Label10"}) {
        const QString text = find<QLabel>(name)->text();
        for (const QString &bad : {u"inf"_s, u"nan"_s, u"e+"_s, u"-0,00"_s}) {
            QVERIFY2(!text.contains(bad, Qt::CaseInsensitive), qPrintable(name + u": "_s + text.left(80)));
        }
    }
}

// A privilege larger than the salary makes the tax negative before it is replaced by zero: the
// window shows "0,00", never "-0,00".
void CalcInputsTest::resultsRoundingToZeroHaveNoSign() {
    QTest::mouseClick(find<QRadioButton>("AdvOfficeRadioButton1"), Qt::LeftButton);
    QTest::mouseClick(find<QCheckBox>("AdvOfficeCheckBox2"), Qt::LeftButton);
    auto *edit = find<MoneyEdit>("AdvMoneyEdit1");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, u"1"_s);
    MessageWatch messages;
    QTest::mouseClick(find<QPushButton>("AdvSmoothButton1"), Qt::LeftButton);
    QCOMPARE(messages.seen, QStringList());
    QCOMPARE(find<QLabel>("Label2")->text(), u"0,00"_s);
    QCOMPARE(find<QLabel>("Label4")->text(), u"0,97"_s);
}

QTEST_MAIN(CalcInputsTest)
#include "tst_calcinputs.moc"
