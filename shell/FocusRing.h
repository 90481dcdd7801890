#pragma once

#include <QColor>
#include <QRect>

class QWidget;

/// How every window marks the control the keyboard has reached: a ring round it, a white halo next to
/// the control and a navy line outside the halo. On a light surface (the lists, the main window, the
/// search band) the line stands out from the surface and the halo parts it from the control's own dark
/// edge (an edit box's frame, a button's border); on a dark one (the strip of the section screens, the
/// indigo of a marked entry) the halo stands out. So the ring shows on every surface the windows have
/// without a colour of its own for each.
struct FocusRingLook {
    QColor line;   ///< the outer part
    QColor halo;   ///< the inner part, next to the control
    int lineWidth; ///< pixels
    int haloWidth; ///< pixels
    int width() const { return lineWidth + haloWidth; }
};

/// The ring is drawn above the focused control by one overlay per window, for the program's controls
/// and Qt's alike (icons, entries, titles, check boxes, buttons, toolbar buttons, edit boxes, the page).
/// It lies outside the control where there is room (inside, for a control that asks for it) and inside
/// it along the edges of the window or of the list the control scrolls in. It shows while the keyboard leads: after
/// Tab, Shift+Tab, an arrow key in a list or a shortcut moved the focus, until the mouse is pressed; a click or a
/// window that opens under the mouse's last press shows nothing the design does not have.
///   FocusRing::install();                      // once, before the first window is shown
///   FocusRing::setArea(grid, currentRowRect);  // a list with one stop rings its current row
namespace FocusRing {

/// The ring's colours and widths, the same in every window: a navy line of 2 pixels round a white halo
/// of 2.
const FocusRingLook &look();

/// Starts marking the focused control in every window of the application. Idempotent.
void install();

/// Rings `area` of `control` (in the control's coordinates) instead of the whole control: the current
/// row of a list that takes the focus as a whole. A null rect rings the whole control again.
void setArea(QWidget *control, const QRect &area);

/// Draws the ring just inside `control` rather than round it: for entries that stand edge to edge with
/// their neighbours (the panels' entries and headers), where a ring outside would lie over the next one.
void setInside(QWidget *control);

} // namespace FocusRing
