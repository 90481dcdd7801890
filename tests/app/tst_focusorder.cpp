// Every window's Tab order as the window reads, derived from the places of its controls (never typed a
// second time), in the states that change which controls take Tab; the focus ring round every stop,
// and how well it stands out there.
#include "app/ProgramWindows.h"
#include "app/pelaqe.h"
#include "app/phome.h"
#include "app/pinfo.h"
#include "app/pmyform.h"
#include "calc/POpen_calc.h"
#include "catalogue/CategoryPanelGroup.h"
#include "catalogue/PMenu1.h"
#include "catalogue/PMenu2.h"
#include "catalogue/PMenu3.h"
#include "search/core/SearchDataset.h"
#include "search/paxtar.h"
#include "shell/FocusRing.h"
#include "shell/KarvenikApplication.h"
#include "shell/Navigator.h"
#include "shell/WebEngineEnvironment.h"
#include "shell/core/NavState.h"
#include "tests/common/ModalWatcher.h"
#include "tests/common/NavigatorReset.h"
#include "tests/common/ReadingOrder.h"
#include "tests/common/RequireControl.h"
#include "tests/common/RingContrast.h"
#include "tests/common/RingPlace.h"
#include "viewer/POpen_browser.h"

#include <QCheckBox>
#include <QDir>
#include <QFocusFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWebEngineView>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Each window as its opener creates it, with the request it reads while being created.
std::unique_ptr<QWidget> makeWindow(const QString &name, quint16 group) {
    navState().AppDir = QDir::toNativeSeparators(QStringLiteral(KARVENIK_ROOT_DIR "/program")) + QDir::separator();
    navState().SelectedGroup = group;
    navState().DocKind = dkLabourCode;
    navState().DocNumber = 3;
    if (name == u"Form1") {
        return std::make_unique<TForm1>();
    }
    if (name == u"TFMenu1") {
        return std::make_unique<TFMenu1>();
    }
    if (name == u"TFMenu2") {
        return std::make_unique<TFMenu2>();
    }
    if (name == u"TFMenu3") {
        return std::make_unique<TFMenu3>();
    }
    if (name == u"faxtar") {
        return std::make_unique<Tfaxtar>();
    }
    if (name == u"Tfhome") {
        return std::make_unique<Tfhome>();
    }
    if (name == u"Tfelaqe") {
        return std::make_unique<Tfelaqe>();
    }
    if (name == u"Tfinfo") {
        return std::make_unique<Tfinfo>();
    }
    if (name == u"TFOpen_browser") {
        return std::make_unique<TFOpen_browser>();
    }
    return std::make_unique<TFOpen_calc>();
}

// The control a stop belongs to: the document view for the engine's own widget inside it.
QWidget *controlOf(QWidget *w) {
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (qobject_cast<QWebEngineView *>(p)) {
            return p;
        }
    }
    return w;
}

QString nameOf(QWidget *w) {
    return w ? controlOf(w)->objectName() : u"(none)"_s;
}

// A radio button Tab passes over: one of a group of exclusive buttons in which another is chosen.
bool passedOverRadio(const QWidget *w) {
    const auto *radio = qobject_cast<const QRadioButton *>(w);
    if (!radio || radio->isChecked() || !radio->autoExclusive()) {
        return false;
    }
    for (const QRadioButton *other : radio->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
        if (other != radio && other->isChecked() && other->autoExclusive()) {
            return true;
        }
    }
    return false;
}

// The controls of `window` that say they take Tab, as Qt decides it.
QList<QWidget *> tabStopsOf(QWidget *window) {
    QList<QWidget *> stops;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isVisibleTo(window) &&
            w->isEnabled() && !passedOverRadio(w) && !stops.contains(controlOf(w))) {
            stops << controlOf(w);
        }
    }
    return stops;
}

QStringList names(const QList<QWidget *> &widgets) {
    QStringList result;
    for (QWidget *w : widgets) {
        result << nameOf(w);
    }
    return result;
}

} // namespace

class FocusOrderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void tabOrder_data();
    void tabOrder();

