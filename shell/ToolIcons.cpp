/*
 * Builds the tool icons from one table that pairs each icon's picture with its hint. The tool tip
 * and the accessible name both come from the same hint, so a change in the table reaches both.
 */
#include "shell/ToolIcons.h"

#include "shell/ActionLabel.h"
#include "shell/DesignPicture.h"

#include <QPixmap>

namespace {

struct ToolIconDesign {
    const char *picture;
    const char16_t *hint;
};

// The enumerator's value is the row index, so the rows must stay in the order of ToolIcon: Contact
// is 2 and picks the third row. A new enumerator needs its row at the same position.
const ToolIconDesign &design(ToolIcon icon) {
    static const ToolIconDesign designs[] = {
        {":/shell/icon_about.png", u"Haqqında"},
        {":/shell/icon_search.png", u"Axtarış "},
        {":/shell/icon_contact.png", u"Əlaqə"},
        {":/shell/icon_calc.png", u"Əmək haqqı kalkulyatoru"},
    };
    return designs[int(icon)];
}

} // namespace

QString ToolIconHint(ToolIcon icon) {
    return QString::fromUtf16(design(icon).hint);
}

ActionLabel *CreateToolIcon(ToolIcon icon, const QString &objectName, QPoint place, QWidget *parent) {
    auto *label = new ActionLabel(objectName, QAccessible::Button, parent);
    label->setGeometry(QRect(place, QSize(45, 45)));
    label->setPicture(DesignPicture(QLatin1String(design(icon).picture)), true);
    label->setClickable();
    label->setToolTip(ToolIconHint(icon));
    // The tool tip keeps the hint as written, while the spoken name goes through OneLine, which
    // drops the trailing space of "Axtarış ".
    label->setAccessibleName(OneLine(ToolIconHint(icon)));
    return label;
}
