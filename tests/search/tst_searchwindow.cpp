// The search window as a user meets it: its controls, the checks and their messages, the results list
// across searches and windows, opening a hit by click and by Enter, and a database error.
#include "app/ProgramWindows.h"
#include "search/ResultsGrid.h"
#include "search/core/SearchDataset.h"
#include "search/paxtar.h"
#include "shell/Dialogs.h"
#include "shell/EventLabel.h"
#include "shell/KarvenikApplication.h"
#include "shell/KarvenikError.h"
#include "shell/Navigator.h"
#include "shell/WebEngineEnvironment.h"
#include "shell/core/NavState.h"
#include "tests/common/EventLoopMarker.h"
#include "tests/common/ModalWatcher.h"
#include "tests/common/RequireControl.h"
#include "tests/common/WindowWatch.h"
#include "tests/search/SearchFixture.h"
#include "tests/viewer/ViewerParts.h"
#include "viewer/POpen_browser.h"
#include "viewer/PageFinder.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The title text of the panel that shows `row`, found where the list says the row lies; null when the
// row is not on screen.
EventLabel *titleOfRow(const ResultsGrid *grid, int row) {
    const QRect place = grid->rowRect(row);
    if (place.isNull()) {
        return nullptr;
    }
    for (auto *panel : grid->findChildren<EventLabel *>(QRegularExpression(u"^DBCtrlGrid1Panel\\d+$"_s))) {
        if (panel->geometry() == place) {
            return panel->findChild<EventLabel *>(u"DBText1"_s);
        }
    }
    return nullptr;
}

// A phrase that takes the matcher long over a page of 60,000 a's, and is in none.
const QString kSlowPhrase = QString(1000, u'a') + u"b"_s;

// Answers every modal window as it comes up: message boxes are read and closed, a viewer is handed
// to `onViewer` and closed.
class ModalWatch : public ModalWatcher {
public:
    // Runs while the viewer is still open, so a test copies out what it needs here and keeps no
    // pointer to the viewer.
    std::function<void(TFOpen_browser *)> onViewer;
    // Counts from the start of the current test, because init() builds a new ModalWatch each time;
    // a second opening in the same test therefore reads 2.
    int viewers() const { return count(QStringLiteral("TFOpen_browser")); }

    ModalWatch() {
        // The lambda captures `this`, so the object must stay at one address; the fixture holds it
        // by unique_ptr, which guarantees that.
        onWindow = [this](QWidget *window) {
            // The cast gives null for a message box, and an unset `onViewer` is skipped, so tests
            // that don't care about the viewer need no handler.
            if (auto *viewer = qobject_cast<TFOpen_browser *>(window); viewer && onViewer) {
                onViewer(viewer);
            }
        };
    }
};

} // namespace

class SearchWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void controls_data();
    void controls();
    void captionsFit();
    void startState();
    void checks_data();
    void checks();
    void listAcrossSearches();
    void listAcrossWindows();
    void clickOpensClickedRow();
    void enterOpensCurrentRow();
    void enterInPhraseDoesNothing();
    void highlightRequest_data();
    void highlightRequest();
    void databaseError();
    void hostileDatabaseError();
    void searchRunsBesideTheWindow_data();
    void searchRunsBesideTheWindow();
    void snippetsInTextMode();
    void currentRowStaysOnScreen_data();
    void currentRowStaysOnScreen();
    void enterOnFocusedButtonSearches();
    void resultsAreAListForScreenReaders();
    void failingHandlerIsReported_data();
    void failingHandlerIsReported();

private:
    std::optional<DialogsScope> dialogs;
    template <typename T> T *control(const char *name) { return RequireControl<T>(window.get(), name); }
    /// The window wears the busy cursor while its search runs.
    bool busy() const { return window->cursor().shape() == Qt::BusyCursor; }
    void search(const QString &phrase, bool inText, std::initializer_list<int> sections);

    void useLongList();

    QTemporaryDir dir;
    QString database;
    QString longDatabase;
    QString slowDatabase;
    QString damagedDatabase;
    std::unique_ptr<Tfaxtar> window;
    std::unique_ptr<ModalWatch> modals;
    WindowWatch windows;
    // Texts passed to the replaced error dialog, kept apart from `modals->messages` so that a
    // database error and an ordinary search message can be told from each other.
    QStringList reported;
};

