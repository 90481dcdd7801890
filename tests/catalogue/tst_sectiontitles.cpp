// Every title of the three screens opens its own page: the request it writes, the one viewer it opens,
// and the page in the built sample tree. Also the liability measures entry.
#include "catalogue/TitleList.h"
#include "shell/core/DocumentPath.h"
#include "tests/catalogue/ScreenTestKit.h"

#include <QFileInfo>
#include <QScrollArea>
#include <optional>

using namespace ScreenTest;

namespace {

// What a click asks the viewer for, read from NavState when the viewer would be created.
struct ViewerRequest {
    // Counted rather than flagged, so a click that opens two viewers fails the comparison with 1
    // just as one that opens none does.
    int opened = 0;
    // A copy taken while the opener runs. Tests compare it both with the state before the click
    // and with navState() after it.
    NavState state;
    // Empty when ResolveDocumentPath gives no path for the request, so tests check it before they
    // dereference it.
    std::optional<QString> path;
};

// Puts a recorder in place of the real viewer: no window comes up, so the click returns with
// nothing to close. The opener holds `request` by reference, so `request` has to be alive at every
// click made while this opener is registered.
void recordViewer(ViewerRequest &request) {
    Navigator::setOpener(WindowKind::Viewer, [&request](QWidget *) {
        ++request.opened;
        request.state = navState();
        request.path = ResolveDocumentPath(navState());
    });
}

// Builds the expected path without ResolveDocumentPath, so the two can be compared. page("NK", 27)
// gives builtAppDir() followed by file/NK/27.htm in the platform's separators; nothing is put
// between the two parts, so builtAppDir() has to end in a separator.
QString page(const char *folder, int number) {
    return builtAppDir() +
           QDir::toNativeSeparators(QStringLiteral("file/%1/%2.htm").arg(QLatin1String(folder)).arg(number));
}

// A request left by an earlier click, so a click's untouched fields show.
NavState earlierRequest(quint16 selectedGroup) {
    NavState state;
    state.AppDir = builtAppDir();
    state.DocKind = dkSearchHit;
    // Group 7 and number 99 lie outside every row of the tables below, where groups run from 0 to
    // 4 and numbers from 1 to 28. A field that a click leaves alone therefore cannot be mistaken
    // for one that it wrote.
    state.DocGroup = 7;
    state.DocNumber = 99;
    state.DocUrl = QStringLiteral("file\\NK\\3.htm");
    state.SelectedGroup = selectedGroup;
    return state;
}

void clickTitle(QLabel *title) {
    // Bring it into view first, as a user scrolls to it.
    for (QWidget *w = title->parentWidget(); w; w = w->parentWidget()) {
        if (auto *list = qobject_cast<QScrollArea *>(w)) {
            list->ensureWidgetVisible(title);
            // Only the nearest scroll area around the title is moved. A title that stands in none
            // is clicked where it is.
            break;
        }
    }
    // The point is in the title's own coordinates, close to its top left corner; without one QTest
    // would click the centre.
    QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(4, 4));
}

} // namespace

// Each test runs once per row of its _data function. A row seeds NavState with an earlier request,
// builds and shows one screen, clicks a label with the recording opener registered, then compares
// what was recorded with the seed and with the row. everyTitle finds titles by control name,
// titleByCaption by the text the user reads.
class SectionTitlesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void everyTitle_data();
    void everyTitle();
    void titleByCaption_data();
    void titleByCaption();
    void liabilityMeasures_data();
    void liabilityMeasures();
};

// Qt Test calls this before every data row, not just once per function, so no row starts from the
// request that the previous one left.
void SectionTitlesTest::init() {
    navState() = NavState{};
}

