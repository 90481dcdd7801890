#pragma once

#include "viewer/core/ArticleOutline.h"

#include <QAbstractListModel>

/// The rows of "Maddəyə keç": the entries of a page's outline that a query keeps, best first. Articles
/// read plainly, chapters, parts and other headings in bold, so that the page's structure shows.
class OutlineListModel : public QAbstractListModel {
    Q_OBJECT
public:
    /// The text segment an entry starts at, where the page is scrolled to.
    static constexpr int SegmentRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    /// A page's outline; every entry is shown until a query is set.
    void setOutline(const ArticleOutline &outline);
    /// Keeps the entries `query` keeps (ArticleOutline::filter).
    void setQuery(const QString &query);
    const ArticleOutline &outline() const { return m_outline; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    ArticleOutline m_outline;
    QList<int> m_rows; // indexes into the outline's entries
};
