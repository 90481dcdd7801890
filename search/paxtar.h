#pragma once

#include "search/core/SearchTypes.h"
#include "shell/KarvenikWindow.h"

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class SmoothButton;
class QRadioButton;
class QTableView;
class ResultsGrid;

/// Tfaxtar: the search window. The phrase, titles or texts, the sections, the search button, and the
/// results list over the program's one search dataset; a hit opens in the document viewer. The search
/// runs beside the window, which keeps taking input: the list fills when it ends, and Esc (or Ctrl+W)
/// stops it rather than close the window.
class Tfaxtar : public KarvenikWindow {
    Q_OBJECT
public:
    explicit Tfaxtar(QWidget *parent = nullptr);
    ~Tfaxtar() override;

    void AdvSmoothButton1Click();
    void DBText1Click(int row);
    /// Enter opens the current hit; returns whether the key was taken.
    bool DBCtrlGrid1KeyDown(QKeyEvent *event);

protected:
    void closeByKey() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void OpenCurrentHit();
    /// The end of the search this window started: the list and the messages, as a search in the click
    /// itself would have left them.
    void searchEnded(const SearchOutcome<int> &rows);

    bool m_searching = false;

    QGroupBox *GroupBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    SmoothButton *AdvSmoothButton1 = nullptr;
    ResultsGrid *DBCtrlGrid1 = nullptr;
    QTableView *DBGrid1 = nullptr;
};