private:
    void show(const QString &name, quint16 group);
    void prepare(const QString &state);
    QWidget *press(Qt::Key key);
    void checkRing(QWidget *stop);
    std::unique_ptr<NavigatorReset> registrations;
    std::unique_ptr<QWidget> window;
};

void FocusOrderTest::init() {
    // The mouse leads as the row begins: a window opens showing no ring.
    QWidget pointed;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&pointed, &press);
    navState() = NavState{};
    registrations = std::make_unique<NavigatorReset>();
    searchDataset().setDatabaseFile(QStringLiteral(KARVENIK_ROOT_DIR "/DB/base.db"));
}

void FocusOrderTest::cleanup() {
    window.reset();
    registrations.reset();
}

void FocusOrderTest::show(const QString &name, quint16 group) {
    window = makeWindow(name, group);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

// Puts the window in a state that changes its stops, as the user would.
void FocusOrderTest::prepare(const QString &state) {
    if (state == u"results") {
        RequireControl<QLineEdit>(window.get(), "Edit1")->setText(u"əmək"_s);
        RequireControl<QCheckBox>(window.get(), "CheckBox1")->setChecked(true);
        RequireControl<QRadioButton>(window.get(), "RadioButton2")->setChecked(true);
        RequireControl<QPushButton>(window.get(), "AdvSmoothButton1")->click();
        QTRY_VERIFY(RequireControl<QWidget>(window.get(), "DBCtrlGrid1")->isVisible());
    } else if (state == u"privileged") {
        RequireControl<QRadioButton>(window.get(), "AdvOfficeRadioButton1")->click();
        RequireControl<QCheckBox>(window.get(), "AdvOfficeCheckBox1")->click();
        QVERIFY(RequireControl<QWidget>(window.get(), "AdvMoneyEdit2")->isEnabled());
    } else if (state == u"catalogue collapsed") {
        RequireControl<CategoryPanel>(window.get(), "CategoryPanel1")->setCollapsed(true);
    }
}

QWidget *FocusOrderTest::press(Qt::Key key) {
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    QTest::keyClick(target, key);
    return QApplication::focusWidget();
}

// The ring surrounds the focused control and stands out from what it covers and from what is next to it.
void FocusOrderTest::checkRing(QWidget *stop) {
    const QRect ring = RingPlaceIn(window.get());
    QVERIFY2(!ring.isNull(), qPrintable(u"no ring round "_s + nameOf(stop)));
    const QRect control(stop->mapTo(window.get(), QPoint(0, 0)), stop->size());
    QVERIFY2(ring.intersects(control) && control.contains(ring.center()),
             qPrintable(u"the ring is not round "_s + nameOf(stop)));
    auto *overlay = window->findChild<QFocusFrame *>(u"FocusRing"_s, Qt::FindDirectChildrenOnly);
    QVERIFY(overlay);
    const QImage with = window->grab().toImage();
    overlay->hide();
    const QImage without = window->grab().toImage();
    overlay->show();
    const RingContrast::Figures f = RingContrast::measure(with, without, ring, FocusRing::look().width());
    qInfo("%-22s ring %4dx%-3d at %4d,%-3d  against what it covers %5.1f:1, against the pixels next to it %5.1f:1",
          qPrintable(nameOf(stop)), ring.width(), ring.height(), ring.x(), ring.y(), f.covered, f.adjacent);
    QVERIFY2(f.covered >= 3.0, qPrintable(u"%1: %2:1 against what it covers"_s.arg(nameOf(stop)).arg(f.covered)));
    QVERIFY2(f.adjacent >= 3.0, qPrintable(u"%1: %2:1 against its neighbours"_s.arg(nameOf(stop)).arg(f.adjacent)));
}

void FocusOrderTest::tabOrder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("state");
    QTest::newRow("main window") << u"Form1"_s << 1 << QString();
    QTest::newRow("TFMenu1") << u"TFMenu1"_s << 1 << QString();
    QTest::newRow("TFMenu1, catalogue collapsed") << u"TFMenu1"_s << 1 << u"catalogue collapsed"_s;
    QTest::newRow("TFMenu2") << u"TFMenu2"_s << 1 << QString();
    for (int group = 1; group <= 4; ++group) {
        QTest::addRow("TFMenu3, group %d", group) << u"TFMenu3"_s << group << QString();
    }
    QTest::newRow("search window") << u"faxtar"_s << 1 << QString();
    QTest::newRow("search window with results") << u"faxtar"_s << 1 << u"results"_s;
    QTest::newRow("calculator") << u"TFOpen_calc"_s << 1 << QString();
    QTest::newRow("calculator, privileged, minimum wage unlocked") << u"TFOpen_calc"_s << 1 << u"privileged"_s;
    QTest::newRow("viewer") << u"TFOpen_browser"_s << 1 << QString();
    QTest::newRow("About") << u"Tfhome"_s << 1 << QString();
    QTest::newRow("Contact") << u"Tfelaqe"_s << 1 << QString();
    QTest::newRow("maker info") << u"Tfinfo"_s << 1 << QString();
}

