#include "calc/POpen_calc.h"

#include "calc/Announcement.h"
#include "calc/CalcLabels.h"
#include "calc/CalcWindowPlaces.h"
#include "calc/MoneyEdit.h"
#include "calc/ResultLabel.h"
#include "calc/core/CalcFormTexts.h"
#include "calc/core/CalcState.h"
#include "calc/core/payroll.h"
#include "calc/printout/CalcPrintout.h"
#include "calc/printout/HandlerGuard.h"
#include "shell/ActionLabel.h"
#include "shell/DesignLook.h"
#include "shell/DesignPicture.h"
#include "shell/Dialogs.h"
#include "shell/FocusGroup.h"
#include "shell/SmoothButton.h"

#include <QCheckBox>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace {

// An unticked caption takes the button face colour, so it is set apart from a ticked one by colour
// alone.
const QColor CaptionUnticked = Colours::ButtonFace;
const QColor CaptionTicked = DesignColour(65280); // lime, RGB #00FF00

// The privilege articles' controls, top to bottom: the box that claims the article and its caption.
struct ArticleControls {
    PrivilegeArticle article;
    const char *box;
    const char *caption;
};
constexpr ArticleControls Articles[] = {
    {PrivilegeArticle::pa102_2, "AdvOfficeCheckBox2", "Label5"},
    {PrivilegeArticle::pa102_3, "AdvOfficeCheckBox3", "Label7"},
    {PrivilegeArticle::pa102_4, "AdvOfficeCheckBox4", "Label6"},
    {PrivilegeArticle::pa102_5, "AdvOfficeCheckBox5", "Label8"},
};

// Refused when an amount is so large that its results would not fit their cells even in small print.
const QString kResultTooWide = QStringLiteral("Məbləğ çox böyükdür: nəticə cavab xanasına sığmır. "
                                              "Daha kiçik məbləğ daxil edin.");

// The hidden value boxes AdvMoneyEdit3..AdvMoneyEdit6: which answer each holds (tax, deduction, net pay,
// gross).
constexpr int ValueAnswers[] = {1, 2, 3, 0};

// Entry 0 goes to Image1, shown in the privileged mode, and entry 1 to Image2, shown in the other.
const char *const Background[] = {":/calc/background_privileged.jpg", ":/calc/background_plain.jpg"};

// The place of a control of the window, from the window's table of places.
QRect placeOf(const QString &name) {
    return CalcPlaceOf(name.toStdString()).place;
}

QLabel *picture(const QString &name, const char *file, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(placeOf(name));
    label->setPixmap(DesignPicture(QLatin1String(file)));
    return label;
}

QRadioButton *modeButton(const QString &name, const QString &caption, QWidget *parent) {
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(placeOf(name));
    button->setFont(Fonts::design(Fonts::Arial, 17, true));
    // White caption; the indicator keeps its dark dot.
    QPalette palette = button->palette();
    palette.setColor(QPalette::WindowText, Colours::White);
    button->setPalette(palette);
    return button;
}

QCheckBox *officeBox(const QString &name, QWidget *parent) {
    auto *box = new QCheckBox(parent);
    box->setObjectName(name);
    box->setGeometry(placeOf(name));
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

} // namespace

