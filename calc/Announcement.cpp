/*
 * Has a screen reader speak a sentence: announce() stores it and shows an empty widget afresh, and
 * the interface that factory() builds reads it back as the widget's name.
 */
#include "calc/Announcement.h"

#include <QAccessibleWidget>
#include <mutex>

namespace {

// A notification named by its last sentence.
class AccessibleAnnouncement : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncement(Announcement *announcement)
        : QAccessibleWidget(announcement, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            // The cast holds because factory() builds this interface for an Announcement alone.
            return static_cast<const Announcement *>(widget())->text();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *factory(const QString &, QObject *object) {
    if (auto *announcement = qobject_cast<Announcement *>(object)) {
        return new AccessibleAnnouncement(announcement);
    }
    // Null leaves other widgets to Qt's remaining factories.
    return nullptr;
}

} // namespace

Announcement::Announcement(const QString &objectName, QWidget *parent) : QWidget(parent) {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(factory); });
    setObjectName(objectName);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcement::announce(const QString &text) {
    // Stored before show(), so that a reader asking for the name on appearance gets the new
    // sentence.
    m_text = text;
    // Appearing is what a screen reader speaks a notification on; one already shown appears again.
    hide();
    show();
}
