#pragma once

#include "EventLabel.h"
#include "SectionLooks.h"

#include <optional>

/// A clickable label or panel of a section screen that also serves the keyboard: it is reached with Tab
/// and the arrow keys, Enter or Space click it, and its accessible name is its caption. It takes focus
/// from the keyboard only, so the mouse behaves exactly as with a plain EventLabel.
class NavigationControl : public EventLabel {
    Q_OBJECT
public:
    NavigationControl(const QString &objectName, QWidget *parent);

    /// Sets the text and the accessible name together.
    void setCaption(const QString &caption);

    /// Gives the control a look of the looks table. A look it already wears costs nothing, which
    /// matters because the background reset runs on every mouse move over a neutral surface.
    void setLook(Look look);
    std::optional<Look> look() const { return m_look; }

Q_SIGNALS:
    /// Focus arrived from the keyboard: the screen gives the control its hover look.
    void keyboardEntered();
    /// Focus moved on to another control by the keyboard: the screen puts this one back at rest.
    void keyboardLeft();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    std::optional<Look> m_look;
};