TFOpen_calc::TFOpen_calc(QWidget *parent)
    : KarvenikWindow(QStringLiteral("TFOpen_calc"), QStringLiteral(" Əmək haqqı kalkulyatoru"), CalcClientSize,
                     parent) {
    setWindowIcon(QIcon(QStringLiteral(":/calc/calc_icon.png")));

    // Image2 lies above Image1; every control lies above both.
    Image1 = picture(QStringLiteral("Image1"), Background[0], this);
    Image2 = picture(QStringLiteral("Image2"), Background[1], this);

    AdvOfficeRadioButton2 = modeButton(QStringLiteral("AdvOfficeRadioButton2"), QStringLiteral("GÜZƏŞTSİZ"), this);
    AdvOfficeRadioButton1 = modeButton(QStringLiteral("AdvOfficeRadioButton1"), QStringLiteral("GÜZƏŞTLİ"), this);
    AdvOfficeRadioButton1->setCursor(Qt::PointingHandCursor);

    Label11 = new QLabel(QStringLiteral("Əmək haqqını daxil edin"), this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setFont(Fonts::design(Fonts::Tahoma, 13));
    SetTextColour(Label11, QColor(128, 64, 64));
    Label11->move(placeOf(Label11->objectName()).topLeft());
    Label11->adjustSize();

    AdvMoneyEdit1 = new MoneyEdit(QStringLiteral("AdvMoneyEdit1"), this);
    AdvMoneyEdit1->setGeometry(placeOf(AdvMoneyEdit1->objectName()));
    AdvMoneyEdit1->setAccessibleName(QStringLiteral("Əmək haqqı"));
    Label11->setBuddy(AdvMoneyEdit1);

    // Enter in the salary box calculates through its own handler; the button never takes it too.
    AdvSmoothButton1 =
        new SmoothButton(QStringLiteral("AdvSmoothButton1"), QStringLiteral("HESABLA"), QColor(0, 128, 255), this);
    AdvSmoothButton1->setGeometry(placeOf(AdvSmoothButton1->objectName()));

    AdvMoneyEdit2 = new MoneyEdit(QStringLiteral("AdvMoneyEdit2"), this);
    AdvMoneyEdit2->setGeometry(placeOf(AdvMoneyEdit2->objectName()));
    AdvMoneyEdit2->setValue(PayrollRules::DefaultMinimumWage);
    AdvMoneyEdit2->setEnabled(false);
    AdvMoneyEdit2->setAccessibleName(QStringLiteral("Minimum əmək haqqı"));
    AdvOfficeCheckBox1 = officeBox(QStringLiteral("AdvOfficeCheckBox1"), this);
    AdvOfficeCheckBox1->setAccessibleName(QStringLiteral("Minimum əmək haqqını dəyişmək"));

    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("Label%1").arg(i + 1);
        m_results[size_t(i)] = new ResultLabel(name, CalcFormTexts::answerCaptions()[i], placeOf(name), this);
    }
    Label9 = new ExplanationLabel(QStringLiteral("Label9"), CalcFormTexts::explanationCaptions()[0],
                                  placeOf(QStringLiteral("Label9")), this);
    Label10 = new ExplanationLabel(QStringLiteral("Label10"), CalcFormTexts::explanationCaptions()[1],
                                   placeOf(QStringLiteral("Label10")), this);

    for (size_t i = 0; i < 4; ++i) {
        const ArticleControls &a = Articles[i];
        auto *caption = new QLabel(PrivilegeArticleText(a.article), this);
        caption->setObjectName(QLatin1String(a.caption));
        caption->setFont(Fonts::design(Fonts::TimesNewRoman, 13, true));
        caption->move(placeOf(caption->objectName()).topLeft());
        caption->adjustSize();
        m_articleCaptions[i] = caption;
        m_articleBoxes[i] = officeBox(QLatin1String(a.box), this);
        // The box has no caption of its own: it is named by its article's, and tells who is entitled to
        // the article's deduction and how much it is, which the window shows beside it in its picture.
        m_articleBoxes[i]->setAccessibleName(OneLine(caption->text()));
        caption->setBuddy(m_articleBoxes[i]);
        m_articleBoxes[i]->setAccessibleDescription(CalcFormTexts::PrivilegeDescription(int(i)));
    }

    for (int i = 0; i < 4; ++i) {
        m_values[size_t(i)] = new MoneyEdit(QStringLiteral("AdvMoneyEdit%1").arg(i + 3), this);
        m_values[size_t(i)]->setGeometry(placeOf(m_values[size_t(i)]->objectName()));
        m_values[size_t(i)]->hide();
        // Never shown and never reached: a screen reader that lists hidden controls still finds a name.
        m_values[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        m_values[size_t(i)]->setAccessibleName(CalcFormTexts::answerCaptions()[ValueAnswers[i]]);
    }

    // The printer picture is a button: Tab reaches it last, Enter or Space press it.
    Image101 = new ActionLabel(QStringLiteral("Image101"), QAccessible::Button, this);
    Image101->setGeometry(placeOf(Image101->objectName()));
    Image101->setPicture(DesignPicture(QStringLiteral(":/calc/printer.png")), true);
    Image101->setClickable();
    Image101->setAccessibleName(QStringLiteral("Çap forması"));
    Image101->setToolTip(QStringLiteral("Hesablamanın çap forması"));

    m_announcement = new Announcement(QStringLiteral("ResultAnnouncement"), this);
    // The answers and the explanations are what "HESABLA" works out.
    for (ResultText *result :
         std::initializer_list<ResultText *>{m_results[0], m_results[1], m_results[2], m_results[3], Label9, Label10}) {
        result->setController(AdvSmoothButton1);
    }

    // Tab as the window reads, top to bottom and left to right: the minimum wage at the top right, the
    // mode, the salary and "HESABLA", the article boxes, the printer picture at the foot.
    QList<QWidget *> stops{AdvMoneyEdit2,         AdvOfficeCheckBox1, AdvOfficeRadioButton2,
                           AdvOfficeRadioButton1, AdvMoneyEdit1,      AdvSmoothButton1};
    for (QCheckBox *box : m_articleBoxes) {
        stops << box;
    }
    stops << Image101;
    OrderTabStops(stops);

    // Every handler runs guarded: an error in one is reported by the window, never left to Qt.
    connect(AdvOfficeRadioButton1, &QRadioButton::clicked, this,
            Guarded(this, &TFOpen_calc::AdvOfficeRadioButton1Click));
    connect(AdvOfficeRadioButton2, &QRadioButton::clicked, this,
            Guarded(this, &TFOpen_calc::AdvOfficeRadioButton2Click));
    connect(AdvOfficeCheckBox1, &QCheckBox::toggled, this, Guarded(this, &TFOpen_calc::AdvOfficeCheckBox1Click));
    // Captions follow the ticks however a box changes, by a click or by leaving the privileged mode.
    connect(m_articleBoxes[0], &QCheckBox::toggled, this, Guarded(this, &TFOpen_calc::AdvOfficeCheckBox2Click));
    connect(m_articleBoxes[1], &QCheckBox::toggled, this, Guarded(this, &TFOpen_calc::AdvOfficeCheckBox3Click));
    connect(m_articleBoxes[2], &QCheckBox::toggled, this, Guarded(this, &TFOpen_calc::AdvOfficeCheckBox4Click));
    connect(m_articleBoxes[3], &QCheckBox::toggled, this, Guarded(this, &TFOpen_calc::AdvOfficeCheckBox5Click));
    connect(AdvSmoothButton1, &QPushButton::clicked, this, Guarded(this, &TFOpen_calc::AdvSmoothButton1Click));
    connect(AdvMoneyEdit1, &MoneyEdit::keyDown, this, Guarded(this, &TFOpen_calc::AdvMoneyEdit1KeyDown));
    connect(Image101, &EventLabel::clicked, this, Guarded(this, &TFOpen_calc::Image101Click));

    FormCreate();
    // The window opens on the chosen mode, where the calculation begins.
    AdvOfficeRadioButton2->setFocus();
}

void TFOpen_calc::FormCreate() {
    // The window starts in the non-privileged mode, exactly as a click on "GÜZƏŞTSİZ" leaves it.
    AdvOfficeRadioButton2->setChecked(true);
    AdvOfficeRadioButton2Click();
}

// Unlocks the article boxes and leaves their ticks alone. A second click on the already selected
// button thus keeps the ticks but still sets the salary and the results back to zero.
void TFOpen_calc::AdvOfficeRadioButton1Click() {
    Image1->show();
    Image2->hide();
    updateRadioTabStops();
    setArticleBoxes(true, false);
    AdvMoneyEdit1->setValue(0);
    clearResults();
}

void TFOpen_calc::AdvOfficeRadioButton2Click() {
    Image1->hide();
    Image2->show();
    updateRadioTabStops();
    setArticleBoxes(false, true);
    // A box that was already unticked sends no toggled signal, so the captions are coloured here
    // for all four. At the start this is what gives them their first colour.
    for (int i = 0; i < 4; ++i) {
        colourArticleCaption(i);
    }
    AdvMoneyEdit1->setValue(0);
    clearResults();
}

void TFOpen_calc::AdvOfficeCheckBox1Click() {
    // Only the lock changes. An amount typed while the box was open stays in it after the tick is
    // removed, and the calculation reads it from the locked box as well.
    AdvMoneyEdit2->setEnabled(AdvOfficeCheckBox1->isChecked());
}

void TFOpen_calc::AdvOfficeCheckBox2Click() {
    colourArticleCaption(0);
}

void TFOpen_calc::AdvOfficeCheckBox3Click() {
    colourArticleCaption(1);
}

void TFOpen_calc::AdvOfficeCheckBox4Click() {
    colourArticleCaption(2);
}

void TFOpen_calc::AdvOfficeCheckBox5Click() {
    colourArticleCaption(3);
}

void TFOpen_calc::AdvMoneyEdit1KeyDown(QKeyEvent *event) {
    // Key_Return is the main Enter key, Key_Enter the one on the numeric keypad.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        AdvSmoothButton1Click();
    }
}