void SearchWindowTest::initTestCase() {
    RegisterProgramWindows();
    QVERIFY(dir.isValid());
    database = dir.filePath(u"base.db"_s);
    SearchFixture::writeIndexed(database, SearchFixture::records());
    // Forty pages of the Labour Code, all holding "maddə": more than three screens of results.
    longDatabase = dir.filePath(u"long.db"_s);
    std::vector<IndexRecord> rows;
    for (int i = 1; i <= 40; ++i) {
        rows.push_back(
            {i, u"file\\EM\\%1.htm"_s.arg(i), u"Əmək Məcəlləsi"_s, u"Maddə %1"_s.arg(i), u"maddə %1"_s.arg(i), {}, 1});
    }
    SearchFixture::writeIndexed(longDatabase, rows);
    // Pages whose text the plain query's matcher takes a long while over for kSlowPhrase, page by page:
    // seconds in all, where the window must stay with the user.
    slowDatabase = dir.filePath(u"slow.db"_s);
    rows.clear();
    for (int i = 1; i <= 200; ++i) {
        rows.push_back(
            {i, u"file\\EM\\%1.htm"_s.arg(i), u"Əmək Məcəlləsi"_s, u"Başlıq %1"_s.arg(i), QString(60000, u'a'), {}, 1});
    }
    SearchFixture::writePlain(slowDatabase, rows);
    // The same, cut short after its first quarter, as an interrupted copy leaves it: the search reads
    // pages for a second or more, then meets the damage.
    damagedDatabase = dir.filePath(u"damaged.db"_s);
    QVERIFY(QFile::copy(slowDatabase, damagedDatabase));
    QFile damaged(damagedDatabase);
    QVERIFY(damaged.resize(damaged.size() / 4 / 4096 * 4096));
}

// Replaces the database chosen by init() and fills the list with all forty rows; the next init()
// switches back. The file must be set before the search, which reads from it.
void SearchWindowTest::useLongList() {
    searchDataset().setDatabaseFile(longDatabase);
    search(u"Maddə"_s, false, {1});
    QCOMPARE(searchDataset().count(), 40);
}

void SearchWindowTest::init() {
    reported.clear();
    dialogs.emplace();
    Dialogs::current().error = [this](QWidget *, const QString &text) { reported << text; };
    windows.reset();
    navState() = NavState{};
    searchDataset().setDatabaseFile(database);
    modals = std::make_unique<ModalWatch>();
    window = std::make_unique<Tfaxtar>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// Takes things down in the reverse of init(): the window goes first, while the watcher and the
// dialog scope it may still call are alive.
void SearchWindowTest::cleanup() {
    window.reset();
    modals.reset();
    dialogs.reset();
}

void SearchWindowTest::search(const QString &phrase, bool inText, std::initializer_list<int> sections) {
    control<QLineEdit>("Edit1")->setText(phrase);
    control<QRadioButton>(inText ? "RadioButton2" : "RadioButton1")->setChecked(true);
    const char *boxes[] = {"CheckBox1", "CheckBox2", "CheckBox3"};
    for (int s = 1; s <= 3; ++s) {
        control<QCheckBox>(boxes[s - 1])->setChecked(std::find(sections.begin(), sections.end(), s) != sections.end());
    }
    QTest::mouseClick(control<QPushButton>("AdvSmoothButton1"), Qt::LeftButton);
    // The search runs beside the window; it has ended, messages and all, once the window is no longer busy.
    QTRY_VERIFY(!busy());
}

void SearchWindowTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Edit1") << u"Edit1"_s << QRect(112, 4, 505, 21) << QString();
    QTest::newRow("RadioButton1") << u"RadioButton1"_s << QRect(3, 3, 75, 17) << u"Başlıqda"_s;
    QTest::newRow("RadioButton2") << u"RadioButton2"_s << QRect(3, 26, 75, 17) << u"Mətndə"_s;
    QTest::newRow("CheckBox1") << u"CheckBox1"_s << QRect(112, 29, 57, 17) << u"Məcəllə"_s;
    QTest::newRow("CheckBox2") << u"CheckBox2"_s << QRect(224, 29, 164, 17) << u"Nazirlər Kabinetinin Qərarları"_s;
    QTest::newRow("CheckBox3") << u"CheckBox3"_s << QRect(432, 29, 192, 17) << u"Digər Normativ və Direktiv Sənədlər"_s;
    QTest::newRow("AdvSmoothButton1") << u"AdvSmoothButton1"_s << QRect(676, 3, 90, 43) << u"AXTARIŞ"_s;
    // The group box and the grid fill the window exactly: 49 + 669 = 718, the height that
    // startState() expects, and both are 1018 wide.
    QTest::newRow("GroupBox1") << u"GroupBox1"_s << QRect(0, 0, 1018, 49) << QString();
    QTest::newRow("DBCtrlGrid1") << u"DBCtrlGrid1"_s << QRect(0, 49, 1018, 669) << QString();
}

