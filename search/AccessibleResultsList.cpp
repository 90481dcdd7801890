/*
 * Presents the whole search result to screen readers through Qt's accessibility interfaces,
 * although only the visible panels are widgets. The installed factory answers for a ResultsGrid
 * with a list object, which makes row items on demand and keeps their ids until the grid's
 * generation changes. A row item holds only its number and generation and reads the rest from the
 * grid and dataset when asked. In the other direction, AnnounceCurrentRow sends events that name a
 * row by its index, which Qt resolves through the list's child().
 */
#include "search/AccessibleResultsList.h"

#include "search/ResultsGrid.h"
#include "search/core/SearchDataset.h"
#include "shell/ActionLabel.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>
#include <mutex>

namespace {

/// One row of the result, shown or not: a list item of no widget of its own.
class AccessibleResultRow : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleResultRow(ResultsGrid *grid, int row, quint64 generation)
        : m_grid(grid), m_row(row), m_generation(generation) {}

    bool isValid() const override {
        // The generation is compared because a new result may have a row of the same number: row 3
        // of the old search must not speak for row 3 of the new one. The null test comes first, as
        // a reader can ask after the grid is gone.
        return m_grid && m_grid->resultGeneration() == m_generation && m_row < m_grid->dataset()->count();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_grid.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) {
            return QString();
        }
        switch (t) {
        case QAccessible::Name:
            return OneLine(m_grid->dataset()->header1(m_row));
        case QAccessible::Description:
            // Where the row stands in the whole result, as a screen reader cannot count the rows that
            // are not painted: "3 / 34".
            return QStringLiteral("%1 / %2").arg(m_row + 1).arg(m_grid->dataset()->count());
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    // The grid gives the panel's place in its own coordinates, while accessibility wants screen
    // coordinates, so the corner is mapped and the size kept. A row that is not painted has a null
    // rect.
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect shown = m_grid->rowRect(m_row);
        return shown.isNull() ? QRect() : QRect(m_grid->mapToGlobal(shown.topLeft()), shown.size());
    }

    // A stale row reports only that it is invalid. A row scrolled out of view stays valid and
    // selectable and is merely marked as not visible, so that a reader can still walk to it.
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool current = m_grid->dataset()->currentRow() == m_row;
        s.selectable = true;
        s.selected = current;
        s.focusable = true;
        s.focused = current && m_grid->hasFocus();
        if (m_grid->rowRect(m_row).isNull()) {
            s.invisible = true;
            s.offscreen = true;
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        // With two base classes the action part has an address of its own, so the cast must be
        // made before the pointer becomes a void pointer.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override {
        // openRow takes a row of the dataset, not a panel, so a row that is off the screen can be
        // pressed too.
        if (action == pressAction() && isValid()) {
            m_grid->openRow(m_row);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<ResultsGrid> m_grid;
    int m_row;
    quint64 m_generation;
};

/// The list: as many items as the result has rows, whichever of them are painted.
class AccessibleResultsList : public QAccessibleWidget {
public:
    explicit AccessibleResultsList(ResultsGrid *grid) : QAccessibleWidget(grid, QAccessible::List) {}
    // The row items belong to Qt's accessibility cache and not to this object, so they have to be
    // removed from it explicitly.
    ~AccessibleResultsList() override { forgetRows(); }

    int childCount() const override { return grid()->dataset()->count(); }

    QAccessibleInterface *child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // This check must come before the lookup, or a cached item of the earlier result would be
        // returned, which reports itself invalid from then on.
        if (m_generation != grid()->resultGeneration()) {
            forgetRows(); // a new search: the rows of the old one are gone
            m_generation = grid()->resultGeneration();
        }
        if (const auto found = m_rows.constFind(index); found != m_rows.constEnd()) {
            return QAccessible::accessibleInterface(*found);
        }
        auto *row = new AccessibleResultRow(grid(), index, m_generation);
        // Registering hands the item over to Qt, so the hash keeps the id and no owning pointer.
        // Later calls for the same index return the same item.
        m_rows.insert(index, QAccessible::registerAccessibleInterface(row));
        return row;
    }

    // Finds only items that child() has already made for the cached result; for others the answer
    // is -1. The hash is keyed by row, so the search by pointer has to walk it.
    int indexOfChild(const QAccessibleInterface *child) const override {
        for (auto it = m_rows.constBegin(); it != m_rows.constEnd(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child) {
                return it.key();
            }
        }
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override {
        const QPoint at = grid()->mapFromGlobal(QPoint(x, y));
        // The search starts at the first painted row and ends at the first one without a rect, so
        // a long result costs no more than the visible rows.
        for (int row = grid()->topRow(); row < childCount(); ++row) {
            const QRect shown = grid()->rowRect(row);
            if (shown.isNull()) {
                break;
            }
            if (shown.contains(at)) {
                return child(row);
            }
        }
        return nullptr;
    }

    QAccessibleInterface *focusChild() const override {
        const int current = grid()->dataset()->currentRow();
        // A negative current row means there is none, and without the keyboard focus no row has it
        // either.
        return grid()->hasFocus() && current >= 0 ? child(current) : nullptr;
    }

private:
    // The cast holds because the constructor accepts nothing but a ResultsGrid.
    ResultsGrid *grid() const { return static_cast<ResultsGrid *>(widget()); }

    void forgetRows() const {
        for (QAccessible::Id id : std::as_const(m_rows)) {
            QAccessible::deleteAccessibleInterface(id);
        }
        m_rows.clear();
    }

    // The cache is mutable because child() is const in Qt's interface but has to fill it.
    mutable QHash<int, QAccessible::Id> m_rows;
    mutable quint64 m_generation = 0;
};

QAccessibleInterface *factory(const QString &, QObject *object) {
    if (auto *grid = qobject_cast<ResultsGrid *>(object)) {
        return new AccessibleResultsList(grid);
    }
    // A null answer tells Qt that this factory does not serve the object, so others can be asked.
    return nullptr;
}

} // namespace

void InstallAccessibleResultsList() {
    static std::once_flag once;
    // Each ResultsGrid calls this from its constructor, and a repeated installation would be
    // pointless.
    std::call_once(once, [] { QAccessible::installFactory(factory); });
}

void AnnounceCurrentRow(ResultsGrid *grid) {
    const int current = grid->dataset()->currentRow();
    // Without this test, a row changed from elsewhere would pull a reader away from the widget
    // that has the focus.
    if (current < 0 || !grid->hasFocus()) {
        return;
    }
    QAccessibleEvent selection(grid, QAccessible::SelectionAdd);
    // The child index is the dataset row itself, since the list has one child for each row in the
    // same order.
    selection.setChild(current);
    QAccessible::updateAccessibility(&selection);
    QAccessibleEvent focus(grid, QAccessible::Focus);
    focus.setChild(current);
    QAccessible::updateAccessibility(&focus);
}