// Makes 56 rows: 15 for TFMenu1, 28 for TFMenu2 and 13 for TFMenu3. The group is 0 on the first
// two screens, where the test does not use it.
void SectionTitlesTest::everyTitle_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("number");

    // The numbers a click requests, by control: the tag, which need not be the control's own number.
    const QStringList labour = {"Label1", "Label2",  "Label3",  "Label4",  "Label5",  "Label6",  "Label7", "Label8",
                                "Label9", "Label10", "Label11", "Label12", "Label14", "Label15", "Label16"};
    // The number is the place in the list plus one, so the list's order matters. Label13 is not in
    // it: Label14 at index 12 requests 13, and Label16 requests 15.
    for (int i = 0; i < labour.size(); ++i) {
        QTest::addRow("TFMenu1 %s", qPrintable(labour[i])) << 1 << 0 << labour[i] << i + 1;
    }
    for (int n = 1; n <= 28; ++n) {
        // Label26 to Label29 are not among the titles, so the names jump by four after 25: number
        // 26 belongs to Label30 and number 28 to Label32.
        const QString control = QStringLiteral("Label%1").arg(n <= 25 ? n : n + 4);
        QTest::addRow("TFMenu2 %s", qPrintable(control)) << 2 << 0 << control << n;
    }
    // The numbers run on from 1 to 13 across the groups instead of starting again in each. Neither
    // the group nor the control's name gives the number: Label5 in group 2 requests 3, Label3 in
    // group 3 requests 8.
    const struct {
        int group;
        const char *control;
        int number;
    } other[] = {{1, "Label1", 1},   {1, "Label2", 2},   {2, "Label5", 3},  {2, "Label6", 4}, {3, "Label7", 5},
                 {3, "Label8", 6},   {3, "Label9", 7},   {3, "Label3", 8},  {3, "Label4", 9}, {3, "Label10", 10},
                 {3, "Label11", 11}, {3, "Label12", 12}, {4, "Label13", 13}};
    for (const auto &t : other) {
        QTest::addRow("TFMenu3 group %d %s", t.group, t.control)
            << 3 << t.group << QString::fromLatin1(t.control) << t.number;
    }
}

void SectionTitlesTest::everyTitle() {
    QFETCH(int, screen);
    QFETCH(int, group);
    QFETCH(QString, control);
    QFETCH(int, number);
    // On TFMenu3 the selected group decides which box is looked in below. On the other screens 3
    // is just a value that has to survive the click. The state is in place before the screen is
    // made, so whatever the screen reads from it while it is built is already there.
    const NavState before = earlierRequest(screen == 3 ? quint16(group) : 3);
    navState() = before;
    auto window = makeScreen(screen);
    ViewerRequest request;
    recordViewer(request);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // On TFMenu3 look in the shown group's box only: control names repeat across screens, not boxes.
    QWidget *box = screen == 3 ? child<QWidget>(window.get(), QStringLiteral("ScrollBox%1").arg(group))
                               : child<QWidget>(window.get(), QStringLiteral("ScrollBox1"));
    // QVERIFY leaves the test function at once on failure, so a missing box or title is never
    // passed on as a null pointer.
    QVERIFY(box);
    QLabel *title = child(box, control);
    QVERIFY(title);
    clickTitle(title);

    // Checked straight after the click, with no wait, so only a viewer opened while the click was
    // being handled counts.
    QCOMPARE(request.opened, 1);
    const int kind = screen == 1 ? dkLabourCode : screen == 2 ? dkCabinetDecision : dkOtherDocument;
    QCOMPARE(int(request.state.DocKind), kind);
    QCOMPARE(int(request.state.DocNumber), number);
    // Only TFMenu3 writes the group. On the other two screens the 7 of the earlier request has to
    // remain.
    QCOMPARE(int(request.state.DocGroup), screen == 3 ? group : int(before.DocGroup));
    QCOMPARE(request.state.DocUrl, before.DocUrl);
    QCOMPARE(request.state.SelectedGroup, before.SelectedGroup);
    const char *folder = screen == 1 ? "EM" : screen == 2 ? "NK" : "DNDS";
    // Must come before the next line, because dereferencing an empty optional is undefined.
    QVERIFY(request.path);
    QCOMPARE(*request.path, page(folder, number));
    // A path can be built correctly and still name a page that the sample tree lacks. The second
    // argument prints the path on failure.
    QVERIFY2(QFileInfo::exists(*request.path), qPrintable(*request.path));
    // The screen reads nothing back after the viewer: the request stays as it was written.
    QCOMPARE(navState().DocNumber, request.state.DocNumber);
    QCOMPARE(navState().SelectedGroup, before.SelectedGroup);
}

