#include "shell/FocusRing.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QPainter>
#include <QPointer>

namespace {

const FocusRingLook kLook{QColor(0x1E, 0x2A, 0x5A), QColor(Qt::white), 2, 2};

constexpr char kAreaProperty[] = "karvenikFocusArea";
constexpr char kInsideProperty[] = "karvenikFocusRingInside";
constexpr char kOverlayName[] = "FocusRing";
constexpr char kTrackerName[] = "FocusRingTracker";

/// The ring itself: a window's child above every other, masked to the ring so that it covers nothing
/// inside. A QFocusFrame, because screen readers pass over those: the ring is no control of its own.
class RingOverlay : public QFocusFrame {
public:
    explicit RingOverlay(QWidget *window) : QFocusFrame(window) {
        setObjectName(QLatin1String(kOverlayName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void place(const QRect &ring) {
        if (ring.isNull()) {
            hide();
            return;
        }
        if (geometry() != ring || mask().isEmpty()) {
            setGeometry(ring);
            const int w = kLook.width();
            const QRect all(QPoint(0, 0), ring.size());
            setMask(QRegion(all).subtracted(QRegion(all.adjusted(w, w, -w, -w))));
        }
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), kLook.line);
        const int l = kLook.lineWidth;
        p.fillRect(rect().adjusted(l, l, -l, -l), kLook.halo);
    }
};

// Where the ring round `control` lies in `window`: round the control (or its area) where there is
// room, pulled inside along the window's edges and the edges of every list the control scrolls in,
// so that it is never cut off and never shows outside a list. Null when the control is out of sight.
QRect ringRect(const QWidget *control, const QWidget *window) {
    const int w = kLook.width();
    QRect area = control->property(kAreaProperty).toRect();
    if (area.isNull()) {
        area = control->property(kInsideProperty).toBool() ? control->rect().adjusted(w, w, -w, -w) : control->rect();
    }
    const QRect placed(control->mapTo(window, area.topLeft()), area.size());
    QRect clip = window->rect();
    for (const QWidget *p = control->parentWidget(); p && p != window; p = p->parentWidget()) {
        const auto *scroll = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
        if (scroll && scroll->viewport() == p) {
            clip &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        }
    }
    const QRect ring = placed.adjusted(-w, -w, w, w) & clip;
    if (!placed.intersects(clip) || ring.width() <= 2 * w || ring.height() <= 2 * w) {
        return {};
    }
    return ring;
}

/// Follows the focus through the whole application and keeps the ring round the focused control.
class RingTracker : public QObject {
public:
    explicit RingTracker(QObject *application) : QObject(application) { setObjectName(QLatin1String(kTrackerName)); }

    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
            // A dialog being shown tells its first control of the focus with a Tab before the window
            // has it; only focus the control really has counts.
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->hasFocus()) {
                const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
                if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                    reason == Qt::ShortcutFocusReason) {
                    m_keyboardLeads = true;
                } else if (reason == Qt::MouseFocusReason) {
                    m_keyboardLeads = false;
                }
                follow(static_cast<QWidget *>(watched));
            }
            break;
        case QEvent::FocusOut:
            if (watched == m_control) {
                follow(nullptr);
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (m_keyboardLeads && watched->isWidgetType()) {
                m_keyboardLeads = false;
                update();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
        case QEvent::DynamicPropertyChange:
            if (m_control && watched->isWidgetType() && isControlOrAncestor(static_cast<QWidget *>(watched))) {
                update();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool isControlOrAncestor(const QWidget *widget) const {
        return widget == m_control || widget->isAncestorOf(m_control);
    }

    void follow(QWidget *control) {
        m_control = control;
        update();
    }

    void update() {
        QWidget *control = m_control;
        const bool shown = control && m_keyboardLeads && !control->isWindow() && control->isVisible();
        RingOverlay *overlay = shown ? overlayOf(control->window()) : nullptr;
        if (m_overlay && m_overlay != overlay) {
            m_overlay->hide();
        }
        m_overlay = overlay;
        if (overlay) {
            overlay->place(ringRect(control, control->window()));
        }
    }

    static RingOverlay *overlayOf(QWidget *window) {
        auto *overlay = window->findChild<RingOverlay *>(QLatin1String(kOverlayName), Qt::FindDirectChildrenOnly);
        return overlay ? overlay : new RingOverlay(window);
    }

    bool m_keyboardLeads = false;
    QPointer<QWidget> m_control;
    QPointer<RingOverlay> m_overlay;
};

} // namespace

const FocusRingLook &FocusRing::look() {
    return kLook;
}

void FocusRing::install() {
    // Owned by the application object, so that one made anew (at another scale) gets its own.
    if (!qApp->findChild<RingTracker *>(QLatin1String(kTrackerName), Qt::FindDirectChildrenOnly)) {
        qApp->installEventFilter(new RingTracker(qApp));
    }
}

void FocusRing::setArea(QWidget *control, const QRect &area) {
    if (control->property(kAreaProperty).toRect() != area) {
        control->setProperty(kAreaProperty, area);
    }
}

void FocusRing::setInside(QWidget *control) {
    control->setProperty(kInsideProperty, true);
}
