/*
 * Shows a window of twelve rows onto the dataset and turns input into moves of its current row.
 * The dataset owns the current row, while the grid owns only the first row shown. Keys and clicks
 * set the current row, and the dataset's signal then brings it into view, repaints and announces
 * it. Scrolling runs the other way: the window moves and repaints first, then the current row is
 * pulled into it. A model reset starts again at the top with a new generation.
 */
#include "search/ResultsGrid.h"

#include "search/AccessibleResultsList.h"
#include "search/core/SearchDataset.h"
#include "shell/DesignLook.h"
#include "shell/EventLabel.h"
#include "shell/FocusRing.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

const QColor kCurrentRow = DesignColour(13813965); // #CDC8D2
const QColor kSnippetText = QColor(0x55, 0x55, 0x66);
const QString kListName = QStringLiteral("Axtarışın nəticələri");

} // namespace

ResultsGrid::ResultsGrid(SearchDataset *dataset, QWidget *parent) : QFrame(parent), m_dataset(dataset) {
    setObjectName(QStringLiteral("DBCtrlGrid1"));
    // The factory has to be in place before Qt first asks for this widget's accessible interface,
    // because Qt keeps the one it gets.
    InstallAccessibleResultsList();
    setAccessibleName(kListName);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    SetBackgroundColour(this, Colours::ButtonFace);

    for (int i = 0; i < VisiblePanels; ++i) {
        Panel &p = m_panels[size_t(i)];
        p.frame = new EventLabel(QStringLiteral("DBCtrlGrid1Panel%1").arg(i + 1), this);
        p.frame->setGeometry(0, i * PanelHeight, PanelWidth, PanelHeight);
        p.frame->setClickable();
        // The text is 90 pixels high, as designed; the 55-pixel panel clips it.
        p.title = new EventLabel(QStringLiteral("DBText1"), p.frame);
        p.title->setGeometry(6, 6, 989, 90);
        p.title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        p.title->setTextFormat(Qt::PlainText);
        p.title->setClickable();
        p.snippet = new EventLabel(QStringLiteral("DBText1Snippet"), p.frame);
        p.snippet->setGeometry(18, 24, 971, 28);
        p.snippet->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        p.snippet->setTextFormat(Qt::PlainText);
        p.snippet->setWordWrap(true);
        p.snippet->setClickable();
        SetTextColour(p.snippet, kSnippetText);
        // The handlers capture the panel's number, not a row, as the row behind a panel changes
        // with scrolling. A click on the bare panel only selects, while one on the title or
        // snippet also opens.
        connect(p.frame, &EventLabel::clicked, this, [this, i] { panelClicked(i, false); });
        connect(p.title, &EventLabel::clicked, this, [this, i] { panelClicked(i, true); });
        connect(p.snippet, &EventLabel::clicked, this, [this, i] { panelClicked(i, true); });
    }
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QStringLiteral("DBCtrlGrid1ScrollBar"));
    m_scrollBar->setGeometry(PanelWidth, 0, 1018 - PanelWidth, VisiblePanels * PanelHeight + 9);
    m_scrollBar->setPageStep(VisiblePanels);
    m_scrollBar->setCursor(Qt::ArrowCursor);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &ResultsGrid::scrollTo);

    // The generation rises with each reset, which makes the row items that screen readers still
    // hold invalid.
    connect(dataset, &QAbstractItemModel::modelReset, this, [this] {
        m_top = 0;
        ++m_generation;
        refresh();
    });
    // The order matters: the window moves first, so that the repaint shows the row and its rect is
    // right when a reader hears of it.
    connect(dataset, &SearchDataset::currentRowChanged, this, [this] {
        makeCurrentVisible();
        refresh();
        AnnounceCurrentRow(this);
    });
    refresh();
}

// Brings the scroll bar, panels and focus ring in line with the dataset and m_top. With 34 rows
// the top can be at most 22; with 5 it is 0 and the last seven panels are hidden.
void ResultsGrid::refresh() {
    const int rows = m_dataset->count();
    const int maxTop = std::max(0, rows - VisiblePanels);
    m_top = std::clamp(m_top, 0, maxTop);
    {
        // Unblocked, these calls would emit valueChanged and so run scrollTo, which calls refresh
        // again and may move the current row.
        const QSignalBlocker block(m_scrollBar);
        m_scrollBar->setRange(0, maxTop);
        m_scrollBar->setValue(m_top);
    }
    for (int i = 0; i < VisiblePanels; ++i) {
        const Panel &p = m_panels[size_t(i)];
        const int row = m_top + i;
        if (row >= rows) {
            p.frame->hide();
            continue;
        }
        const bool current = row == m_dataset->currentRow();
        SetBackgroundColour(p.frame, current ? kCurrentRow : Colours::ButtonFace);
        p.title->setText(m_dataset->header1(row));
        const QString snippet = m_dataset->snippet(row);
        p.snippet->setText(snippet);
        p.snippet->setVisible(!snippet.isEmpty());
        p.frame->show();
    }
    // The ring marks the current row, just inside its panel, so that it covers no neighbour.
    const int ring = FocusRing::look().width();
    const QRect current = rowRect(m_dataset->currentRow());
    // A null rect is passed on unchanged, since shrinking it would give one of negative size.
    FocusRing::setArea(this, current.isNull() ? QRect() : current.adjusted(ring, ring, -ring, -ring));
}