// The occurrence column counts from 0, from the top of the list, among visible labels with the
// same caption.
void SectionTitlesTest::titleByCaption_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<int>("number");
    QTest::newRow("Yekun normaları is 13, not 14") << 1 << 0 << QStringLiteral("Yekun normaları") << 0 << 13;
    QTest::newRow("decision 188 is 27") << 2 << 0
                                        << QStringLiteral(
                                               "Mühasibat uçotu ilə bağlı bəzi məsələlər haqqında Qərar № 188")
                                        << 0 << 27;
    // Captions are compared whole, so the spelling and spacing here must equal the label's
    // exactly, down to the double space in the group 4 title.
    const QString twin = QStringLiteral(
        "İstehsalat qəzası və yaxud peşə xəstəliyi nəticəsində sağlamlığı pozulmuş işçiyə və ya bu səbəbdən həlak "
        "olmuş işçinin ailə üzvlərinə və himayəsində olan digər şəxslərə ödənclərin verilməsi qaydalarının, "
        "şərtlərinin və məbləğinin təsdiq edilməsi haqqında Qərar № 3");
    // Two titles share this text, so only their place tells them apart: the upper one requests 9,
    // the lower one 23.
    QTest::newRow("first of the twin captions") << 2 << 0 << twin << 0 << 9;
    QTest::newRow("second of the twin captions") << 2 << 0 << twin << 1 << 23;
    QTest::newRow("2013 working time norm") << 3 << 3 << QStringLiteral("2013-cu ilin iş vaxtı norması") << 0 << 5;
    QTest::newRow("the group 4 title")
        << 3 << 4
        << QStringLiteral("Azərbaycan Respublikası Əmək Məcəlləsinin 144-cü maddəsinin ikinci hissəsinin şərh "
                          "edilməsinə dair  Azərbaycan Respublikası Konstitusiya Məhkəməsinin qərarı")
        << 0 << 13;
}

void SectionTitlesTest::titleByCaption() {
    QFETCH(int, screen);
    QFETCH(int, group);
    QFETCH(QString, caption);
    QFETCH(int, occurrence);
    QFETCH(int, number);
    navState() = earlierRequest(screen == 3 ? quint16(group) : 1);
    auto window = makeScreen(screen);
    ViewerRequest request;
    recordViewer(request);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QList<QLabel *> matches;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        // isVisible() leaves out labels that are hidden, themselves or through a parent, but keeps
        // those merely scrolled out of view, which clickTitle brings in.
        if (label->text() == caption && label->isVisible()) {
            matches << label;
        }
    }
    // Guards the index used below: occurrence 1 needs at least two matches.
    QVERIFY(matches.size() > occurrence);
    // Screen order: the list's titles from the top.
    std::sort(matches.begin(), matches.end(), [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
    // y() is measured from a label's parent, so the sorted order is the order on screen for
    // matches that share one parent.
    clickTitle(matches[occurrence]);
    QCOMPARE(request.opened, 1);
    QCOMPARE(int(request.state.DocNumber), number);
    if (screen == 3) {
        QCOMPARE(int(request.state.DocKind), int(dkOtherDocument));
        QCOMPARE(int(request.state.DocGroup), group);
    }
}

void SectionTitlesTest::liabilityMeasures_data() {
    QTest::addColumn<int>("screen");
    QTest::newRow("TFMenu1") << 1;
    QTest::newRow("TFMenu2") << 2;
    QTest::newRow("TFMenu3") << 3;
}

// The entry is one control, Panel3, on all three screens, and its request carries no number.
// DocNumber stays 99 from the earlier request while the path still has to come out as the fixed
// page.
void SectionTitlesTest::liabilityMeasures() {
    QFETCH(int, screen);
    const NavState before = earlierRequest(2);
    navState() = before;
    auto window = makeScreen(screen);
    ViewerRequest request;
    recordViewer(request);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QLabel *entry = child(window.get(), QStringLiteral("Panel3"));
    QVERIFY(entry);
    // The two leading spaces are part of the label's text.
    QCOMPARE(entry->text(), QStringLiteral("  Məsuliyyət Tədbirləri"));
    QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(request.opened, 1);
    QCOMPARE(int(request.state.DocKind), int(dkPenalties));
    // Only the kind is written.
    QCOMPARE(request.state.DocNumber, before.DocNumber);
    QCOMPARE(request.state.DocGroup, before.DocGroup);
    QCOMPARE(request.state.DocUrl, before.DocUrl);
    QVERIFY(request.path);
    QCOMPARE(*request.path, builtAppDir() + QDir::toNativeSeparators(QStringLiteral("file/cerimeler.htm")));
    QVERIFY(QFileInfo::exists(*request.path));
}

// Supplies main() with a plain application object, which is enough here because the recorder
// stands in for the real viewer.
QTEST_MAIN(SectionTitlesTest)
#include "tst_sectiontitles.moc"
