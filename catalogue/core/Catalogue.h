#pragma once

#include "shell/core/Sections.h"

#include <QString>
#include <QStringView>
#include <span>

/// Place and size of a control in pixels, within its parent.
struct Place {
    int left;
    int top;
    int width;
    int height;
};

/// One clickable title of a section screen. The tag, not the control's number, names the document.
struct CatalogueTitle {
    Section section;
    int group;           ///< 1..4 on the Other documents screen, 0 elsewhere
    int tag;             ///< document number: TreeLayout::pageInTree(section, tag)
    const char *control; ///< the title label's objectName
    Place place;         ///< within the title list box at scroll position 0
    bool wrap;           ///< keeps its width and wraps onto 16-pixel lines
    QStringView caption; ///< exact, double spaces and « » included
};

/// One group of the Other documents screen.
struct OtherDocumentsGroup {
    int group;            ///< 1..4
    const char *link;     ///< catalogue link objectName: Label26..Label29
    QStringView linkText; ///< the link's caption
    const char *listBox;  ///< ScrollBox1..ScrollBox4
    Place listPlace;      ///< 600 x 496 boxes lying on top of one another
    QStringView header;   ///< header label text while the group is shown
};

namespace Catalogue {

/// All 56 titles: 15 of the Labour Code, 28 Cabinet decisions, 13 other documents, in screen order.
std::span<const CatalogueTitle> titles();

/// The titles of one section, in screen order.
std::span<const CatalogueTitle> titles(Section section);

/// The four groups of the Other documents screen.
std::span<const OtherDocumentsGroup> otherGroups();

/// The title of the liability measures page (TreeLayout::penaltiesPage).
QStringView penaltiesTitle();

/// A title's page relative to the program folder, as the search database holds it:
///   pageUrl(<Label14 of the Labour Code, tag 13>)  #=> "file\EM\13.htm" (TreeLayout::pageUrl)
QString pageUrl(const CatalogueTitle &title);

} // namespace Catalogue
