#pragma once

#include <QDialog>

class PageFinder;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// The viewer's find dialog: a phrase, next and previous, match case, and "N / M" for the current
/// match among all. It stays above the viewer without blocking it; closing it takes the marks off.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    FindDialog(PageFinder *finder, QWidget *viewer);

    /// Shows the dialog with the phrase selected, the finder's phrase taken over when it has one, at
    /// the bottom right of the viewer.
    void present();

    /// Room between the box and the edges of the viewer's page.
    static constexpr int Margin = 24;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    void search();
    void placeOverViewer();
    void showResult(int current, int total);
    Qt::CaseSensitivity sensitivity() const;

    PageFinder *m_finder;
    QLineEdit *m_phrase = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_previous = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_close = nullptr;
};
