#pragma once

#include "viewer/core/DocumentPlace.h"

#include <QDate>
#include <QString>

/// What every printed page of a document says of itself: a header with the document's title and
/// "Səhifə N / M", a footer with its place in the collection and the date it was printed.
///
///   PrintMarks marks{u"Əmək müqaviləsi"_s, {u"Əmək Məcəlləsi"_s, u"Əmək müqaviləsi"_s}, QDate(2027, 1, 5)};
///   marks.pageNumber(2, 7) #=> "Səhifə 2 / 7"
///   marks.footerPlace()    #=> "Əmək Məcəlləsi — Əmək müqaviləsi"
///   marks.footerDate()     #=> "05.01.2027"
struct PrintMarks {
    QString title;       ///< the page's own title, or the catalogue's where the page has none
    DocumentPlace place; ///< where the document stands in the collection
    QDate date;          ///< the day it is printed

    /// The header's title: the page's title, else the catalogue's, else the file's name given.
    static QString titleFor(const QString &pageTitle, const DocumentPlace &place, const QString &fileName);

    QString headerTitle() const { return title; }
    /// "Səhifə N / M", N from 1.
    static QString pageNumber(int page, int pages);
    /// The place in the collection; the title alone for a page the catalogue does not list.
    QString footerPlace() const;
    /// The date as this country writes it: dd.MM.yyyy.
    QString footerDate() const;
};
