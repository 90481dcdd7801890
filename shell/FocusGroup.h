#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class ActionLabel;
class QWidget;

/// The entries of one list (the titles of a section screen, the entries of a navigation panel) as one
/// Tab stop: Tab and Shift+Tab come in at the entry focused last, the first until then, and go on past
/// the others; Up and Left move to the entry before, Down and Right to the one after, Home and End to
/// the first and the last, Page Up and Page Down a page's height of the list's box up or down (to the
/// first and the last in a list that does not scroll). The moves stop at the ends. Only the stop takes
/// Tab; a screen reader still finds every entry focusable.
///   auto *titles = new FocusGroup(list);
///   for (ActionLabel *title : list->titles()) titles->add(title);
///   titles->setPageBox(list->viewport());
class FocusGroup : public QObject {
    Q_OBJECT
public:
    explicit FocusGroup(QObject *parent);

    /// Adds an entry after the others: the keys move in the order of adding.
    void add(ActionLabel *entry);
    /// The box whose height one Page Up or Page Down moves.
    void setPageBox(QWidget *box);

    const QList<ActionLabel *> &entries() const { return m_entries; }

    /// Moves the focus for `key` pressed on `from`; false for a key the list leaves alone.
    bool moveFocus(ActionLabel *from, int key);
    /// `entry` has the focus: Tab comes back in at it.
    void entryFocused(ActionLabel *entry);

private:
    QList<ActionLabel *> reachable() const;
    int pageTarget(const QList<ActionLabel *> &entries, int from, bool down) const;

    QList<ActionLabel *> m_entries;
    ActionLabel *m_stop = nullptr; // the entry Tab comes in at
    QPointer<QWidget> m_pageBox;
};

/// Links the controls into the order Tab reaches them, the first to the last. An entry of a FocusGroup
/// takes its place too, so that it leads on from there once it is the group's stop.
void OrderTabStops(const QList<QWidget *> &stops);
