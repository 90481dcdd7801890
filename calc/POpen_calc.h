#pragma once

#include "shell/KarvenikWindow.h"

#include <array>

class ActionLabel;
class Announcement;
class ExplanationLabel;
class MoneyEdit;
class QCheckBox;
class QKeyEvent;
class QLabel;
class SmoothButton;
class QRadioButton;
class ResultLabel;

/// TFOpen_calc: the salary calculator window. The user picks the non-privileged or the privileged
/// calculation, ticks the privilege articles, may unlock and change the minimum wage, types the gross
/// salary and calculates; the window shows the four amounts and the two explanations and keeps the
/// calculator state for the printout, which its printer picture starts.
class TFOpen_calc : public KarvenikWindow {
    Q_OBJECT
public:
    explicit TFOpen_calc(QWidget *parent = nullptr);

    /// The calculation of "HESABLA": also run by Enter in the salary box and by the printer picture.
    void AdvSmoothButton1Click();
    /// The printout: calculates as "HESABLA" does, and on success previews the form.
    void Image101Click();

private:
    void FormCreate();
    void AdvOfficeRadioButton1Click();
    void AdvOfficeRadioButton2Click();
    void AdvOfficeCheckBox1Click();
    void AdvOfficeCheckBox2Click();
    void AdvOfficeCheckBox3Click();
    void AdvOfficeCheckBox4Click();
    void AdvOfficeCheckBox5Click();
    void AdvMoneyEdit1KeyDown(QKeyEvent *event);

    void colourArticleCaption(int article);
    void setArticleBoxes(bool enabled, bool untick);
    void clearResults();
    void updateRadioTabStops();

    QLabel *Image1;
    QLabel *Image2;
    QRadioButton *AdvOfficeRadioButton1;
    QRadioButton *AdvOfficeRadioButton2;
    QLabel *Label11;
    MoneyEdit *AdvMoneyEdit1;
    SmoothButton *AdvSmoothButton1;
    MoneyEdit *AdvMoneyEdit2;
    QCheckBox *AdvOfficeCheckBox1;
    std::array<ResultLabel *, 4> m_results{}; // Label1..Label4
    ExplanationLabel *Label9;
    ExplanationLabel *Label10;
    std::array<QLabel *, 4> m_articleCaptions{}; // Label5, Label7, Label6, Label8
    std::array<QCheckBox *, 4> m_articleBoxes{}; // AdvOfficeCheckBox2..5
    std::array<MoneyEdit *, 4> m_values{};       // AdvMoneyEdit3..6
    ActionLabel *Image101;
    Announcement *m_announcement;
};