void SearchWindowTest::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    // Looks up a plain QWidget, so one test body serves all control types; the casts below choose
    // the extra checks.
    QWidget *w = window->findChild<QWidget *>(name);
    QVERIFY(w);
    if (name.startsWith(u"CheckBox"_s)) {
        // A check box may widen for its caption, as far as the next control, never shrink.
        QCOMPARE(w->pos(), place.topLeft());
        QCOMPARE(w->height(), place.height());
        QVERIFY(w->width() >= place.width());
    } else {
        QCOMPARE(w->geometry(), place);
    }
    // An edit field or the grid fails this cast, so the empty caption in its row is not compared
    // with anything.
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        QCOMPARE(button->text(), caption);
    }
    if (auto *box = qobject_cast<QGroupBox *>(w)) {
        QCOMPARE(box->title(), caption);
    }
}

void SearchWindowTest::captionsFit() {
    // Whatever font stands in for Tahoma, the section captions are whole and do not overlap.
    QWidget *row[] = {control<QCheckBox>("CheckBox1"), control<QCheckBox>("CheckBox2"), control<QCheckBox>("CheckBox3"),
                      control<QPushButton>("AdvSmoothButton1")};
    // Stops at the third box because each step also reads row[i + 1], and the button closes the
    // row as the last neighbour.
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(row[i]->width() >= row[i]->sizeHint().width(), qPrintable(row[i]->objectName()));
        // right() is the last column inside the widget, x + width - 1, so a box may touch its
        // neighbour but not share a column. CheckBox1 at 112 may grow to 112 wide: it then ends at
        // 223, just before CheckBox2 at 224.
        QVERIFY(row[i]->geometry().right() < row[i + 1]->x());
    }
}

void SearchWindowTest::startState() {
    QCOMPARE(window->windowTitle(), u" Axtarış "_s);
    QCOMPARE(window->size(), QSize(1018, 718));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(control<QLineEdit>("Edit1")->text().isEmpty());
    QVERIFY(control<QRadioButton>("RadioButton1")->isChecked());
    QVERIFY(!control<QRadioButton>("RadioButton2")->isChecked());
    for (const char *box : {"CheckBox1", "CheckBox2", "CheckBox3"}) {
        QVERIFY(!control<QCheckBox>(box)->isChecked());
    }
    QVERIFY(control<ResultsGrid>("DBCtrlGrid1")->isHidden());
    QVERIFY(control<QTableView>("DBGrid1")->isHidden());
    QCOMPARE(control<QPushButton>("AdvSmoothButton1")->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(control<ResultsGrid>("DBCtrlGrid1")->cursor().shape(), Qt::PointingHandCursor);
    // The phrase box has the keys when the window opens (tst_focusorder follows Tab from there).
    QCOMPARE(window->focusWidget(), control<QLineEdit>("Edit1"));
}

void SearchWindowTest::checks_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QList<int>>("sections");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("listShown");
    const QString noPhrase = u"Axtarış üçün sözü daxil edin"_s;
    const QString noSection = u"Axtarış üçün kataloq seçin"_s;
    const QString nothing = u"Heç bir nəticə tapılmadı"_s;
    // Both inputs are missing here, yet one message is expected: the phrase is checked first and
    // its failure ends the search.
    QTest::newRow("empty phrase, no section: only the phrase message")
        << QString() << QList<int>{} << QStringList{noPhrase} << false;
    QTest::newRow("empty phrase, a section") << QString() << QList<int>{1} << QStringList{noPhrase} << false;
    QTest::newRow("phrase, no section") << u"iş"_s << QList<int>{} << QStringList{noSection} << false;
    // The phrase is not trimmed: a single blank counts as text and matches entries that contain
    // one.
    QTest::newRow("one blank searches") << u" "_s << QList<int>{3} << QStringList{} << true;
    QTest::newRow("nothing found") << u"yoxdur"_s << QList<int>{1, 2, 3} << QStringList{nothing} << false;
    QTest::newRow("found") << u"işçi"_s << QList<int>{1} << QStringList{} << true;
}

