/*
 * Builds the header and footer texts of a printed page, with fallbacks where a title is empty.
 */
#include "viewer/core/PrintMarks.h"

QString PrintMarks::titleFor(const QString &pageTitle, const DocumentPlace &place, const QString &fileName) {
    // A title of white space alone becomes empty here, so it too falls through to the catalogue's.
    const QString own = pageTitle.simplified();
    if (!own.isEmpty()) {
        return own;
    }
    return place.title.isEmpty() ? fileName : place.title;
}

QString PrintMarks::pageNumber(int page, int pages) {
    return QStringLiteral("Səhifə %1 / %2").arg(page).arg(pages);
}

QString PrintMarks::footerPlace() const {
    if (place.title.isEmpty()) {
        // A page the catalogue does not list: its section and its own title.
        return DocumentPlace{place.section, title}.text();
    }
    return place.text();
}

QString PrintMarks::footerDate() const {
    // A null or invalid date gives an empty string.
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}
