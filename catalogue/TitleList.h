#pragma once

#include "catalogue/core/Catalogue.h"

#include <QScrollArea>
#include <QVector>

class EventLabel;
class NavigationControl;

/// A section screen's list box: a white box without border whose titles are the catalogue's, at their
/// places and sizes. Each title carries its document number as the `Tag` property. The titles are one
/// Tab stop, in which the arrows, Home, End and the page keys (a page is the box's height) move. The
/// box reports moves over its own background (not over a title) through `background()`.
class TitleList : public QScrollArea {
    Q_OBJECT
public:
    TitleList(const QString &objectName, const Place &place, std::span<const CatalogueTitle> titles, QWidget *parent);

    const QVector<NavigationControl *> &titles() const { return m_titles; }
    /// The surface behind the titles; its mouseMoved is the list box's own mouse move.
    EventLabel *background() const { return m_background; }

    /// The number a title opens: its Tag, taken as a 16-bit value.
    static qint16 documentNumber(const QWidget *title);

private:
    EventLabel *m_background;
    QVector<NavigationControl *> m_titles;
};
