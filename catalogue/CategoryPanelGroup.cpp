/*
 * Draws and arranges a column of panels that fold up to their headers. A click or key on a header
 * calls the panel's toggle, which goes through setCollapsed; this changes the panel's height and
 * emits heightChanged, and the group answers with layOut, which stacks the panels anew and sizes
 * the scrolled column to their total height. The panel places its header itself, but its client
 * area gets its place from the group. The collapsed state lives in the panel alone, and the header
 * reads it whenever it paints.
 */
#include "catalogue/CategoryPanelGroup.h"

#include "shell/DesignLook.h"
#include "shell/FocusRing.h"

#include <QAccessible>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

/// The header of a category panel: caption, a chevron that turns red under the pointer or while the
/// header has the keyboard's focus, and a click, Enter or Space that collapses or expands the panel.
class CategoryPanelHeader : public ActionLabel {
public:
    // Runs while the panel's own constructor is still initialising its members, so only the
    // panel's base part, such as its object name, may be used here. The collapsed state is first
    // read when painting.
    CategoryPanelHeader(const QString &caption, CategoryPanel *panel)
        : ActionLabel(panel->objectName() + QStringLiteral("Header"), QAccessible::Button, panel), m_panel(panel) {
        setFont(Fonts::design(Fonts::Tahoma, 13, true));
        setCursor(Qt::ArrowCursor);
        setAccessibleName(OneLine(caption));
        setProperty("expanded", true);
        FocusRing::setInside(this); // the panel's first entry stands right under it
        m_caption = caption;
        connect(this, &ActionLabel::clicked, panel, &CategoryPanel::toggle);
        connect(this, &ActionLabel::keyboardEntered, this, [this] { setFocusHot(true); });
        connect(this, &ActionLabel::keyboardLeft, this, [this] { setFocusHot(false); });
    }

    const QString &caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        const QRect r = rect();
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0xFA, 0xFA, 0xFC));
        g.setColorAt(1, QColor(0xDC, 0xDF, 0xEA));
        p.fillRect(r, g);
        p.setPen(QColor(0xA0, 0xA4, 0xB4));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.setPen(Qt::black);
        // The 28 pixels kept free on the right hold the chevron, whose centre is 14 pixels from
        // the edge.
        p.drawText(r.adjusted(4, 0, -28, 0), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
        // Chevron: two strokes pointing up while expanded, down while collapsed.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_hot || m_focusHot ? QColor(Qt::red) : QColor(0x50, 0x50, 0x60), 1.6));
        const qreal cx = r.right() - 14, cy = r.center().y() + 0.5;
        // y grows downwards. Expanded, dir is -1: the ends lie 2 below the middle and the tip 2
        // above it, so the stroke points up. Collapsed, dir is 1 and the tip lies below.
        const qreal dir = m_panel->isCollapsed() ? 1 : -1;
        // The two offsets draw the same stroke twice, 5 pixels apart.
        for (qreal offset : {-3.0, 2.0}) {
            QPainterPath chevron;
            chevron.moveTo(cx - 4, cy + offset - dir * 2);
            chevron.lineTo(cx, cy + offset + dir * 2);
            chevron.lineTo(cx + 4, cy + offset - dir * 2);
            p.drawPath(chevron);
        }
    }
    void mouseMoveEvent(QMouseEvent *event) override {
        // While a button is held, moves from outside the header arrive here too, so the position
        // is checked.
        setHot(rect().contains(event->position().toPoint()));
        // Accepted, or the move would go on to the panel, which reports moves over its background.
        event->accept();
    }
    void leaveEvent(QEvent *) override { setHot(false); }
    // Accepting the press makes Qt deliver the matching release to the header.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    // Toggles directly and does not call the base handler, so one mouse click toggles the panel
    // once. Releasing outside the header cancels the click.
    void mouseReleaseEvent(QMouseEvent *event) override {
        event->accept();
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            m_panel->toggle();
        }
    }

