#pragma once

#include <QPoint>
#include <QString>

class ActionLabel;
class QWidget;

/// The round tool icons of the main window and the section screens.
enum class ToolIcon { About, Search, Contact, Calculator };

/// The icon's hint, shown as a tool tip: "Haqqında", "Axtarış " (ends in a space), "Əlaqə",
/// "Əmək haqqı kalkulyatoru".
QString ToolIconHint(ToolIcon icon);

/// A 45 x 45 icon at `place`: the 128 x 128 picture stretched to the box, hand cursor, its hint; a button
/// for the keyboard and screen readers, named by its hint as one line ("Axtarış").
ActionLabel *CreateToolIcon(ToolIcon icon, const QString &objectName, QPoint place, QWidget *parent);