void SearchWindowTest::checks() {
    QFETCH(QString, phrase);
    QFETCH(QList<int>, sections);
    QFETCH(QStringList, messages);
    QFETCH(bool, listShown);
    control<QLineEdit>("Edit1")->setText(phrase);
    const char *boxes[] = {"CheckBox1", "CheckBox2", "CheckBox3"};
    for (int s : sections) {
        control<QCheckBox>(boxes[s - 1])->setChecked(true);
    }
    control<QLineEdit>("Edit1")->setFocus();
    QTest::mouseClick(control<QPushButton>("AdvSmoothButton1"), Qt::LeftButton);
    QTRY_VERIFY(!busy());
    QTRY_COMPARE(modals->messages, messages);
    QCOMPARE(control<ResultsGrid>("DBCtrlGrid1")->isVisible(), listShown);
    QCOMPARE(reported, QStringList());
    // The click focused the button; the search moves focus nowhere, not even to a list it shows.
    QCOMPARE(window->focusWidget(), control<QPushButton>("AdvSmoothButton1"));
}

void SearchWindowTest::listAcrossSearches() {
    auto *grid = control<ResultsGrid>("DBCtrlGrid1");
    search(u" "_s, false, {1, 3});
    QVERIFY(grid->isVisible());
    QCOMPARE(titleOfRow(grid, 0)->text(), u"Əmək Məcəlləsi -> Ümumi müddəalar"_s);
    QCOMPARE(titleOfRow(grid, 2)->text(), u" -> Şəxsi iş"_s);
    QVERIFY(!titleOfRow(grid, 4)); // four rows
    // A refused search leaves a shown list as it was.
    control<QLineEdit>("Edit1")->clear();
    QTest::mouseClick(control<QPushButton>("AdvSmoothButton1"), Qt::LeftButton);
    QTRY_COMPARE(modals->messages.size(), 1);
    QVERIFY(grid->isVisible());
    QCOMPARE(searchDataset().count(), 4);
    // A search without hits hides it and says so.
    search(u"yoxdur"_s, false, {1, 3});
    QTRY_COMPARE(modals->messages, QStringList({u"Axtarış üçün sözü daxil edin"_s, u"Heç bir nəticə tapılmadı"_s}));
    QVERIFY(grid->isHidden());
}

void SearchWindowTest::listAcrossWindows() {
    search(u"i"_s, false, {1, 2, 3});
    QVERIFY(control<ResultsGrid>("DBCtrlGrid1")->isVisible());
    const int rows = searchDataset().count();
    QVERIFY(rows > 1);
    window.reset();
    // The result outlives the window; a new window starts empty with the list hidden all the same.
    QCOMPARE(searchDataset().count(), rows);
    window = std::make_unique<Tfaxtar>();
    window->show();
    QVERIFY(control<ResultsGrid>("DBCtrlGrid1")->isHidden());
    QVERIFY(control<QLineEdit>("Edit1")->text().isEmpty());
    QCOMPARE(windows.gone(u"faxtar"_s), 1);
}

void SearchWindowTest::clickOpensClickedRow() {
    search(u" "_s, false, {1, 3});
    auto *grid = control<ResultsGrid>("DBCtrlGrid1");
    QCOMPARE(searchDataset().currentRow(), 0);
    int currentInViewer = -1;
    modals->onViewer = [&](TFOpen_browser *) { currentInViewer = searchDataset().currentRow(); };
    QTest::mouseClick(titleOfRow(grid, 2), Qt::LeftButton, {}, QPoint(20, 6));
    QTRY_COMPARE(modals->viewers(), 1);
    QCOMPARE(currentInViewer, 2);
    QCOMPARE(navState().DocKind, qint16(dkSearchHit));
    QCOMPARE(navState().DocUrl, u"file\\DNDS\\1.htm"_s);
    QCOMPARE(windows.shown(u"TFOpen_browser"_s), 1);
    QTRY_COMPARE(windows.gone(u"TFOpen_browser"_s), 1);
    // Afterwards the window shows the same list with the same current row.
    QVERIFY(grid->isVisible());
    QCOMPARE(searchDataset().count(), 4);
    QCOMPARE(searchDataset().currentRow(), 2);
    QCOMPARE(control<QLineEdit>("Edit1")->text(), u" "_s);
}

void SearchWindowTest::enterOpensCurrentRow() {
    search(u" "_s, false, {1, 3});
    auto *grid = control<ResultsGrid>("DBCtrlGrid1");
    grid->setFocus();
    // Three steps down from row 0 reach row 3, the last of the four hits.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(searchDataset().currentRow(), 3);
    // Modifier keys must not stop Enter from opening the row; Key_Return is the main key and
    // Key_Enter, used below, the keypad one.
    QTest::keyClick(grid, Qt::Key_Return, Qt::ShiftModifier | Qt::ControlModifier);
    QTRY_COMPARE(modals->viewers(), 1);
    QCOMPARE(navState().DocUrl, u"file\\DNDS\\2.htm"_s);
    QTest::keyClick(grid, Qt::Key_Home);
    QTest::keyClick(grid, Qt::Key_Enter, Qt::AltModifier);
    QTRY_COMPARE(modals->viewers(), 2);
    QCOMPARE(navState().DocUrl, u"file\\EM\\1.htm"_s);
}