private:
    void setFocusHot(bool hot) {
        m_focusHot = hot;
        update();
    }

    void setHot(bool hot) {
        if (hot != m_hot) {
            m_hot = hot;
            update();
        }
    }

    CategoryPanel *m_panel;
    QString m_caption;
    bool m_hot = false;
    // Kept apart from m_hot, so that the pointer leaving does not take the red from a header that
    // still has the keyboard's focus.
    bool m_focusHot = false;
};

// The width of 300 is provisional, as the group's layOut replaces it with the width of its
// viewport.
CategoryPanel::CategoryPanel(const QString &objectName, const QString &caption, int height, QWidget *parent)
    : EventLabel(objectName, parent), m_header(new CategoryPanelHeader(caption, this)), m_client(new QWidget(this)),
      m_expandedHeight(height) {
    // The client tracks the mouse but takes no moves, so moves over its background go on to the panel.
    m_client->setObjectName(objectName + QStringLiteral("Client"));
    m_client->setMouseTracking(true);
    SetBackgroundColour(this, Colours::White);
    resize(300, height);
}

void CategoryPanel::resizeEvent(QResizeEvent *event) {
    EventLabel::resizeEvent(event);
    m_header->setGeometry(0, 0, width(), headerHeight);
}

ActionLabel *CategoryPanel::header() const {
    return m_header;
}

QString CategoryPanel::caption() const {
    return m_header->caption();
}

// Setting the state it already has emits nothing. Otherwise the state and the height change before
// the signals go out, because layOut reads the new height and a slot may ask isCollapsed. A panel
// of 220 shrinks to 24 and comes back to 220.
void CategoryPanel::setCollapsed(bool collapsed) {
    if (collapsed == m_collapsed) {
        return;
    }
    m_collapsed = collapsed;
    m_client->setVisible(!collapsed);
    resize(width(), collapsed ? headerHeight : m_expandedHeight);
    m_header->setProperty("expanded", !collapsed);
    m_header->update();
    // The event names the states that changed, not their new values; expanding and collapsing flip
    // both, so both are set.
    QAccessibleStateChangeEvent change(m_header, [] {
        QAccessible::State s;
        s.expanded = s.collapsed = true;
        return s;
    }());
    QAccessible::updateAccessibility(&change);
    Q_EMIT heightChanged();
    if (collapsed) {
        // Written with this-> because the parameter of the same name hides the signal.
        Q_EMIT this->collapsed();
    } else {
        Q_EMIT expanded();
    }
}

CategoryPanelGroup::CategoryPanelGroup(const QString &objectName, QWidget *parent)
    : QScrollArea(parent), m_column(new QWidget) {
    setObjectName(objectName);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setTracking(true);
    SetBackgroundColour(viewport(), Colours::ButtonFace);
    // The scroll area takes ownership of the column here, which was created without a parent.
    setWidget(m_column);
    // layOut sizes the column itself, so the scroll area must not stretch it.
    setWidgetResizable(false);
}

// The panel is a child of the column, and the order of the calls is the order from top to bottom.
CategoryPanel *CategoryPanelGroup::addPanel(const QString &objectName, const QString &caption, int height) {
    auto *panel = new CategoryPanel(objectName, caption, height, m_column);
    m_panels.append(panel);
    connect(panel, &CategoryPanel::heightChanged, this, &CategoryPanelGroup::layOut);
    layOut();
    return panel;
}

void CategoryPanelGroup::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event);
    layOut();
}

// Stacks the panels by their current heights: with 220 and 100 the second starts at 220, and once
// the first has collapsed to 24 it starts at 24. Setting a geometry here emits no heightChanged,
// so this does not call itself again.
void CategoryPanelGroup::layOut() {
    const int width = viewport()->width();
    int top = 0;
    for (CategoryPanel *panel : m_panels) {
        panel->setGeometry(0, top, width, panel->height());
        // The client keeps its expanded size even while hidden, 196 for a panel of 220, so its
        // controls need no new layout when the panel expands.
        panel->client()->setGeometry(0, CategoryPanel::headerHeight, width,
                                     panel->expandedHeight() - CategoryPanel::headerHeight);
        top += panel->height();
    }
    m_column->resize(width, top);
}
