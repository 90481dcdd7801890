#pragma once

#include "shell/core/WheelSteps.h"

#include <QFrame>
#include <array>

class EventLabel;
class QScrollBar;
class SearchDataset;

/// The results list of the search window: a column of equal 55-pixel panels, one per row of the
/// dataset, each showing the row's header1 in its DBText1 (and, for text searches, a snippet of the
/// text under it), the current row's panel coloured, a scroll bar at the right. Like a data-aware
/// control grid it paints the dataset's rows and moves the dataset's current row. The current row
/// stays on the screen: scrolling by the wheel or the scroll bar takes it along, so Enter opens only a
/// row the user sees. The list is one Tab stop; the arrows, Home, End and the page keys move the current
/// row, which the focus ring marks. For a screen reader it is a list of every row of the result
/// (AccessibleResultsList), painted or not.
class ResultsGrid : public QFrame {
    Q_OBJECT
public:
    static constexpr int VisiblePanels = 12;
    static constexpr int PanelWidth = 1001;
    static constexpr int PanelHeight = 55;

    ResultsGrid(SearchDataset *dataset, QWidget *parent);

    /// The first row shown.
    int topRow() const { return m_top; }
    /// Where the panel that shows `row` lies in the list, or a null rect when the row is not on screen.
    QRect rowRect(int row) const;
    /// Opens `row` as a click on its title does: it becomes current, then titleClicked.
    void openRow(int row);

    SearchDataset *dataset() const { return m_dataset; }
    /// Counts the results the list has shown: a screen reader's rows of an earlier one are stale.
    quint64 resultGeneration() const { return m_generation; }

Q_SIGNALS:
    /// The title text of a row was clicked; the row is current by then.
    void titleClicked(int row);
    /// A key reached the list; set `handled` to keep the list from acting on it.
    void keyDown(QKeyEvent *event, bool &handled);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct Panel {
        EventLabel *frame;
        EventLabel *title;
        EventLabel *snippet;
    };

    void refresh();
    void scrollTo(int top);
    void makeCurrentVisible();
    void keepCurrentOnScreen();
    void panelClicked(int panel, bool onTitle);

    SearchDataset *m_dataset;
    QScrollBar *m_scrollBar;
    std::array<Panel, VisiblePanels> m_panels{};
    int m_top = 0;
    quint64 m_generation = 0;
    WheelSteps m_wheel;
};
