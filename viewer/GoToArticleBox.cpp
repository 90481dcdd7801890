/*
 * Shows a panel over the viewer in which the user narrows a document's outline by typing and picks
 * an entry to go to. setOutline() fills the model, and each change of the query runs refilter(),
 * which brings the rows, the current row, the focus ring and the count into step. Keys from the
 * query and the list pass through eventFilter(), and choose() turns the current row into a segment
 * number for chosen(). Choosing a row or moving the focus elsewhere closes the panel through
 * dismiss().
 */
#include "viewer/GoToArticleBox.h"

#include "shell/DesignLook.h"
#include "shell/FocusRing.h"
#include "viewer/OutlineListModel.h"
#include "viewer/ViewerTexts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Rows with room for the focus ring inside them, so that it covers no neighbour.
class RoomyRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The ring takes its width at the top and at the bottom of a row, so a ring 2 wide makes each
    // row 4 higher.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 2 * FocusRing::look().width());
    }
};

// A screen reader meets the box as a group of controls over the page, not as a window of its own (a
// frame's role).
QAccessibleInterface *boxAccessible(const QString &key, QObject *object) {
    if (key == QLatin1String("GoToArticleBox") && object && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
    }
    // Null leaves the object to the other accessibility factories.
    return nullptr;
}

} // namespace