void TFOpen_calc::AdvSmoothButton1Click() {
    calcState().CalcDone = true;
    PayrollInput input;
    // Both amounts as their boxes show them, rounded to cents: Enter, "HESABLA" and the printer
    // picture all calculate with the same numbers, whether or not the box was left before.
    input.MinimumWage = AdvMoneyEdit2->normalise();
    input.Privileged = AdvOfficeRadioButton1->isChecked();
    for (size_t i = 0; i < 4; ++i) {
        input.Privileges.setFlag(Articles[i].article, m_articleBoxes[i]->isChecked());
    }
    input.Gross = AdvMoneyEdit1->normalise();

    const PayrollOutcome outcome = CalculatePayroll(input);
    if (const auto *refusal = std::get_if<PayrollRefusal>(&outcome)) {
        calcState().CalcDone = false;
        ShowPlainMessage(this, RefusalMessage(*refusal));
        return;
    }
    const PayrollResult &r = std::get<PayrollResult>(outcome);
    const QString amounts[] = {FixedAmount(r.Gross), FixedAmount(r.IncomeTax), FixedAmount(r.SocialDeduction),
                               FixedAmount(r.NetPay)};
    for (size_t i = 0; i < 4; ++i) {
        if (!m_results[i]->fits(amounts[i])) {
            calcState().CalcDone = false;
            ShowPlainMessage(this, kResultTooWide);
            return;
        }
    }
    calcState().PrivilegeArticles = r.PrivilegeArticles;

    m_values[0]->setValue(r.IncomeTax);
    m_values[1]->setValue(r.SocialDeduction);
    m_values[3]->setValue(r.Gross);
    m_results[0]->showText(amounts[0]);
    m_results[1]->showText(amounts[1]);
    m_results[2]->showText(amounts[2]);
    m_values[2]->setValue(r.NetPay);
    m_results[3]->showText(amounts[3]);
    Label9->setExplanation(r.TaxExplanation);
    Label10->setExplanation(r.SocialExplanation);
    // The answers appear outside the focus; a screen reader is told them where the user is.
    m_announcement->announce(CalcFormTexts::SpokenAnswers({amounts[0], amounts[1], amounts[2], amounts[3]}));
}

