/*
 * Presents a filtered outline as a flat list: m_rows holds indexes into the model's own copy of
 * the outline, and a new outline or query rebuilds them within a model reset.
 */
#include "viewer/OutlineListModel.h"

#include <QFont>

void OutlineListModel::setOutline(const ArticleOutline &outline) {
    beginResetModel();
    m_outline = outline;
    // The old indexes fit only the old outline; an earlier query is not applied again.
    m_rows = m_outline.filter(QString());
    endResetModel();
}

void OutlineListModel::setQuery(const QString &query) {
    beginResetModel();
    m_rows = m_outline.filter(query);
    endResetModel();
}

int OutlineListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant OutlineListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    // With m_rows {4, 1}, row 0 shows entry 4.
    const OutlineEntry &entry = m_outline.entries().at(m_rows.at(index.row()));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return entry.label;
    case Qt::FontRole:
        if (entry.kind != OutlineEntry::Kind::Article) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        // An empty value leaves the view's own font.
        return {};
    case SegmentRole:
        return entry.segment;
    default:
        return {};
    }
}