GoToArticleBox::GoToArticleBox(QWidget *viewer) : QFrame(viewer) {
    // The static local installs the factory once, however many boxes are made.
    static const bool factory = (QAccessible::installFactory(boxAccessible), true);
    Q_UNUSED(factory);
    setObjectName(QStringLiteral("GoToArticleBox"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setAccessibleName(ViewerTexts::goToArticleTitle());
    setFont(Fonts::design(Fonts::Tahoma, 12));

    m_title = new QLabel(ViewerTexts::goToArticleTitle(), this);
    m_title->setObjectName(QStringLiteral("GoToArticleTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_query = new QLineEdit(this);
    m_query->setObjectName(QStringLiteral("GoToArticleQuery"));
    m_query->setAccessibleName(ViewerTexts::goToArticleQueryName());
    m_query->setPlaceholderText(ViewerTexts::goToArticlePlaceholder());
    m_title->setBuddy(m_query);
    m_model = new OutlineListModel(this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("GoToArticleList"));
    m_list->setAccessibleName(ViewerTexts::goToArticleListName());
    m_list->setModel(m_model);
    // A code has hundreds of articles, a long page tens of thousands: rows of one height are laid out
    // without measuring each.
    m_list->setUniformItemSizes(true);
    m_list->setItemDelegate(new RoomyRows(m_list));
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFocusPolicy(Qt::StrongFocus);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("GoToArticleCount"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(6);
    column->addWidget(m_title);
    column->addWidget(m_query);
    column->addWidget(m_list, 1);
    column->addWidget(m_count);
    setTabOrder(m_query, m_list);

    m_query->installEventFilter(this);
    m_list->installEventFilter(this);
    connect(m_query, &QLineEdit::textChanged, this, &GoToArticleBox::refilter);
    connect(m_list, &QListView::clicked, this, &GoToArticleBox::choose);
    // The list is one Tab stop; the ring marks its current row, as it follows the arrows.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, &GoToArticleBox::ringCurrentRow);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &GoToArticleBox::ringCurrentRow);
    // The box goes when the user turns to the page or the toolbar.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // A null `now` means that no widget has the focus, as when another program comes to the
        // front; the box stays open then.
        if (isVisible() && now && now != this && !isAncestorOf(now)) {
            dismiss();
        }
    });
    // Hidden explicitly, or the box would appear together with its parent.
    hide();
}

void GoToArticleBox::present(const QRect &area, Qt::FocusReason reason) {
    const int height = std::min(MostHeight, area.height() - 2 * Margin);
    const int width = std::min(Width, area.width() - 2 * Margin);
    // Centred across the area and one Margin below its top: a box 400 wide in an area 800 wide
    // that starts at x = 100 gets its left edge at 100 + 200 = 300.
    setGeometry(area.left() + (area.width() - width) / 2, area.top() + Margin, width, height);
    show();
    raise();
    m_query->setFocus(reason);
    m_query->selectAll();
}

// A null outline means it is still being read, which is not the same as an outline without
// entries. The model is emptied in that case, so no rows of an earlier outline can be chosen. A
// query typed meanwhile is applied by refilter() once the outline comes.
void GoToArticleBox::setOutline(const ArticleOutline *outline) {
    m_model->setOutline(outline ? *outline : ArticleOutline());
    m_haveOutline = outline != nullptr;
    if (!m_haveOutline) {
        m_count->setText(ViewerTexts::goToArticleReading());
        m_list->setAccessibleDescription(m_count->text());
        return;
    }
    refilter();
}

void GoToArticleBox::dismiss() {
    if (!isVisible()) {
        return;
    }
    // Asked before hide(), which takes the focus away from a hidden widget.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    Q_EMIT closed(hadFocus);
}

void GoToArticleBox::refilter() {
    if (!m_haveOutline) {
        return;
    }
    m_model->setQuery(m_query->text());
    // The first match becomes current, so Enter in the query goes to it without a step into the
    // list.
    if (m_model->rowCount() > 0) {
        m_list->setCurrentIndex(m_model->index(0));
    }
    m_list->scrollToTop();
    // Called directly as well, because the connected signals stay silent when neither the current
    // row nor the scroll position changes.
    ringCurrentRow();
    showCount();
}

// visualRect() answers in the viewport's coordinates, while the ring is set on the list, hence the
// shift by the viewport's position. A row at y = 20, 24 high, in a viewport at y = 1 with a ring 2
// wide gives an area from y = 23, 20 high. With no current row, or one scrolled out of view, the
// area is empty.
void GoToArticleBox::ringCurrentRow() {
    const QRect row = m_list->visualRect(m_list->currentIndex());
    const QRect shown = row.intersected(m_list->viewport()->rect());
    const int ring = FocusRing::look().width();
    FocusRing::setArea(m_list, shown.isEmpty()
                                   ? QRect()
                                   : shown.translated(m_list->viewport()->pos()).adjusted(ring, ring, -ring, -ring));
}

void GoToArticleBox::showCount() {
    const int total = int(m_model->outline().entries().size());
    const int shown = m_model->rowCount();
    // The total is tested first, since an outline without entries shows no rows either and would
    // otherwise read as a query without a match.
    const QString text = total == 0   ? ViewerTexts::goToArticleNone()
                         : shown == 0 ? ViewerTexts::goToArticleNoMatch()
                                      : ViewerTexts::goToArticleCount(shown, total);
    m_count->setText(text);
    m_list->setAccessibleDescription(text);
}

void GoToArticleBox::choose() {
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid()) {
        return;
    }
    // Read before dismiss(), whose closed() signal runs other code that might change the model and
    // leave the index stale.
    const int segment = current.data(OutlineListModel::SegmentRole).toInt();
    dismiss();
    Q_EMIT chosen(segment);
}

bool GoToArticleBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_list && (event->type() == QEvent::FocusIn || event->type() == QEvent::Resize)) {
        ringCurrentRow(); // the rows are laid out by now, in the box's own font
    }
    if (event->type() != QEvent::KeyPress) {
        return QFrame::eventFilter(watched, event);
    }
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is consumed in both widgets, even when there is no row to choose.
        choose();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // From the query the arrows move in the list, so that a number and Down, Enter is enough.
        if (watched == m_query) {
            // The event sent on comes through this filter again with the list as `watched`, falls
            // out of the switch and reaches the list's own key handling; the focus stays in the
            // query.
            QApplication::sendEvent(m_list, event);
            return true;
        }
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}
