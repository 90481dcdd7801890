#pragma once

#include "catalogue/SectionLooks.h"
#include "shell/ActionLabel.h"

#include <optional>

/// A clickable label or panel of a section screen: a switcher, a catalogue link, an auxiliary entry or a
/// title. It serves the keyboard and screen readers as every ActionLabel does, and wears the looks of
/// the section screens' looks table.
class NavigationControl : public ActionLabel {
    Q_OBJECT
public:
    NavigationControl(const QString &objectName, QAccessible::Role role, QWidget *parent);

    /// Sets the text and, as one line, the accessible name together.
    void setCaption(const QString &caption);

    /// Gives the control a look of the looks table. A look it already wears costs nothing, which
    /// matters because the background reset runs on every mouse move over a neutral surface.
    void setLook(Look look);

private:
    std::optional<Look> m_look;
};
