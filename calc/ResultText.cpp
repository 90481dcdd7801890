/*
 * Gives result labels an accessible interface of their own. The first label constructed installs a
 * factory, which turns down objects that are not result labels; for the rest it makes an interface
 * that answers with the label's accessible name and adds its controller to the relations.
 */
#include "calc/ResultText.h"

#include <QAccessibleWidget>
#include <mutex>

namespace {

class AccessibleResultText : public QAccessibleWidget {
public:
    explicit AccessibleResultText(ResultText *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return widget()->accessibleName();
        }
        return QAccessibleWidget::text(t);
    }

    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        // The cast holds because the factory makes this interface only for a ResultText. The
        // controller is null until set and again once that widget is destroyed.
        QWidget *controller = static_cast<const ResultText *>(widget())->controller();
        if ((match & QAccessible::Controller) && controller) {
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(controller)) {
                found.append({iface, QAccessible::Controller});
            }
        }
        return found;
    }
};

QAccessibleInterface *factory(const QString &, QObject *object) {
    if (auto *label = qobject_cast<ResultText *>(object)) {
        return new AccessibleResultText(label);
    }
    // Null lets Qt go on to its other factories.
    return nullptr;
}

} // namespace

ResultText::ResultText(QWidget *parent) : QLabel(parent) {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(factory); });
}