QRect ResultsGrid::rowRect(int row) const {
    // With m_top at 10, row 12 is on panel 2, whose top edge is at 110.
    const int panel = row - m_top;
    if (row < 0 || panel < 0 || panel >= VisiblePanels || row >= m_dataset->count()) {
        return {};
    }
    return m_panels[size_t(panel)].frame->geometry();
}

void ResultsGrid::openRow(int row) {
    if (row < 0 || row >= m_dataset->count()) {
        return;
    }
    // The row is made current before the signal, so that receivers of titleClicked find the
    // dataset already on it.
    m_dataset->setCurrentRow(row);
    Q_EMIT titleClicked(row);
}

// The queued call runs after this event has been dealt with. The focus may have moved on by then,
// which AnnounceCurrentRow checks for itself.
void ResultsGrid::focusInEvent(QFocusEvent *event) {
    QFrame::focusInEvent(event);
    // After Qt has told screen readers of the list itself, the row the keys are on.
    QMetaObject::invokeMethod(
        this, [this] { AnnounceCurrentRow(this); }, Qt::QueuedConnection);
}

void ResultsGrid::scrollTo(int top) {
    m_top = top;
    // The repaint comes first and also moves the scroll bar after a wheel turn. If the current row
    // then has to change, its signal repaints once more.
    refresh();
    keepCurrentOnScreen();
}

void ResultsGrid::keepCurrentOnScreen() {
    // The current row goes along with the panels, to the nearest one still shown.
    const int current = m_dataset->currentRow();
    const int rows = m_dataset->count();
    if (current < 0 || rows == 0) {
        return;
    }
    const int last = std::min(m_top + VisiblePanels, rows) - 1;
    // With m_top at 3 and 34 rows, the window is rows 3 to 14: a current row 0 becomes 3, and 20
    // becomes 14.
    const int target = std::clamp(current, m_top, last);
    if (target != current) {
        m_dataset->setCurrentRow(target);
    }
}

// Moves the window by the least amount that shows the row: from top 0, row 12 gives top 1. It only
// sets m_top, so a refresh must follow.
void ResultsGrid::makeCurrentVisible() {
    const int current = m_dataset->currentRow();
    if (current < 0) {
        return;
    }
    if (current < m_top) {
        m_top = current;
    } else if (current >= m_top + VisiblePanels) {
        m_top = current - VisiblePanels + 1;
    }
}

void ResultsGrid::panelClicked(int panel, bool onTitle) {
    const int row = m_top + panel;
    if (row >= m_dataset->count()) {
        return;
    }
    // The focus is taken before the row changes, because the announcement triggered by the change
    // is skipped while the list lacks it.
    setFocus(Qt::MouseFocusReason);
    m_dataset->setCurrentRow(row);
    if (onTitle) {
        Q_EMIT titleClicked(row);
    }
}

void ResultsGrid::keyPressEvent(QKeyEvent *event) {
    bool handled = false;
    // The answer comes back through the reference, so a receiver must be connected directly, not
    // queued.
    Q_EMIT keyDown(event, handled);
    if (handled) {
        event->accept();
        return;
    }
    const int rows = m_dataset->count();
    const int current = m_dataset->currentRow();
    int target = current;
    switch (event->key()) {
    case Qt::Key_Up:
        target = current - 1;
        break;
    case Qt::Key_Down:
        target = current + 1;
        break;
    case Qt::Key_PageUp:
        target = current - VisiblePanels;
        break;
    case Qt::Key_PageDown:
        target = current + VisiblePanels;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = rows - 1;
        break;
    default:
        QFrame::keyPressEvent(event);
        return;
    }
    // An empty result would give the clamp an upper bound of -1, below its lower one. Otherwise
    // overshooting is harmless: Page Up from row 5 asks for -7 and lands on 0.
    if (rows > 0) {
        m_dataset->setCurrentRow(std::clamp(target, 0, rows - 1));
    }
    event->accept();
}

void ResultsGrid::wheelEvent(QWheelEvent *event) {
    // Fine movement from touch pads adds up to whole steps of three rows.
    const int steps = m_wheel.take(event->angleDelta().y());
    if (steps != 0) {
        // Positive steps go towards the top: one step from row 10 leads to 7. The scroll bar's
        // maximum is the highest top that refresh allows.
        scrollTo(std::clamp(m_top - steps * 3, 0, m_scrollBar->maximum()));
    }
    event->accept();
}
