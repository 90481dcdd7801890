/*
 * Turns a path in the document tree into the catalogue's names for it. The penalties page is
 * recognised by its whole path; other paths must name a section's folder and a numbered page,
 * whose number is looked up among that section's titles.
 */
#include "viewer/core/DocumentPlace.h"

#include "catalogue/core/Catalogue.h"
#include "shell/core/TreeLayout.h"

#include <QRegularExpression>

DocumentPlace DocumentPlace::of(const QString &pathInTree) {
    const QString path = QString(pathInTree).replace(u'\\', u'/');
    if (path.compare(TreeLayout::penaltiesPage, Qt::CaseInsensitive) == 0) {
        return {QString(), Catalogue::penaltiesTitle().toString()};
    }
    // At most six digits, so toInt below cannot overflow, and no leading zero: "EM/3.htm" gives
    // "EM" and 3, "EM/03.htm" gives an empty place.
    static const QRegularExpression page(QStringLiteral("^([A-Za-z]+)/([1-9][0-9]{0,5})\\.html?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = page.match(path);
    if (!m.hasMatch()) {
        return {};
    }
    const std::optional<Section> section = Sections::fromFolder(m.capturedView(1));
    if (!section) {
        return {};
    }
    DocumentPlace place{Sections::of(*section).name.toString(), QString()};
    const int number = m.captured(2).toInt();
    for (const CatalogueTitle &t : Catalogue::titles(*section)) {
        if (t.tag == number) {
            // A caption may wrap onto lines of its own on the screen; one line here.
            place.title = t.caption.toString().simplified();
            break;
        }
    }
    return place;
}

QString DocumentPlace::text() const {
    if (section.isEmpty() || title.isEmpty()) {
        // At least one part is empty here, so joining them needs no dash.
        return section + title;
    }
    return section + QStringLiteral(" — ") + title;
}