void FocusOrderTest::tabOrder() {
    QFETCH(QString, name);
    QFETCH(int, group);
    QFETCH(QString, state);
    show(name, quint16(group));
    // A window opens showing no ring, whatever holds the focus: nothing the design does not have.
    QVERIFY(RingPlaceIn(window.get()).isNull());
    QWidget *opening = QApplication::focusWidget();
    const bool openedOnWindow = !opening || opening == window.get();
    prepare(state);
    const QList<QWidget *> expected = ReadingOrder::of(tabStopsOf(window.get()), window.get());
    qInfo("as the window reads: %s", qPrintable(names(expected).join(u", "_s)));
    if (expected.isEmpty()) {
        // Nothing to reach: Tab chooses nothing and shows no ring.
        QWidget *after = press(Qt::Key_Tab);
        QVERIFY(!after || after == window.get());
        QVERIFY(RingPlaceIn(window.get()).isNull());
        return;
    }
    if (state.isEmpty() && !qobject_cast<QWebEngineView *>(controlOf(opening))) {
        // From the focus a window opens with, before any key: Shift+Tab leads to the stop before it (the
        // last, from a window that opens with nothing chosen), and Tab back again.
        QWidget *before = expected.last();
        if (!openedOnWindow) {
            const qsizetype at = expected.indexOf(controlOf(opening));
            QVERIFY2(at >= 0, qPrintable(u"opens on "_s + nameOf(opening)));
            before = expected[(at + expected.size() - 1) % expected.size()];
        }
        QCOMPARE(nameOf(press(Qt::Key_Backtab)), nameOf(before));
        QCOMPARE(nameOf(press(Qt::Key_Tab)), nameOf(openedOnWindow ? expected.first() : opening));
    }
    // Round the window from the first control: every stop once, in the order of the places, with the ring.
    expected.first()->setFocus(Qt::TabFocusReason);
    QList<QWidget *> walked{expected.first()};
    checkRing(QApplication::focusWidget());
    for (int i = 0; i < 80; ++i) {
        QWidget *stop = press(Qt::Key_Tab);
        if (controlOf(stop) == expected.first()) {
            break;
        }
        walked << controlOf(stop);
        QVERIFY2(stop && stop != window.get(), "Tab stops at the window itself, where nothing looks chosen");
        checkRing(stop);
        if (controlOf(stop) != stop) {
            break; // Tab goes on through the page's own links; Shift+Tab from the first control leads back here
        }
    }
    QCOMPARE(names(walked), names(expected));
    // Shift+Tab goes the same way back, round to the first control again.
    expected.first()->setFocus(Qt::TabFocusReason);
    QList<QWidget *> back;
    for (int i = 0; i < expected.size(); ++i) {
        back.prepend(controlOf(press(Qt::Key_Backtab)));
        if (qobject_cast<QWebEngineView *>(back.first())) {
            break; // into the page, at its last link
        }
    }
    QCOMPARE(names(back), names(expected.mid(expected.size() - back.size())));
}

int main(int argc, char **argv) {
    PrepareWebEngineEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KarvenikApplication app(argc, argv);
    RegisterProgramWindows();
    FocusOrderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_focusorder.moc"
