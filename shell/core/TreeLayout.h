#pragma once

#include "shell/core/Sections.h"

#include <QLatin1String>
#include <QString>

/// Where a collection keeps its pages and its database: the one spelling of the document tree's
/// layout, read by the document paths, the catalogue, the viewer, the index build and the collections.
///
///   <collection or program folder>/file/EM/1.htm .. file/EM/15.htm   the Labour Code
///                                  file/NK/<n>.htm                   the Cabinet decisions
///                                  file/DNDS/<n>.htm                 the other documents
///                                  file/cerimeler.htm                the liability measures
///   <collection folder>/DB/base.db                                   the search database
namespace TreeLayout {

/// The document tree's folder in the program's folder and in a collection's folder.
inline constexpr QLatin1String treeFolder("file");

/// The search database relative to a collection's folder, in the manifest's spelling.
inline constexpr QLatin1String databaseFile("DB/base.db");

/// A file of the tree relative to a collection's folder, in the manifest's spelling:
///   TreeLayout::inCollection(u"NK/2.htm"_s)  #=> "file/NK/2.htm"
///   TreeLayout::isInTree(u"file/NK/2.htm"_s) #=> true
QString inCollection(const QString &pathInTree);
bool isInTree(const QString &pathInCollection);

/// The liability measures page, beside the section folders.
inline constexpr QLatin1String penaltiesPage("cerimeler.htm");

/// Page `number` of a section relative to the document tree, as the file system spells it:
///   TreeLayout::pageInTree(Section::LabourCode, 3)  #=> "EM/3.htm"
QString pageInTree(Section section, int number);

/// A page of the tree relative to the program folder, in the tree's own spelling with backslashes, as
/// the search database holds it:
///   TreeLayout::pageUrl(Section::LabourCode, 3)  #=> "file\EM\3.htm"
QString pageUrl(Section section, int number);

/// The liability measures page relative to the program folder, in the same spelling:
///   TreeLayout::penaltiesUrl()  #=> "file\cerimeler.htm"
QString penaltiesUrl();

} // namespace TreeLayout