void SearchWindowTest::enterInPhraseDoesNothing() {
    search(u"işçi"_s, false, {1});
    QVERIFY(control<ResultsGrid>("DBCtrlGrid1")->isVisible());
    control<QLineEdit>("Edit1")->setText(u"yoxdur"_s);
    control<QLineEdit>("Edit1")->setFocus();
    QSignalSpy entered(control<QLineEdit>("Edit1"), &QLineEdit::returnPressed);
    QTest::keyClick(control<QLineEdit>("Edit1"), Qt::Key_Return);
    // The box took the key, and a search it started, even from the event loop, would have run by the
    // time the loop passed a marker.
    QCOMPARE(entered.count(), 1);
    QVERIFY(PassEventLoop());
    QCOMPARE(modals->messages, QStringList()); // no search ran
    QCOMPARE(modals->viewers(), 0);
    QCOMPARE(searchDataset().count(), 1);
    QVERIFY(window->isVisible());
}

void SearchWindowTest::highlightRequest_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("inText");
    QTest::addColumn<QString>("highlighted");
    QTest::newRow("title phrase") << u"Şəxsi"_s << false << u"Şəxsi"_s;
    QTest::newRow("text phrase") << u"sənədlər"_s << true << u"sənədlər"_s;
    // In the search `%` stands for any run of characters: here it covers "si " in "Şəxsi iş". The
    // viewer must get the pattern unchanged to mark the same text.
    QTest::newRow("percent, as the search read it") << u"Şəx%iş"_s << false << u"Şəx%iş"_s;
    // `_` stands for exactly one character, here the "ə" of "Şəxsi".
    QTest::newRow("underscore, as the search read it") << u"Ş_xsi"_s << true << u"Ş_xsi"_s;
}

void SearchWindowTest::highlightRequest() {
    QFETCH(QString, phrase);
    QFETCH(bool, inText);
    QFETCH(QString, highlighted);
    search(phrase, inText, {3});
    QCOMPARE(searchDataset().count(), 1);
    QString seen = u"(viewer not opened)"_s;
    bool asSearched = false;
    modals->onViewer = [&](TFOpen_browser *viewer) {
        seen = FinderOf(*viewer).phrase();
        asSearched = FinderOf(*viewer).phraseKind() == PageFinder::PhraseKind::SearchPattern;
    };
    QTest::mouseClick(titleOfRow(control<ResultsGrid>("DBCtrlGrid1"), 0), Qt::LeftButton, {}, QPoint(20, 6));
    QTRY_COMPARE(modals->viewers(), 1);
    QCOMPARE(seen, highlighted);
    QVERIFY(asSearched);
}

void SearchWindowTest::databaseError() {
    search(u" "_s, false, {1, 3});
    auto *grid = control<ResultsGrid>("DBCtrlGrid1");
    QVERIFY(grid->isVisible());
    searchDataset().setDatabaseFile(dir.filePath(u"missing.db"_s));
    search(u" "_s, false, {1, 3});
    QCOMPARE(reported.size(), 1);
    QVERIFY2(reported.front().contains(u"unable to open database file"_s), qPrintable(reported.front()));
    QCOMPARE(modals->messages, QStringList()); // not followed by "nothing found"
    QVERIFY(grid->isVisible());                // the list keeps its visibility and shows no rows
    QVERIFY(!titleOfRow(grid, 0));
    // Enter on the empty list opens nothing.
    grid->setFocus();
    QSignalSpy keys(grid, &ResultsGrid::keyDown);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(keys.count(), 1); // the list's handler had the key
    QVERIFY(PassEventLoop());
    QCOMPARE(modals->viewers(), 0);
    // The next search tries again.
    searchDataset().setDatabaseFile(database);
    search(u" "_s, false, {1, 3});
    QCOMPARE(reported.size(), 1);
    QVERIFY(titleOfRow(grid, 0));
}

