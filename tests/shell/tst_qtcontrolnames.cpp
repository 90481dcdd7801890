// The controls inside Qt's own widgets that Qt leaves unnamed get a name a screen reader says, given
// where their window is made: the clear button of an edit box and the print preview's zoom and page boxes.
#include "shell/KarvenikApplication.h"
#include "shell/QtControlNames.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What a screen reader says for each edit box and each button of an edit box, by class and parent class.
QStringList spokenNames(QWidget *window) {
    QStringList names;
    // findChildren goes through the whole tree below the window, not just its direct children, so
    // parentWidget() is set for each control seen here.
    for (QWidget *control : window->findChildren<QWidget *>()) {
        // isVisibleTo asks whether the control would show if the window did. Controls hidden on
        // their own account are passed over, and so is whatever neither is a line edit nor sits
        // directly in one.
        if (!control->isVisibleTo(window) ||
            !(qobject_cast<QLineEdit *>(control) || qobject_cast<QLineEdit *>(control->parentWidget()))) {
            continue;
        }
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
        names << u"%1 in %2: %3"_s.arg(QLatin1String(control->metaObject()->className()),
                                       QLatin1String(control->parentWidget()->metaObject()->className()),
                                       iface ? iface->text(QAccessible::Name) : u"(none)"_s);
    }
    // The order of the search follows the object tree. Sorted, the list can be compared with
    // expected lists written in alphabetical order.
    names.sort();
    return names;
}

using WindowMaker = std::function<std::unique_ptr<QWidget>()>;

} // namespace

// The table holds makers rather than windows: Qt Test runs the whole data function first, and a
// maker lets named() build a window just for its own row and drop it at the end.
class QtControlNamesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void named_data();
    void named();
};

void QtControlNamesTest::named_data() {
    QTest::addColumn<WindowMaker>("make");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("edit box with a clear button") << WindowMaker([] {
        auto window = std::make_unique<QDialog>();
        // The text matters: a clear button shows while there is something to clear, and
        // spokenNames() skips hidden controls.
        auto *edit = new QLineEdit(u"iş"_s, window.get());
        edit->setAccessibleName(u"Axtarılan"_s);
        edit->setClearButtonEnabled(true);
        return window;
    }) << QStringList{u"QLineEdit in QDialog: Axtarılan"_s, u"QLineEditIconButton in QLineEdit: Mətni təmizlə"_s};
    QTest::newRow("a name given stays") << WindowMaker([] {
        auto window = std::make_unique<QDialog>();
        auto *edit = new QLineEdit(window.get());
        edit->setClearButtonEnabled(true);
        edit->setText(u"iş"_s);
        for (QWidget *child : edit->findChildren<QWidget *>()) {
            // The button's class is private to Qt, so it is found by its class name, not by a
            // cast.
            if (child->inherits("QLineEditIconButton")) {
                child->setAccessibleName(u"Sil"_s);
            }
        }
        edit->setAccessibleName(u"Ad"_s);
        return window;
    }) << QStringList{u"QLineEdit in QDialog: Ad"_s, u"QLineEditIconButton in QLineEdit: Sil"_s};
    QTest::newRow("print preview") << WindowMaker([] {
        // The dialog keeps the pointer to the printer, so the printer has to outlive this maker.
        // Being static, it is made at the first call, when the application object already exists.
        static QPrinter printer;
        return std::make_unique<QPrintPreviewDialog>(&printer);
    }) << QStringList{u"LineEdit in QComboBox: Miqyas"_s, u"LineEdit in QWidget: Səhifə nömrəsi"_s};
}

void QtControlNamesTest::named() {
    QFETCH(WindowMaker, make);
    QFETCH(QStringList, expected);
    std::unique_ptr<QWidget> window = make();
    // Names are given before the window is shown, so a control that Qt made only on showing would
    // be missing its name in the comparison.
    QtControlNames::nameControls(window.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(spokenNames(window.get()), expected);
}

int main(int argc, char **argv) {
    KarvenikApplication app(argc, argv);
    QtControlNamesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtcontrolnames.moc"
