#include "shell/QtControlNames.h"

#include <QWidget>

namespace {

// Which control is named what: a class it is of (the preview's boxes are of a private kind of
// QLineEdit), its parent's exact class, a class of the window it is in (empty: any window).
struct NameRule {
    const char *control;
    const char *parent;
    const char *window;
    const char *name; // UTF-8
};
constexpr NameRule Rules[] = {
    {"QLineEditIconButton", "QLineEdit", "", "Mətni təmizlə"},
    {"QLineEdit", "QComboBox", "QPrintPreviewDialog", "Miqyas"},
    {"QLineEdit", "QWidget", "QPrintPreviewDialog", "Səhifə nömrəsi"},
};

bool isClass(const QObject *object, const char *name) {
    return object && qstrcmp(object->metaObject()->className(), name) == 0;
}

} // namespace

void QtControlNames::nameControls(QWidget *window) {
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->accessibleName().isEmpty()) {
            continue;
        }
        for (const NameRule &rule : Rules) {
            if (control->inherits(rule.control) && isClass(control->parentWidget(), rule.parent) &&
                (!*rule.window || control->window()->inherits(rule.window))) {
                control->setAccessibleName(QString::fromUtf8(rule.name));
                break;
            }
        }
    }
}