// A file made to hurt its reader: the sentence naming the file and the reason, as for any database error.
void SearchWindowTest::hostileDatabaseError() {
    const QString hostile = dir.filePath(u"recursive.db"_s);
    SearchFixture::execute(hostile,
                           "CREATE VIEW serach AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM "
                           "r) SELECT n AS id, 'u' AS url, 'p' AS path, 'ə' AS header, 'ə' AS text1, "
                           "NULL AS text2, 1 AS status FROM r");
    searchDataset().setDatabaseFile(hostile);
    search(u"ə"_s, false, {1});
    QCOMPARE(reported.size(), 1);
    const QString sentence = u"Axtarış bazası oxuna bilmədi: "_s + QDir::toNativeSeparators(hostile) + u"\n"_s;
    QVERIFY2(reported.front().startsWith(sentence) && reported.front().contains(u"serach is a view"_s),
             qPrintable(reported.front()));
    QCOMPARE(modals->messages, QStringList());
    QVERIFY(control<ResultsGrid>("DBCtrlGrid1")->isHidden());
}

// A long search runs beside the window: the click is over at once, the window takes the keys typed
// meanwhile, and the search ends by Esc, by closing the window, by a new search, or in the error of a
// file damaged further on, with the messages a search in the click would have left.
void SearchWindowTest::searchRunsBesideTheWindow_data() {
    QTest::addColumn<QString>("ending");
    QTest::newRow("Esc stops it") << u"Esc"_s;
    QTest::newRow("closing the window stops it") << u"close"_s;
    QTest::newRow("a new search replaces it") << u"new search"_s;
    QTest::newRow("a damaged file ends it in the error") << u"damaged"_s;
}

void SearchWindowTest::searchRunsBesideTheWindow() {
    QFETCH(QString, ending);
    const QString file = ending == u"damaged"_s ? damagedDatabase : slowDatabase;
    searchDataset().setDatabaseFile(file);
    auto *edit = control<QLineEdit>("Edit1");
    auto *grid = control<ResultsGrid>("DBCtrlGrid1");
    edit->setText(kSlowPhrase);
    control<QRadioButton>("RadioButton2")->setChecked(true);
    control<QCheckBox>("CheckBox1")->setChecked(true);
    edit->setFocus();
    QSignalSpy ends(&searchDataset(), &SearchDataset::ended);
    QTest::mouseClick(control<QPushButton>("AdvSmoothButton1"), Qt::LeftButton);
    QVERIFY(busy());
    // A key that reaches the phrase box only through the event loop is typed while the search runs.
    QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, u"x"_s));
    QTRY_COMPARE(edit->text(), kSlowPhrase + u"x"_s);
    // The damaged file's search may meet the damage before the key is in; the other rows end it themselves.
    if (ending != u"damaged"_s) {
        QVERIFY(busy());
        QCOMPARE(ends.count(), 0);
    }

    if (ending == u"Esc"_s) {
        QTest::keyClick(edit, Qt::Key_Escape);
        QTRY_VERIFY(!busy());
        QCOMPARE(ends.count(), 1);
        QVERIFY(window->isVisible()); // Esc stopped the search, not the window
    } else if (ending == u"close"_s) {
        window->close();
        // The window says nothing more; the search beside it stops and ends all the same.
        QTRY_COMPARE(ends.count(), 1);
    } else if (ending == u"new search"_s) {
        search(u"Başlıq"_s, false, {1});
        QVERIFY(grid->isVisible());
        QCOMPARE(searchDataset().count(), 200);
        QCOMPARE(titleOfRow(grid, 0)->text(), u"Əmək Məcəlləsi -> Başlıq 1"_s);
    } else {
        // Some pages are read first: ASan's build is a few times slower.
        QTRY_VERIFY_WITH_TIMEOUT(!busy(), 60000);
        QCOMPARE(reported.size(), 1);
        const QString sentence = u"Axtarış bazası oxuna bilmədi: "_s + QDir::toNativeSeparators(file) + u"\n"_s;
        QVERIFY2(reported.front().startsWith(sentence) && reported.front().size() > sentence.size(),
                 qPrintable(reported.front()));
    }
    // No "nothing found" of the search that was stopped: it ended without rows of its own.
    QCOMPARE(modals->messages, QStringList());
    if (ending != u"new search"_s) {
        QVERIFY(!searchDataset().isOpen());
        QVERIFY(grid->isHidden());
    }
    if (ending != u"damaged"_s) {
        QCOMPARE(reported, QStringList());
    }
}

void SearchWindowTest::snippetsInTextMode() {
    search(u"ödəniş"_s, true, {1});
    auto *snippet =
        titleOfRow(control<ResultsGrid>("DBCtrlGrid1"), 0)->parentWidget()->findChild<QLabel *>(u"DBText1Snippet"_s);
    QVERIFY(snippet);
    QVERIFY(snippet->isVisible());
    QCOMPARE(snippet->text(), u"gecə növbəsi üçün əlavə ödəniş"_s);
    search(u"hüquq"_s, false, {1});
    QVERIFY(!snippet->isVisible());
}

