#pragma once

#include "shell/EventLabel.h"

#include <QAccessible>

class FocusGroup;

/// A label or picture that is a control: the mouse clicks it as any EventLabel, Tab reaches it, Enter or
/// Space press it, the arrow keys move on to the control before or after it (within its list, when it is
/// the entry of a FocusGroup), and a screen reader finds it under its accessible name and role with the
/// press action. It takes focus from the keyboard only, so the mouse behaves exactly as with a plain
/// EventLabel. The focus ring marks it while it has the focus (FocusRing); a window that gives its
/// controls a hover look gives it to the focused one too, from the keyboardEntered and keyboardLeft
/// signals. A control that can be chosen or opened and closed says so in the properties "selected"
/// and "expanded".
///   auto *icon = new ActionLabel(u"Image104"_s, QAccessible::Button, this);
///   icon->setAccessibleName(u"Axtarış"_s);   // otherwise the text, as one line
class ActionLabel : public EventLabel {
    Q_OBJECT
public:
    ActionLabel(const QString &objectName, QAccessible::Role role, QWidget *parent);

    QAccessible::Role accessibleRole() const { return m_role; }

    /// The list the control is an entry of, which the arrow keys move in; set by FocusGroup::add.
    void setFocusGroup(FocusGroup *group) { m_group = group; }
    FocusGroup *focusGroup() const { return m_group; }

    /// The name a screen reader reads: the accessible name, or else the text as one line.
    QString spokenName() const;

    /// What Enter, Space and a screen reader's press do: the same as a click, unless a control says
    /// otherwise.
    virtual void press();

Q_SIGNALS:
    /// Focus arrived from the keyboard: the window gives the control its hover look.
    void keyboardEntered();
    /// Focus moved on to another control by the keyboard: the window puts this one back at rest.
    void keyboardLeft();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QAccessible::Role m_role;
    FocusGroup *m_group = nullptr;
};

/// A caption as one line for a screen reader: line breaks and runs of blanks become one blank, and the
/// blanks the designs put in front of a caption to centre it go.
///   OneLine(u"     ƏMƏK\n\rMƏCƏLLƏSİ"_s) #=> "ƏMƏK MƏCƏLLƏSİ"
QString OneLine(const QString &caption);
