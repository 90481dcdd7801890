// The calculator's money edit as a user types and pastes into it: digits and one separator only, both
// "," and "." taken as the separator, two decimals once the box is left, an empty box reading 0.
#include "calc/MoneyEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

// Qt Test calls the private slots itself: initTestCase once, then init and cleanup around every
// row of every test. A slot ending in _data fills the table for the slot of the same name, which
// runs once per row and reads the columns with QFETCH, so column names and types must match in
// both. Each row gets a new window and box, and no row depends on what an earlier one typed.
class MoneyEditTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void typing_data();
    void typing();
    void paste_data();
    void paste();
    void leavingShowsTwoDecimals_data();
    void leavingShowsTwoDecimals();
    void parse_data();
    void parse();
    void largeAmountInFull();
    void keyDownComesBeforeTheBox();
    void clickIntoZeroSelectsIt_data();
    void clickIntoZeroSelectsIt();
    void normaliseWritesWhatIsRead_data();
    void normaliseWritesWhatIsRead();

private:
    // Owns the window and, as its children, the widgets below. Those raw pointers are valid only
    // between init and cleanup and must not be deleted separately.
    std::unique_ptr<QWidget> window;
    MoneyEdit *edit = nullptr;
    // A second widget to take the focus, since leaving the money edit needs somewhere to go.
    QLineEdit *other = nullptr;
};

// The expected texts use a comma as the decimal separator, which this locale supplies. Setting it
// here keeps the results independent of the machine's own locale.
void MoneyEditTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::Azerbaijani, QLocale::Azerbaijan));
}

// Key clicks and focus checks need a window that is shown and active, so the focus is set after
// that. The final clear lets each test type into an empty box, whatever text the box starts with.
void MoneyEditTest::init() {
    window = std::make_unique<QWidget>();
    edit = new MoneyEdit(QStringLiteral("AdvMoneyEdit1"), window.get());
    edit->setGeometry(10, 10, 135, 21);
    other = new QLineEdit(window.get());
    other->setGeometry(10, 40, 135, 21);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    edit->setFocus();
    edit->clear();
}

void MoneyEditTest::cleanup() {
    window.reset();
}

void MoneyEditTest::typing_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");
    QTest::newRow("digits") << "1500"
                            << "1500" << 1500.0;
    QTest::newRow("comma") << "1234,25"
                           << "1234,25" << 1234.25;
    QTest::newRow("point becomes the separator") << "1234.25"
                                                 << "1234,25" << 1234.25;
    QTest::newRow("second separator refused") << "12,3.4"
                                              << "12,34" << 12.34;
    QTest::newRow("letters refused") << "a1b2c"
                                     << "12" << 12.0;
    QTest::newRow("minus refused") << "-75"
                                   << "75" << 75.0;
    // Only the letter is dropped and the digits around it stay, so 1e15 typed key by key ends as
    // 115. Pasting the same text is refused as a whole.
    QTest::newRow("exponent refused") << "1e15"
                                      << "115" << 115.0;
    QTest::newRow("leading separator") << ".5"
                                       << ",5" << 0.5;
    QTest::newRow("separator only reads 0") << ","
                                            << "," << 0.0;
    QTest::newRow("nothing reads 0") << ""
                                     << "" << 0.0;
}

void MoneyEditTest::typing() {
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(double, value);
    QTest::keyClicks(edit, keys);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(edit->value(), value);
}

void MoneyEditTest::paste_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("shown");
    QTest::newRow("amount") << "1234,56"
                            << "1234,56";
    QTest::newRow("amount with a point") << "1234.56"
                                         << "1234,56";
    QTest::newRow("surrounding blanks dropped") << " 250 "
                                                << "250";
    QTest::newRow("word refused") << "salam"
                                  << "7";
    QTest::newRow("number with text refused") << "12 AZN"
                                              << "7";
    QTest::newRow("two separators refused") << "1,234.56"
                                            << "7";
    QTest::newRow("exponent refused") << "1e15"
                                      << "7";
    QTest::newRow("negative refused") << "-12"
                                      << "7";
}

// The 7 is typed and selected first, so the outcome shows in the text: an accepted paste replaces
// it, a refused one leaves it standing.
void MoneyEditTest::paste() {
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    QTest::keyClicks(edit, QStringLiteral("7"));
    edit->selectAll();
    QApplication::clipboard()->setText(clipboard);
    edit->paste();
    QCOMPARE(edit->text(), shown);
}

void MoneyEditTest::leavingShowsTwoDecimals_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << "1500"
                           << "1500,00";
    QTest::newRow("tenths") << "1500.5"
                            << "1500,50";
    // The double nearest to 2.675 lies slightly below it, so rounding the exact binary value would
    // give 2,67. The box must round the decimal amount as the user typed it.
    QTest::newRow("more decimals are rounded") << "2,675"
                                               << "2,68";
    QTest::newRow("empty") << ""
                           << "0,00";
}

void MoneyEditTest::leavingShowsTwoDecimals() {
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QTest::keyClicks(edit, keys);
    other->setFocus();
    // Waits for the focus change to arrive, because the text is compared only once the box has
    // been left.
    QTRY_VERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), shown);
}