void SearchWindowTest::currentRowStaysOnScreen_data() {
    QTest::addColumn<QList<int>>("wheel"); // angle deltas sent one after the other
    QTest::addColumn<int>("scrollBar");    // then the scroll bar's value, or -1
    QTest::addColumn<int>("startRow");     // the current row before
    QTest::addColumn<int>("top");          // the first row shown after
    QTest::addColumn<int>("current");      // the current row after
    QTest::newRow("one notch down") << QList<int>{-120} << -1 << 0 << 3 << 3;
    // Half notches from a fine-grained wheel add up: two of -60 make one notch of -120, which
    // moves three rows.
    QTest::newRow("two half notches down") << QList<int>{-60, -60} << -1 << 0 << 3 << 3;
    QTest::newRow("half a notch stays") << QList<int>{-60} << -1 << 0 << 0 << 0;
    // After the scroll rows 3 to 14 are shown; row 5 is among them, so it stays current.
    QTest::newRow("a row still shown stays current") << QList<int>{-120} << -1 << 5 << 3 << 5;
    // Ten notches would be 30 rows, but with 40 rows and 12 shown the top row cannot pass 28.
    QTest::newRow("to the end") << QList<int>{-1200} << -1 << 0 << 28 << 28;
    // The first turn stops at 28 and makes that row current; three notches up bring the top to 19,
    // and 28 is still among rows 19 to 30.
    QTest::newRow("down, then up while the row is shown") << QList<int>{-1200, 360} << -1 << 0 << 19 << 28;
    QTest::newRow("scroll bar to the end") << QList<int>{} << 28 << 2 << 28 << 28;
    // Row 39 falls below the rows shown, so the nearest one, the last on screen, becomes current:
    // 0 + 12 - 1 = 11.
    QTest::newRow("scroll bar back up") << QList<int>{} << 0 << 39 << 0 << 11;
}

void SearchWindowTest::currentRowStaysOnScreen() {
    QFETCH(QList<int>, wheel);
    QFETCH(int, scrollBar);
    QFETCH(int, startRow);
    QFETCH(int, top);
    QFETCH(int, current);
    useLongList();
    auto *grid = control<ResultsGrid>("DBCtrlGrid1");
    grid->setFocus();
    searchDataset().setCurrentRow(startRow);
    const QPoint at(500, 200);
    for (int delta : wheel) {
        QWheelEvent event(at, grid->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(grid, &event);
    }
    if (scrollBar >= 0) {
        control<QScrollBar>("DBCtrlGrid1ScrollBar")->setValue(scrollBar);
    }
    QCOMPARE(grid->topRow(), top);
    QCOMPARE(searchDataset().currentRow(), current);
    // Enter opens the row the user sees marked.
    QVERIFY(titleOfRow(grid, current));
    const QString shown = titleOfRow(grid, current)->text();
    QTest::keyClick(grid, Qt::Key_Return, Qt::ControlModifier);
    QTRY_COMPARE(modals->viewers(), 1);
    QCOMPARE(navState().DocUrl, u"file\\EM\\%1.htm"_s.arg(current + 1));
    QVERIFY(shown.endsWith(u"Maddə %1"_s.arg(current + 1)));
}

// The counterpart of enterInPhraseDoesNothing(): Return starts a search when the button has the
// focus, not when the phrase has it.
void SearchWindowTest::enterOnFocusedButtonSearches() {
    control<QLineEdit>("Edit1")->setText(u"işçi"_s);
    control<QCheckBox>("CheckBox1")->setChecked(true);
    auto *button = control<QPushButton>("AdvSmoothButton1");
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Return);
    QTRY_VERIFY(control<ResultsGrid>("DBCtrlGrid1")->isVisible());
    QVERIFY(searchDataset().count() >= 1);
}

