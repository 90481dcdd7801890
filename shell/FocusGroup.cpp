/*
 * Keeps a list as one Tab stop by leaving Qt::TabFocus on a single entry and Qt::NoFocus on the
 * others. The first entry added becomes the stop, and entryFocused hands the policy on to the
 * entry that has the focus. Arrow and page keys are worked out in moveFocus over the entries that
 * can take the focus at that moment. It sets the focus but leaves m_stop alone, so the stop moves
 * when entryFocused is called.
 */
#include "shell/FocusGroup.h"

#include "shell/ActionLabel.h"

FocusGroup::FocusGroup(QObject *parent) : QObject(parent) {}

void FocusGroup::add(ActionLabel *entry) {
    m_entries.append(entry);
    entry->setFocusGroup(this);
    if (!m_stop) {
        m_stop = entry;
        entry->setFocusPolicy(Qt::TabFocus);
    } else {
        entry->setFocusPolicy(Qt::NoFocus);
    }
}

void FocusGroup::setPageBox(QWidget *box) {
    m_pageBox = box;
}

void FocusGroup::entryFocused(ActionLabel *entry) {
    // In an empty group contains() is false, so m_stop is not null below.
    if (entry == m_stop || !m_entries.contains(entry)) {
        return;
    }
    m_stop->setFocusPolicy(Qt::NoFocus);
    entry->setFocusPolicy(Qt::TabFocus);
    m_stop = entry;
}

QList<ActionLabel *> FocusGroup::reachable() const {
    QList<ActionLabel *> entries;
    for (ActionLabel *entry : m_entries) {
        // Asked relative to the window, so entries still count while the window itself is not
        // shown.
        if (entry->isVisibleTo(entry->window()) && entry->isEnabled()) {
            entries.append(entry);
        }
    }
    return entries;
}

// Indexes refer to the `entries` passed in, not to m_entries. With a page of 100 and tops at 0,
// 30, 60, 90 and 120, down from 0 gives 3, as 120 is not below 100.
int FocusGroup::pageTarget(const QList<ActionLabel *> &entries, int from, bool down) const {
    const int last = int(entries.size()) - 1;
    if (!m_pageBox) {
        return down ? last : 0;
    }
    // The entry furthest away whose top still lies within a page's height of this one's, at least the
    // next one.
    const auto top = [&entries](int i) { return entries[i]->mapTo(entries[i]->window(), QPoint(0, 0)).y(); };
    const int page = m_pageBox->height();
    int target = from;
    if (down) {
        for (int i = from + 1; i <= last && top(i) < top(from) + page; ++i) {
            target = i;
        }
        return target == from ? std::min(from + 1, last) : target;
    }
    for (int i = from - 1; i >= 0 && top(i) > top(from) - page; --i) {
        target = i;
    }
    return target == from ? std::max(from - 1, 0) : target;
}

bool FocusGroup::moveFocus(ActionLabel *from, int key) {
    const QList<ActionLabel *> entries = reachable();
    const int at = int(entries.indexOf(from));
    // A hidden or disabled `from` is not in the list, so its key counts as unhandled.
    if (at < 0) {
        return false;
    }
    int target = at;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        target = std::max(at - 1, 0);
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        target = std::min(at + 1, int(entries.size()) - 1);
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = int(entries.size()) - 1;
        break;
    case Qt::Key_PageUp:
        target = pageTarget(entries, at, false);
        break;
    case Qt::Key_PageDown:
        target = pageTarget(entries, at, true);
        break;
    default:
        return false;
    }
    if (target != at) {
        // As Tab would: the entry takes the look the keyboard gives and the ring.
        entries[target]->setFocus(target > at ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    // True at the ends too: the key is used up though the focus stays.
    return true;
}

void OrderTabStops(const QList<QWidget *> &stops) {
    // Qt links no control that takes no focus, and the entries of a group other than its stop take none.
    QList<QWidget *> muted;
    for (QWidget *stop : stops) {
        if (stop->focusPolicy() == Qt::NoFocus) {
            stop->setFocusPolicy(Qt::TabFocus);
            muted.append(stop);
        }
    }
    for (qsizetype i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    }
    // The links outlast the policy; left on Qt::TabFocus, these entries would become Tab stops of
    // their own.
    for (QWidget *stop : muted) {
        stop->setFocusPolicy(Qt::NoFocus);
    }
}
