#pragma once

#include <QString>

/// The Labour Code's full text among the catalogue's titles ("… Əmək Məcəlləsi (Tam şəkildə)").
inline constexpr int FullCodeTag = 15;

/// The sample page of the Labour Code's full text: its chapters, one for each chapter title of the
/// catalogue ("Fəsil III" and the title on the next line), with ten articles each, as a code writes
/// them: "Maddə 11. Title" with its number apart, items "11.1.", "11.2.", an article inserted later
/// ("Maddə 11-1"), and items that mention other articles ("bu Məcəllənin 115-ci maddəsi"). The viewer's
/// outline and its tests read it.
QString FullCodePage(const QString &title, const QString &sectionName);

/// How many articles FullCodePage numbers, 1 to this; the inserted ones come on top.
inline constexpr int FullCodeArticles = 130;
