#pragma once

#include <QString>
#include <QStringView>
#include <span>

/// The catalogue's sections; the numbers are the search database's `status` values and the first
/// three document kinds.
enum class Section : int {
    LabourCode = 1,
    CabinetDecisions = 2,
    OtherDocuments = 3,
};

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
    int tag;             ///< document number: file/<folder>/<tag>.htm
    const char *control; ///< the title label's objectName
    Place place;         ///< within the title list box at scroll position 0
    bool wrap;           ///< keeps its width and wraps onto 16-pixel lines
    QStringView caption; ///< exact, double spaces and « » included
};

/// One section: where its pages live and how the search lists it.
struct CatalogueSection {
    Section section;
    const char *folder; ///< folder under file/: EM, NK, DNDS
    QStringView name;   ///< the section's name, shown ahead of a search hit's title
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

/// The three sections.
std::span<const CatalogueSection> sections();
const CatalogueSection &section(Section section);

/// The four groups of the Other documents screen.
std::span<const OtherDocumentsGroup> otherGroups();

/// The liability measures page, beside the section folders.
inline constexpr const char *penaltiesPage = "cerimeler.htm";
QStringView penaltiesTitle();

/// Page `number` of a section relative to the document tree, as the file system spells it:
///   pageInTree(Section::LabourCode, 3)  #=> "EM/3.htm"
QString pageInTree(Section section, int number);

/// The same page relative to the program folder, in the tree's own spelling, as the search database
/// holds it:
///   pageUrl(Section::LabourCode, 3)  #=> "file\EM\3.htm"
QString pageUrl(Section section, int number);

/// A title's page relative to the program folder: pageUrl(title.section, title.tag).
QString pageUrl(const CatalogueTitle &title);

} // namespace Catalogue
