// Every window of the program without a mouse and through a screen reader's eyes: the Tab order, a
// name, a role and an action on every stop, Esc and Ctrl+W, Ctrl+Q on the main window, and the title
// each window gives the system.
#include "app/ProgramWindows.h"
#include "app/pelaqe.h"
#include "app/phome.h"
#include "app/pinfo.h"
#include "app/pmyform.h"
#include "calc/POpen_calc.h"
#include "catalogue/PMenu1.h"
#include "catalogue/PMenu2.h"
#include "catalogue/PMenu3.h"
#include "search/paxtar.h"
#include "shell/ActionLabel.h"
#include "shell/FocusRing.h"
#include "shell/KarvenikApplication.h"
#include "shell/Navigator.h"
#include "shell/WebEngineEnvironment.h"
#include "shell/core/NavState.h"
#include "tests/common/EventLoopMarker.h"
#include "tests/common/NavigatorReset.h"
#include "tests/common/RequireControl.h"
#include "tests/common/RingPlace.h"
#include "viewer/POpen_browser.h"

#include <QAccessible>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Factory = std::function<std::unique_ptr<QWidget>()>;

// Each window as its opener creates it, with the request it reads while being created.
std::unique_ptr<QWidget> makeWindow(const QString &name) {
    navState().AppDir = QDir::toNativeSeparators(QStringLiteral(KARVENIK_ROOT_DIR "/program")) + QDir::separator();
    navState().SelectedGroup = 1;
    navState().DocKind = dkLabourCode;
    navState().DocNumber = 3;
    const std::map<QString, Factory> windows = {
        {u"Form1"_s, [] { return std::make_unique<TForm1>(); }},
        {u"TFMenu1"_s, [] { return std::make_unique<TFMenu1>(); }},
        {u"TFMenu2"_s, [] { return std::make_unique<TFMenu2>(); }},
        {u"TFMenu3"_s, [] { return std::make_unique<TFMenu3>(); }},
        {u"faxtar"_s, [] { return std::make_unique<Tfaxtar>(); }},
        {u"Tfhome"_s, [] { return std::make_unique<Tfhome>(); }},
        {u"Tfelaqe"_s, [] { return std::make_unique<Tfelaqe>(); }},
        {u"Tfinfo"_s, [] { return std::make_unique<Tfinfo>(); }},
        {u"TFOpen_browser"_s, [] { return std::make_unique<TFOpen_browser>(); }},
        {u"TFOpen_calc"_s, [] { return std::make_unique<TFOpen_calc>(); }},
    };
    return windows.at(name)();
}

// The roles a control that does something may have; a static text or a picture does nothing.
bool actsAsControl(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::Link:
    case QAccessible::ListItem:
    case QAccessible::List:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::Document:
    case QAccessible::WebDocument:
    case QAccessible::Grouping:
        return true;
    default:
        return false;
    }
}

// What a screen reader would miss at one stop, or nothing.
QString stopFault(QWidget *stop) {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(stop);
    if (!iface) {
        return stop->objectName() + u": no accessible interface"_s;
    }
    QStringList faults;
    const QString name = iface->text(QAccessible::Name);
    if (name.isEmpty()) {
        faults << u"no name"_s;
    } else if (name != name.simplified()) {
        faults << u"name not on one line: \"%1\""_s.arg(name);
    }
    if (!actsAsControl(iface->role())) {
        faults << u"role %1"_s.arg(int(iface->role()));
    }
    QAccessibleActionInterface *actions = iface->actionInterface();
    if (!actions || actions->actionNames().isEmpty()) {
        faults << u"no action"_s;
    } else if (qobject_cast<ActionLabel *>(stop) &&
               !actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
        faults << u"no press action"_s;
    }
    return faults.isEmpty() ? QString() : stop->objectName() + u": "_s + faults.join(u", "_s);
}

// The document view a stop belongs to: the engine's own widget inside it takes the focus for it.
QWebEngineView *viewOf(QWidget *stop) {
    for (QWidget *w = stop; w; w = w->parentWidget()) {
        if (auto *view = qobject_cast<QWebEngineView *>(w)) {
            return view;
        }
    }
    return nullptr;
}

// Where the page's own focus is: the place in document order of its focused element, or -1 when no
// element has it (the page itself, or the focus has left the page).
int pageFocus(QWebEngineView *view) {
    auto at = std::make_shared<std::optional<int>>(); // the answer may come after a wait that gave up
    view->page()->runJavaScript(
        u"(() => { const e = document.activeElement;"
        " return !e || e === document.body ? -1 : [...document.querySelectorAll('*')].indexOf(e); })()"_s,
        QWebEngineScript::ApplicationWorld, [at](const QVariant &v) { *at = v.toInt(); });
    return QTest::qWaitFor([&] { return at->has_value(); }, 10000) ? **at : -2;
}