void MoneyEditTest::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");
    QTest::newRow("comma") << "75,00" << true << 75.0;
    QTest::newRow("point") << "75.5" << true << 75.5;
    QTest::newRow("trailing separator") << "75," << true << 75.0;
    // Empty text counts as the number 0, while text that can't be read gives an empty optional.
    // Callers can so tell a zero from a mistake.
    QTest::newRow("empty") << "" << true << 0.0;
    QTest::newRow("word") << "yox" << false << 0.0;
    QTest::newRow("two separators") << "1,2,3" << false << 0.0;
}

void MoneyEditTest::parse() {
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(double, value);
    const std::optional<double> parsed = MoneyEdit::ParseAmount(text);
    QCOMPARE(parsed.has_value(), number);
    if (number) {
        QCOMPARE(*parsed, value);
    }
}

// 1e15 must be written with all its sixteen digits, without an exponent or group separators.
void MoneyEditTest::largeAmountInFull() {
    edit->setValue(1e15);
    QCOMPARE(edit->text(), QStringLiteral("1000000000000000,00"));
    QTest::keyClicks(edit, QStringLiteral("1000000000000000"));
    QCOMPARE(edit->value(), 1e15);
}

// The slot records the box's text together with the key's. On pressing 3 it sees "12|3", which
// shows that keyDown is emitted before the box takes the key in. Return is reported as well and
// leaves the text at 123, without adding decimals.
void MoneyEditTest::keyDownComesBeforeTheBox() {
    QTest::keyClicks(edit, QStringLiteral("12"));
    QStringList seen;
    connect(edit, &MoneyEdit::keyDown, this, [&](QKeyEvent *event) { seen << edit->text() + u'|' + event->text(); });
    QTest::keyClick(edit, Qt::Key_3);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0], QStringLiteral("12|3"));
    QCOMPARE(edit->text(), QStringLiteral("123"));
}

void MoneyEditTest::clickIntoZeroSelectsIt_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("focused"); // the box has the focus before the click
    QTest::addColumn<int>("x");        // where the click lands, from the box's left edge; -1 its right end
    QTest::addColumn<bool>("selects");
    // The cases: a click at the left gave "10000,00", one at the right end "0,001000".
    QTest::newRow("0,00, clicked at its left") << "0,00" << false << 4 << true;
    QTest::newRow("0,00, clicked at its right end") << "0,00" << false << -1 << true;
    QTest::newRow("0,00, clicked while it has the focus") << "0,00" << true << 4 << true;
    QTest::newRow("a zero being typed, clicked") << "0," << true << -1 << true;
    // A box holding an amount keeps the cursor where the click put it.
    QTest::newRow("an amount") << "25,00" << false << -1 << false;
    QTest::newRow("a small amount") << "0,01" << false << 4 << false;
}

// The text is set before the focus moves. Rows that start unfocused therefore use texts already in
// two-decimal form, which leaving the box doesn't change; "0," has to keep the focus to stay as it
// is.
void MoneyEditTest::clickIntoZeroSelectsIt() {
    QFETCH(QString, start);
    QFETCH(bool, focused);
    QFETCH(int, x);
    QFETCH(bool, selects);
    edit->setText(start);
    if (focused) {
        edit->setFocus();
    } else {
        other->setFocus();
    }
    // An x of -1 becomes width minus 2, so 133 in a box 135 wide, just inside the right edge and
    // past the end of the text.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(x < 0 ? edit->width() - 2 : x, edit->height() / 2));
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->selectedText(), selects ? edit->text() : QString());
    QTest::keyClicks(edit, QStringLiteral("1000"));
    if (selects) {
        QCOMPARE(edit->text(), QStringLiteral("1000"));
    } else {
        // Only the length is checked, as the cursor's place depends on the font: "25,00" has 5
        // characters and must have 9 after four more digits, so nothing was replaced.
        QCOMPARE(edit->text().size(), start.size() + 4);
    }
}

void MoneyEditTest::normaliseWritesWhatIsRead_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");
    QTest::newRow("a tenth of a cent down") << "200,004"
                                            << "200,00" << 200.0;
    // As a double, 0.995 is slightly less than its decimal form, yet it must round up to 1,00 and
    // carry into the whole part.
    QTest::newRow("half a cent up") << "0,995"
                                    << "1,00" << 1.0;
    QTest::newRow("whole") << "1000"
                           << "1000,00" << 1000.0;
    QTest::newRow("empty") << ""
                           << "0,00" << 0.0;
}

// The returned number, the text and a later value() must agree after rounding: for 200,004 all
// three give 200, not 200.004. The focus stays in the box, so normalise works without the user
// leaving it.
void MoneyEditTest::normaliseWritesWhatIsRead() {
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(double, value);
    QTest::keyClicks(edit, keys);
    QCOMPARE(edit->normalise(), value);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(edit->value(), value);
    QVERIFY(edit->hasFocus());
}

// Supplies main with a QApplication, which the widgets and the clipboard need. The moc output is
// included after it because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(MoneyEditTest)
#include "tst_moneyedit.moc"