void SearchWindowTest::resultsAreAListForScreenReaders() {
    useLongList();
    auto *grid = control<ResultsGrid>("DBCtrlGrid1");
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), u"Axtarışın nəticələri"_s);
    // Every row of the result, not only the twelve panels painted: each named by its title as one
    // line, described by its place, the painted ones shown, the first one chosen.
    QCOMPARE(list->childCount(), 40);
    QStringList shown;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface *row = list->child(i);
        QCOMPARE(row->role(), QAccessible::ListItem);
        QCOMPARE(row->text(QAccessible::Name), u"Əmək Məcəlləsi -> Maddə %1"_s.arg(i + 1));
        QCOMPARE(row->text(QAccessible::Description), u"%1 / 40"_s.arg(i + 1));
        QCOMPARE(list->indexOfChild(row), i);
        QCOMPARE(row->parent(), list);
        QCOMPARE(row->state().selected, i == 0);
        if (!row->state().invisible) {
            shown << row->text(QAccessible::Name);
            QVERIFY(!row->rect().isEmpty());
        }
    }
    QCOMPARE(shown.size(), ResultsGrid::VisiblePanels);
    QCOMPARE(list->child(2), list->child(2)); // the same item each time it is asked for
    // The keys move the focus from row to row, painted or not. (Qt tells a screen reader of each move
    // only while one listens: the keyboard session and Orca show it.)
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    grid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(list->focusChild(), list->child(1));
    QVERIFY(list->child(1)->state().focused);
    QTest::keyClick(grid, Qt::Key_End);
    QCOMPARE(list->focusChild(), list->child(39));
    QVERIFY(list->child(39)->state().focused && !list->child(39)->state().invisible);
    QVERIFY(list->child(0)->state().invisible);
    // Pressing an item opens that row, shown or not.
    list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(modals->viewers(), 1);
    QCOMPARE(navState().DocUrl, u"file\\EM\\3.htm"_s);
    QCOMPARE(searchDataset().currentRow(), 2);
    QVERIFY(list->child(2)->state().selected);
    // A new search: the rows of the old one are gone, the new ones counted.
    search(u"Maddə 1"_s, false, {1});
    QCOMPARE(list->childCount(), searchDataset().count());
    QCOMPARE(list->child(0)->text(QAccessible::Description), u"1 / %1"_s.arg(searchDataset().count()));
}

// An error inside one of the window's handlers stays in the window: the general error report shows its
// text, and the window goes on. The handlers run from the signals themselves (a button's click(), the
// list's openRow), not from events, so that an error that left the slot would reach this test rather
// than the application's last resort.
void SearchWindowTest::failingHandlerIsReported_data() {
    QTest::addColumn<QString>("handler");
    QTest::addColumn<bool>("programError"); // KarvenikError, or any other exception
    QTest::addColumn<QString>("shown");
    QTest::newRow("a hit whose viewer cannot open") << u"hit"_s << true << u"Pəncərə açıla bilmədi"_s;
    QTest::newRow("a hit, any other error") << u"hit"_s << false << u"disk error"_s;
    QTest::newRow("a search whose message cannot be shown") << u"search"_s << true << u"Pəncərə açıla bilmədi"_s;
    QTest::newRow("a search, any other error") << u"search"_s << false << u"disk error"_s;
}

void SearchWindowTest::failingHandlerIsReported() {
    QFETCH(QString, handler);
    QFETCH(bool, programError);
    QFETCH(QString, shown);
    const auto fail = [programError] {
        if (programError) {
            throw KarvenikError(u"Pəncərə açıla bilmədi"_s);
        }
        throw std::runtime_error("disk error");
    };
    const auto registered = qScopeGuard([] { RegisterProgramWindows(); });
    int viewers = 0;
    if (handler == u"hit") {
        search(u" "_s, false, {1, 3});
        QVERIFY(searchDataset().count() > 0);
        Navigator::setOpener(WindowKind::Viewer, [&](QWidget *) { fail(); });
        control<ResultsGrid>("DBCtrlGrid1")->openRow(0);
        QCOMPARE(reported, QStringList{shown});
        // The window goes on: the next hit opens.
        Navigator::setOpener(WindowKind::Viewer, [&](QWidget *) { ++viewers; });
        control<ResultsGrid>("DBCtrlGrid1")->openRow(0);
        QCOMPARE(viewers, 1);
    } else {
        // No phrase: the window's message, which fails here.
        Dialogs::current().message = [&](QWidget *, const QString &) { fail(); };
        control<QLineEdit>("Edit1")->clear();
        control<QPushButton>("AdvSmoothButton1")->click();
        QCOMPARE(reported, QStringList{shown});
        // The window goes on: a search runs.
        search(u" "_s, false, {1, 3});
        QVERIFY(searchDataset().count() > 0);
    }
    QCOMPARE(reported.size(), 1);
    QVERIFY(window->isVisible());
}

// Written out instead of using QTEST_MAIN, because the program's own application class is needed
// and two settings have to come before it.
int main(int argc, char **argv) {
    PrepareWebEngineEnvironment();
    // Qt reads this attribute when the application object is constructed, so setting it later
    // would have no effect.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KarvenikApplication app(argc, argv);
    // Declared after `app`, so it is destroyed first and any widgets it still holds go while the
    // application exists.
    SearchWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_searchwindow.moc"
