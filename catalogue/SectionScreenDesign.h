#pragma once

#include "catalogue/core/Catalogue.h"

#include <QPoint>
#include <QString>
#include <QStringView>
#include <optional>

/// What a catalogue link does on a screen.
enum class LinkClick {
    LeaveForOtherDocuments, ///< open TFMenu3 at the link's group in this screen's place
    ShowGroupInPlace,       ///< switch the group shown on this screen
};

/// Which links a link hover puts back to the link normal look.
enum class LinkHoverReset {
    Neighbours,         ///< the links just above and below the hovered one
    AllButCurrentGroup, ///< every other link except the current group's, which keeps its mark
};

/// A list box of a screen with one list (TFMenu1, TFMenu2).
struct TitleListDesign {
    Place place;
    int arrowStep; ///< pixels the list moves for a click on a scroll arrow
    bool tracking; ///< the list follows the thumb while it is dragged
};

/// Everything in which the three section screens differ; the frame reads it and nothing else.
struct SectionScreenDesign {
    const char *className; ///< TFMenu1, TFMenu2, TFMenu3
    QStringView caption;
    Section section;
    const char *header; ///< header label objectName
    QPoint headerPlace;
    QStringView headerText;
    const char *background;                 ///< resource path of the background picture
    int aboutLeft, searchLeft, contactLeft; ///< tool icons, all at top 32
    std::optional<QPoint> calculator;       ///< the hidden calculator icon, where the screen has one
    int groupHeight;                        ///< CategoryPanelGroup1
    int panel2Height;                       ///< CategoryPanel2, header included
    bool panel2StartsWhite;                 ///< otherwise button face until expanded after a collapse
    int menu3Top;
    int panel3Top;
    int label29Top;
    int currentSwitcher; ///< 1..3: menu1 on TFMenu1, menu2 on TFMenu2, menu3 on TFMenu3
    LinkClick linkClick;
    LinkHoverReset linkHoverReset;
    int wheelStep;                       ///< pixels per wheel step; 0: the screen does not scroll
    std::optional<TitleListDesign> list; ///< TFMenu1, TFMenu2; TFMenu3 has one box per group
};

namespace SectionScreens {

const SectionScreenDesign &labourCode();
const SectionScreenDesign &cabinetDecisions();
const SectionScreenDesign &otherDocuments();

/// A section switcher of the navigation panel: menu1..menu3.
struct Switcher {
    const char *name;
    QStringView caption;
    Section leadsTo;
};
std::span<const Switcher> switchers();

/// The auxiliary entries: Panel3 (liability measures) and Panel4 (search).
QString liabilityMeasuresCaption(); ///< "  Məsuliyyət Tədbirləri"
QString searchEntryCaption();       ///< "  Axtarış"

/// Captions of the two category panels.
QString catalogueCaption(); ///< " Kataloq"
QString auxiliaryCaption(); ///< " Köməkçi məlumatlar"

/// What a screen reader calls the developer logo, which opens the maker-info window: "Oskavel".
QString makerInfoName();

} // namespace SectionScreens
