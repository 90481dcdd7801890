/*
 * Holds the table of looks and puts one on a widget, changing only the parts that look sets.
 */
#include "catalogue/SectionLooks.h"

#include "shell/DesignLook.h"

#include <QWidget>

namespace {

// The numbers hold blue in the highest byte: 13015971 is hexadecimal C69BA3, so red is A3, green
// 9B and blue C6.
const QColor kLavender = DesignColour(13015971); // #A39BC6
const QColor kIndigo = DesignColour(8866379);    // #4B4A87
const QColor kLemon = DesignColour(1964031);     // #FFF71D
const QColor kSky = DesignColour(14521088);      // #0093DD

} // namespace

// The look's value is the index, so the rows must stand in the order of the Look enumeration.
const LookDesign &lookDesign(Look look) {
    static const LookDesign looks[] = {
        /* Normal */ {true, kLavender, Colours::White, false, false},
        /* Marked */ {true, kIndigo, kLemon, false, false},
        /* LinkNormal */ {false, {}, kLavender, true, false},
        /* LinkMarked */ {false, {}, kIndigo, true, true},
        /* LinkDesigned */ {false, {}, kSky, true, false},
        /* TitleNormal */ {false, {}, Colours::Black, false, false},
        /* TitleHover */ {false, {}, kLavender, false, false},
    };
    return looks[int(look)];
}

void ApplyLook(QWidget *control, Look look) {
    const LookDesign &design = lookDesign(look);
    if (design.setsBackground) {
        SetBackgroundColour(control, design.background);
    }
    SetTextColour(control, design.text);
    if (design.setsStyle) {
        // Starts from the control's own font, so family and size stay as they were.
        QFont font = control->font();
        font.setBold(true);
        font.setUnderline(design.underline);
        control->setFont(font);
    }
}