void TFOpen_calc::Image101Click() {
    // Calculating afresh brings the labels into line with the boxes, even if an amount or a tick
    // was changed after the last calculation.
    AdvSmoothButton1Click();
    if (!calcState().CalcDone) {
        return;
    }
    PrintoutValues values;
    values.privileged = !AdvOfficeRadioButton2->isChecked();
    for (size_t i = 0; i < 4; ++i) {
        values.memos[i] = m_results[i]->text();
    }
    // The arrays count from 0: memos[0] to memos[3] hold the amounts, and memos[4] and memos[5]
    // are the printout's memo5 and memo6.
    values.memos[4] = Label9->explanation();
    values.memos[5] = Label10->explanation();
    values.privilegeArticles = calcState().PrivilegeArticles;
    ShowCalculationPrintout(this, values);
}

void TFOpen_calc::colourArticleCaption(int article) {
    const bool ticked = m_articleBoxes[size_t(article)]->isChecked();
    SetTextColour(m_articleCaptions[size_t(article)], ticked ? CaptionTicked : CaptionUnticked);
}

// Unticking sends toggled for each box that was ticked, and so recolours its caption on the way.
void TFOpen_calc::setArticleBoxes(bool enabled, bool untick) {
    for (QCheckBox *box : m_articleBoxes) {
        if (untick) {
            box->setChecked(false);
        }
        box->setEnabled(enabled);
    }
}

void TFOpen_calc::clearResults() {
    for (ResultLabel *label : m_results) {
        // Zero goes through the same formatting as a real result, so it shows as "0,00" where the
        // separator is a comma.
        label->showText(FixedAmount(0));
    }
    Label9->setExplanation(QString());
    Label10->setExplanation(QString());
}

// Of the two mode buttons only the selected one is reached with Tab.
void TFOpen_calc::updateRadioTabStops() {
    for (QRadioButton *button : {AdvOfficeRadioButton1, AdvOfficeRadioButton2}) {
        // StrongFocus accepts both Tab and a click, ClickFocus a click alone. The policy follows
        // the checked state, so this has to run after the mode has changed.
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}
