#pragma once

#include <QString>

/// Where a page stands in the collection, from its path in the document tree: the catalogue's section
/// and the catalogue's title of the page. The printout's footer names it, and a page without a title of
/// its own is named by it for a screen reader.
///
///   DocumentPlace::of(u"EM/3.htm"_s)        #=> {"Əmək Məcəlləsi", "Əmək müqaviləsi"}
///   DocumentPlace::of(u"NK\\77.htm"_s)      #=> {"Nazirlər Kabinetinin Qərarları", ""} (not on a screen)
///   DocumentPlace::of(u"cerimeler.htm"_s)   #=> {"", "Məsuliyyət Tədbirləri"}
///   DocumentPlace::of(u"../DB/base.db"_s)   #=> {"", ""}
struct DocumentPlace {
    QString section; ///< the section's name; empty for a page outside the three sections
    QString title;   ///< the catalogue's title; empty for a page the catalogue does not list

    bool isEmpty() const { return section.isEmpty() && title.isEmpty(); }

    /// `pathInTree` relative to the tree's folder, with either separator.
    static DocumentPlace of(const QString &pathInTree);

    /// "Section — Title", or whichever of the two is known.
    QString text() const;
};
