#include "shell/AccessibleActionLabel.h"

#include "shell/ActionLabel.h"

#include <QAccessibleWidget>
#include <mutex>

namespace {

/// What a screen reader sees of an ActionLabel: its name as one line, its role, its focus, and the
/// press action next to Qt's own focus action.
class AccessibleActionLabel : public QAccessibleWidget {
public:
    explicit AccessibleActionLabel(ActionLabel *label) : QAccessibleWidget(label, label->accessibleRole()) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return label()->spokenName();
        }
        if (t == QAccessible::Description && !label()->toolTip().isEmpty()) {
            return OneLine(label()->toolTip());
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // An entry of a list is reached by the arrow keys, though only the list's stop takes Tab.
        if (label()->focusGroup()) {
            s.focusable = true;
        }
        if (const QVariant selected = label()->property("selected"); selected.isValid()) {
            s.selectable = true;
            s.selected = selected.toBool();
        }
        const QVariant expanded = label()->property("expanded");
        if (expanded.isValid()) {
            s.expandable = true;
            s.expanded = expanded.toBool();
            s.collapsed = !expanded.toBool();
        }
        return s;
    }

    QStringList actionNames() const override {
        QStringList names = QStringList{pressAction()} + QAccessibleWidget::actionNames();
        // An entry of a list takes the focus from a screen reader as from the arrow keys.
        if (label()->focusGroup() && !names.contains(setFocusAction())) {
            names << setFocusAction();
        }
        return names;
    }

    void doAction(const QString &action) override {
        if (action == pressAction()) {
            label()->press();
            return;
        }
        if (action == setFocusAction() && label()->focusGroup()) {
            label()->setFocus(Qt::OtherFocusReason);
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    ActionLabel *label() const { return static_cast<ActionLabel *>(widget()); }
};

QAccessibleInterface *factory(const QString &, QObject *object) {
    if (auto *label = qobject_cast<ActionLabel *>(object)) {
        return new AccessibleActionLabel(label);
    }
    // Null lets Qt go on to its other factories, so other widgets keep their usual interface.
    return nullptr;
}

} // namespace

void InstallAccessibleActionLabels() {
    // Every ActionLabel constructor calls this; only the first call registers the factory.
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(factory); });
}
