#pragma once

#include <QFrame>
#include <array>

class EventLabel;
class QScrollBar;
class SearchDataset;

/// The results list of the search window: a column of equal 55-pixel panels, one per row of the
/// dataset, each showing the row's header1 in its DBText1 (and, for text searches, a snippet of the
/// text under it), the current row's panel coloured, a scroll bar at the right. Like a data-aware
/// control grid it paints the dataset's rows and moves the dataset's current row.
class ResultsGrid : public QFrame {
    Q_OBJECT
public:
    static constexpr int VisiblePanels = 12;
    static constexpr int PanelWidth = 1001;
    static constexpr int PanelHeight = 55;

    ResultsGrid(SearchDataset *dataset, QWidget *parent);

    /// The first row shown.
    int topRow() const { return m_top; }
    /// The title text of the panel that shows `row`, or null when the row is not on screen.
    EventLabel *titleOfRow(int row) const;

Q_SIGNALS:
    /// The title text of a row was clicked; the row is current by then.
    void titleClicked(int row);
    /// A key reached the list; set `handled` to keep the list from acting on it.
    void keyDown(QKeyEvent *event, bool &handled);

protected:
    void keyPressEvent(QKeyEvent *event) override;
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
    void panelClicked(int panel, bool onTitle);

    SearchDataset *m_dataset;
    QScrollBar *m_scrollBar;
    std::array<Panel, VisiblePanels> m_panels{};
    int m_top = 0;
};
