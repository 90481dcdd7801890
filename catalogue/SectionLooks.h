#pragma once

#include <QColor>

class QWidget;

/// The looks the section screens give their navigation controls and titles. A look is set as a whole:
/// the panel looks set background and text colour, the link looks text colour and style, the title
/// looks the text colour only.
enum class Look {
    Normal,       ///< switchers and auxiliary entries at rest
    Marked,       ///< the current switcher; the switcher or entry under the pointer
    LinkNormal,   ///< catalogue links after a reset
    LinkMarked,   ///< the catalogue link under the pointer (and the current group's on TFMenu3)
    LinkDesigned, ///< catalogue links from creation until a handler first sets them
    TitleNormal,  ///< titles of the lists
    TitleHover,   ///< the title under the pointer
};

struct LookDesign {
    bool setsBackground;
    QColor background; ///< when setsBackground
    QColor text;
    bool setsStyle;
    bool underline; ///< when setsStyle; all looks are bold
};

/// The table of looks: Marked is #4B4A87 behind #FFF71D, LinkDesigned #0093DD text, and so on.
const LookDesign &lookDesign(Look look);

/// Gives `control` the look; only the parts the look sets change.
void ApplyLook(QWidget *control, Look look);