// What a screen reader would miss on the document view: its name; the page inside speaks for itself.
QString viewFault(QWebEngineView *view) {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
    if (!iface || iface->text(QAccessible::Name).isEmpty()) {
        return view->objectName() + u": no name"_s;
    }
    return QString();
}

} // namespace

class WindowAccessTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void tabStops_data();
    void tabStops();
    void findBoxStops();
    void closeKeys_data();
    void closeKeys();
    void mainWindowStays_data();
    void mainWindowStays();
    void ctrlQEndsTheProgram();
    void mainWindowByKeyboard_data();
    void mainWindowByKeyboard();
    void pressAction();
    void titles_data();
    void titles();
    void noDisplayNameAppended();

private:
    void show(const QString &name);
    QStringList walkTabs(QWidget *in, QStringList *faults);
    std::unique_ptr<NavigatorReset> registrations;
    std::unique_ptr<QWidget> window;
};

void WindowAccessTest::init() {
    navState() = NavState{};
    registrations = std::make_unique<NavigatorReset>();
}

void WindowAccessTest::cleanup() {
    window.reset();
    registrations.reset();
}

void WindowAccessTest::show(const QString &name) {
    window = makeWindow(name);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

// Tab from the first focus in window `in` until the first stop comes round again; each stop once.
QStringList WindowAccessTest::walkTabs(QWidget *in, QStringList *faults) {
    QStringList stops;
    QWidget *first = nullptr;
    // Notes one stop. The document view is one stop however many links its page has: Tab walks them
    // in the page's own process, and past the last one the focus goes on to the window's next control.
    // Returns whether the focus has already moved on.
    const auto visit = [&](QWidget *stop) {
        QWebEngineView *view = viewOf(stop);
        QWidget *control = view ? view : stop;
        if (!first) {
            first = control;
        }
        stops << control->objectName();
        if (const QString fault = view ? viewFault(view) : stopFault(stop); !fault.isEmpty()) {
            *faults << fault;
        }
        if (!view) {
            return false;
        }
        for (int k = 0; k < 60 && viewOf(QApplication::focusWidget()) == view; ++k) {
            // Each Tab is taken by the page: its focus moves on to the next link, or out of the page.
            const int before = pageFocus(view);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const bool moved = QTest::qWaitFor([&] {
                if (viewOf(QApplication::focusWidget()) != view) {
                    return true;
                }
                const int now = pageFocus(view);
                return now >= 0 && now != before;
            });
            if (!moved) {
                *faults << view->objectName() + u": Tab does not move in the page"_s;
                break;
            }
        }
        if (viewOf(QApplication::focusWidget()) == view) {
            *faults << view->objectName() + u": Tab does not lead out of the page"_s;
        }
        return true;
    };
    bool moved = false;
    // A window that opens with a control focused (the search window's phrase box, the viewer's page)
    // starts there.
    if (QWidget *start = QApplication::focusWidget(); start && start != in) {
        moved = visit(start);
    }
    for (int i = 0; i < 120; ++i) {
        if (!moved) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : in, Qt::Key_Tab);
        }
        moved = false;
        QWidget *stop = QApplication::focusWidget();
        if (!stop || stop == first || (viewOf(stop) && viewOf(stop) == first)) {
            break;
        }
        if (stop == in) {
            *faults << in->objectName() + u": the window itself takes Tab, and nothing looks chosen"_s;
            break;
        }
        moved = visit(stop);
    }
    return stops;
}

void WindowAccessTest::tabStops_data() {
    // The order of the stops is tst_focusorder's, from the controls' places; here, what a screen reader
    // finds at each.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("reachable");
    QTest::newRow("main window") << u"Form1"_s << true;
    QTest::newRow("TFMenu1") << u"TFMenu1"_s << true;
    QTest::newRow("TFMenu2") << u"TFMenu2"_s << true;
    QTest::newRow("TFMenu3") << u"TFMenu3"_s << true;
    QTest::newRow("search window") << u"faxtar"_s << true;
    QTest::newRow("calculator") << u"TFOpen_calc"_s << true;
    QTest::newRow("viewer") << u"TFOpen_browser"_s << true;
    // A picture and nothing to press: Esc and Ctrl+W close them (closeKeys).
    QTest::newRow("About") << u"Tfhome"_s << false;
    QTest::newRow("Contact") << u"Tfelaqe"_s << false;
    QTest::newRow("maker info") << u"Tfinfo"_s << false;
}

void WindowAccessTest::tabStops() {
    QFETCH(QString, name);
    QFETCH(bool, reachable);
    show(name);
    if (auto *view = window->findChild<QWebEngineView *>()) {
        // The page's links are Tab stops of their own only once it is there.
        QSignalSpy loaded(view->page(), &QWebEnginePage::loadFinished);
        QVERIFY(loaded.wait(30000));
        // The page has the keys first.
        QTRY_COMPARE(viewOf(QApplication::focusWidget()), view);
    }
    QStringList faults;
    const QStringList stops = walkTabs(window.get(), &faults);
    qInfo("stops: %s", qPrintable(stops.join(u", "_s)));
    QCOMPARE(!stops.isEmpty(), reachable);
    if (!faults.isEmpty()) {
        qInfo("unnamed or without a role or action: %s", qPrintable(faults.join(u"; "_s)));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
}

void WindowAccessTest::findBoxStops() {
    // The viewer's find box: the phrase, the check box under it, then its buttons left to right.
    show(u"TFOpen_browser"_s);
    auto *view = window->findChild<QWebEngineView *>();
    QSignalSpy loaded(view->page(), &QWebEnginePage::loadFinished);
    QVERIFY(loaded.wait(30000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    auto *box = window->findChild<QDialog *>(u"FindDialog"_s);
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowActive(box));
    QTRY_VERIFY(box->isAncestorOf(QApplication::focusWidget()));
    QStringList faults;
    QCOMPARE(walkTabs(box, &faults),
             (QStringList{u"FindPhrase"_s, u"FindMatchCase"_s, u"FindPrevious"_s, u"FindNext"_s, u"FindClose"_s}));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
    // The phrase box's clear button, no Tab stop and left unnamed by Qt, has a name for a screen reader.
    QStringList clearNames;
    for (const QWidget *child : RequireControl<QLineEdit>(box, "FindPhrase")->findChildren<QWidget *>()) {
        if (child->inherits("QLineEditIconButton")) {
            clearNames << child->accessibleName();
        }
    }
    QCOMPARE(clearNames, QStringList{u"Mətni təmizlə"_s});
}

void WindowAccessTest::closeKeys_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const QString &w : {u"TFMenu1"_s, u"TFMenu2"_s, u"TFMenu3"_s, u"faxtar"_s, u"Tfhome"_s, u"Tfelaqe"_s,
                             u"Tfinfo"_s, u"TFOpen_browser"_s, u"TFOpen_calc"_s}) {
        QTest::newRow(qPrintable(w + u" Esc"_s)) << w << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow(qPrintable(w + u" Ctrl+W"_s)) << w << int(Qt::Key_W) << int(Qt::ControlModifier);
    }
}

void WindowAccessTest::closeKeys() {
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    show(name);
    // From the control that has the focus after a Tab, as a user would press it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Tab);
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(!window->isVisible());
}

void WindowAccessTest::mainWindowStays_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
}

void WindowAccessTest::mainWindowStays() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    show(u"Form1"_s);
    QTest::keyClick(window.get(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The key has been delivered; a close it queued would have run once the event loop passed a marker.
    QVERIFY(PassEventLoop());
    QVERIFY(window->isVisible());
}

void WindowAccessTest::ctrlQEndsTheProgram() {
    show(u"Form1"_s);
    QTest::keyClick(window.get(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!window->isVisible());
}

void WindowAccessTest::mainWindowByKeyboard_data() {
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("kind");
    QTest::newRow("About by Enter") << 1 << int(Qt::Key_Return) << int(WindowKind::About);
    QTest::newRow("search by Space") << 2 << int(Qt::Key_Space) << int(WindowKind::Search);
    QTest::newRow("Contact by Space") << 3 << int(Qt::Key_Space) << int(WindowKind::Contact);
    QTest::newRow("Labour Code by Enter") << 4 << int(Qt::Key_Return) << int(WindowKind::LabourCode);
    QTest::newRow("Other documents by Space") << 5 << int(Qt::Key_Space) << int(WindowKind::OtherDocuments);
    QTest::newRow("Cabinet decisions by Enter") << 6 << int(Qt::Key_Enter) << int(WindowKind::CabinetDecisions);
}

void WindowAccessTest::mainWindowByKeyboard() {
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(int, kind);
    show(u"Form1"_s);
    QList<int> opened;
    for (int k = 0; k < int(WindowKind::Count); ++k) {
        Navigator::setOpener(WindowKind(k), [&opened, k](QWidget *) { opened << k; });
    }
    for (int i = 0; i < tabs; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QWidget *stop = QApplication::focusWidget();
    const bool entry = stop->objectName().startsWith(u"Label"_s);
    // The focus ring round the focused icon or entry; a focused entry wears the hover look besides, and
    // nothing else is yellow.
    const QRect ring = RingPlaceIn(window.get());
    QVERIFY(ring.contains(stop->geometry()));
    if (entry) {
        QCOMPARE(stop->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    }
    for (const char *other : {"Label1", "Label2", "Label3"}) {
        if (QLatin1String(other) != stop->objectName()) {
            QCOMPARE(RequireControl<QWidget>(window.get(), other)->palette().color(QPalette::WindowText),
                     QColor(Qt::white));
        }
    }
    QTest::keyClick(stop, Qt::Key(key));
    QCOMPARE(opened, QList<int>{kind});
    // Moving on puts the entry back to white, and the ring with it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (entry) {
        QCOMPARE(stop->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
    QVERIFY(!RingPlaceIn(window.get()).contains(stop->geometry()));
}

void WindowAccessTest::pressAction() {
    // A screen reader's press on an entry, an icon, a catalogue link and a panel header does what a
    // click does.
    show(u"Form1"_s);
    QList<int> opened;
    for (int k = 0; k < int(WindowKind::Count); ++k) {
        Navigator::setOpener(WindowKind(k), [&opened, k](QWidget *) { opened << k; });
    }
    for (const char *control : {"Label3", "Image103"}) {
        QAccessibleInterface *iface =
            QAccessible::queryAccessibleInterface(RequireControl<QWidget>(window.get(), control));
        QVERIFY(iface && iface->actionInterface());
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QCOMPARE(opened, (QList<int>{int(WindowKind::CabinetDecisions), int(WindowKind::Contact)}));
    QCOMPARE(
        QAccessible::queryAccessibleInterface(RequireControl<QWidget>(window.get(), "Label1"))->text(QAccessible::Name),
        u"Əmək Məcəlləsi"_s);

    show(u"TFMenu1"_s);
    auto *panel = RequireControl<QWidget>(window.get(), "CategoryPanel1");
    QAccessibleInterface *header =
        QAccessible::queryAccessibleInterface(RequireControl<QWidget>(window.get(), "CategoryPanel1Header"));
    QCOMPARE(header->text(QAccessible::Name), u"Kataloq"_s);
    QVERIFY(header->state().expanded);
    header->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(panel->height(), 24);
    QVERIFY(header->state().collapsed);
    QAccessibleInterface *link =
        QAccessible::queryAccessibleInterface(RequireControl<QWidget>(window.get(), "Label27"));
    QCOMPARE(link->role(), QAccessible::Link);
}

void WindowAccessTest::titles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("main window") << u"Form1"_s << u" Karvenik"_s;
    QTest::newRow("TFMenu1") << u"TFMenu1"_s << u"MƏCƏLLƏ"_s;
    QTest::newRow("TFMenu2") << u"TFMenu2"_s << u"NAZİRLƏR KABİNETİNİN QƏRARLARI "_s;
    QTest::newRow("TFMenu3") << u"TFMenu3"_s << u"DİGƏR NORMATİV VƏ DİREKTİV SƏNƏDLƏR"_s;
    QTest::newRow("search window") << u"faxtar"_s << u" Axtarış "_s;
    QTest::newRow("About") << u"Tfhome"_s << u" Haqqında"_s;
    QTest::newRow("Contact") << u"Tfelaqe"_s << u" Əlaqə"_s;
    QTest::newRow("maker info") << u"Tfinfo"_s << u" Oskavel"_s;
    QTest::newRow("viewer") << u"TFOpen_browser"_s << u" Karvenik"_s;
    QTest::newRow("calculator") << u"TFOpen_calc"_s << u" Əmək haqqı kalkulyatoru"_s;
}

void WindowAccessTest::titles() {
    QFETCH(QString, name);
    QFETCH(QString, title);
    window = makeWindow(name);
    QCOMPARE(window->windowTitle(), title);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->windowHandle()->title(), title);
    // A screen reader meets the main window as the program's frame and every other as a dialog, each
    // under its title exactly.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window.get());
    QCOMPARE(iface->role(), name == u"Form1" ? QAccessible::Window : QAccessible::Dialog);
    QCOMPARE(iface->text(QAccessible::Name), title);
    QCOMPARE(iface->parent(), QAccessible::queryAccessibleInterface(qApp));
}

void WindowAccessTest::noDisplayNameAppended() {
    // Qt appends the application's display name to every window title once one has been set; the
    // display name then stays put when the application name changes. Unset, it follows the name.
    const QString name = QCoreApplication::applicationName();
    QCOMPARE(name, u"Karvenik"_s);
    QCoreApplication::setApplicationName(u"probe"_s);
    const QString display = QGuiApplication::applicationDisplayName();
    QCoreApplication::setApplicationName(name);
    QCOMPARE(display, u"probe"_s);
}

int main(int argc, char **argv) {
    PrepareWebEngineEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KarvenikApplication app(argc, argv);
    RegisterProgramWindows();
    WindowAccessTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowaccess.moc"
