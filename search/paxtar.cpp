#include "search/paxtar.h"

#include "search/ResultsGrid.h"
#include "search/core/SearchDataset.h"
#include "shell/DesignLook.h"
#include "shell/Dialogs.h"
#include "shell/FocusGroup.h"
#include "shell/Navigator.h"
#include "shell/SlotGuard.h"
#include "shell/SmoothButton.h"
#include "shell/core/HighlightRequest.h"
#include "shell/core/NavState.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

// The top band's controls: name, place and size, caption.
struct BandControl {
    const char *name;
    QRect place;
    QString caption;
};

const QString kNoPhrase = QStringLiteral("Axtarış üçün sözü daxil edin");
const QString kNoSection = QStringLiteral("Axtarış üçün kataloq seçin");
const QString kNothingFound = QStringLiteral("Heç bir nəticə tapılmadı");
// The phrase box has no caption on the screen; a screen reader calls it this.
const QString kPhraseName = QStringLiteral("Axtarış sözü");

template <typename Control> Control *bandControl(QWidget *band, const BandControl &design) {
    auto *control = new Control(design.caption, band);
    control->setObjectName(QLatin1String(design.name));
    control->setGeometry(design.place);
    return control;
}

} // namespace

Tfaxtar::Tfaxtar(QWidget *parent)
    : KarvenikWindow(QStringLiteral("Tfaxtar"), QStringLiteral(" Axtarış "), QSize(1018, 718), parent) {
    setObjectName(QStringLiteral("faxtar"));

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(0, 0, 1018, 49);

    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(112, 4, 505, 21);
    Edit1->setMaxLength(32767 * 1024); // no limit of its own
    Edit1->setAccessibleName(kPhraseName);

    RadioButton1 = bandControl<QRadioButton>(GroupBox1, {"RadioButton1", {3, 3, 75, 17}, QStringLiteral("Başlıqda")});
    RadioButton2 = bandControl<QRadioButton>(GroupBox1, {"RadioButton2", {3, 26, 75, 17}, QStringLiteral("Mətndə")});
    RadioButton1->setChecked(true);
    // Of the two choices only the chosen one takes Tab, from either side and however it was chosen; Qt
    // keeps it so only once one of them has had the focus.
    const auto chosenTakesTab = [this] {
        for (QRadioButton *choice : {RadioButton1, RadioButton2}) {
            choice->setFocusPolicy(choice->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    chosenTakesTab();
    connect(RadioButton1, &QRadioButton::toggled, this, chosenTakesTab);
    CheckBox1 = bandControl<QCheckBox>(GroupBox1, {"CheckBox1", {112, 29, 57, 17}, QStringLiteral("Məcəllə")});
    CheckBox2 = bandControl<QCheckBox>(
        GroupBox1, {"CheckBox2", {224, 29, 164, 17}, QStringLiteral("Nazirlər Kabinetinin Qərarları")});
    CheckBox3 = bandControl<QCheckBox>(
        GroupBox1, {"CheckBox3", {432, 29, 192, 17}, QStringLiteral("Digər Normativ və Direktiv Sənədlər")});

    // Enter in the phrase box does not press the button, as a dialog's default button would be.
    AdvSmoothButton1 = new SmoothButton(QStringLiteral("AdvSmoothButton1"), QStringLiteral("AXTARIŞ"),
                                        DesignColour(16744448), GroupBox1);
    AdvSmoothButton1->setGeometry(676, 3, 90, 43);

    DBCtrlGrid1 = new ResultsGrid(&searchDataset(), this);
    DBCtrlGrid1->setGeometry(0, 49, 1018, 669);
    DBCtrlGrid1->hide();

    // The plain table of the dataset, hidden at all times.
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(&searchDataset());
    DBGrid1->hide();

    // The boxes are sized for Tahoma; where a wider stand-in font is used, a caption may take the room
    // up to the next control rather than be cut off.
    const std::pair<QWidget *, int> roomTo[] = {{CheckBox1, 224 - 8}, {CheckBox2, 432 - 8}, {CheckBox3, 676 - 8}};
    for (const auto &[box, limit] : roomTo) {
        box->resize(std::clamp(box->sizeHint().width(), box->width(), limit - box->x()), box->height());
    }

    // Tab as the band reads, left to right: the choice of titles or texts, the phrase with the sections
    // under it, the button; then the results. The phrase box has the keys when the window opens.
    OrderTabStops({RadioButton1, RadioButton2, Edit1, CheckBox1, CheckBox2, CheckBox3, AdvSmoothButton1, DBCtrlGrid1});
    Edit1->setFocus();

    // Every handler reports what it throws itself (SlotGuard.h): a search that cannot start, a hit whose
    // viewer cannot open.
    connect(AdvSmoothButton1, &QPushButton::clicked, this, Reported(this, &Tfaxtar::AdvSmoothButton1Click));
    connect(DBCtrlGrid1, &ResultsGrid::titleClicked, this, Reported(this, &Tfaxtar::DBText1Click));
    connect(DBCtrlGrid1, &ResultsGrid::keyDown, this,
            [this](QKeyEvent *event, bool &handled) { RunReported([&] { handled = DBCtrlGrid1KeyDown(event); }); });
    connect(&searchDataset(), &SearchDataset::ended, this, Reported(this, &Tfaxtar::searchEnded));
}

Tfaxtar::~Tfaxtar() {
    // The dataset outlives the window; a search the window started is not left running for no one.
    if (m_searching) {
        searchDataset().stop();
    }
}

void Tfaxtar::AdvSmoothButton1Click() {
    const QString phrase = Edit1->text();
    if (phrase.isEmpty()) {
        ShowPlainMessage(this, kNoPhrase);
        return;
    }
    SearchSections sections;
    const std::pair<const QCheckBox *, Section> boxes[] = {
        {CheckBox1, Section::LabourCode}, {CheckBox2, Section::CabinetDecisions}, {CheckBox3, Section::OtherDocuments}};
    for (const auto &[box, section] : boxes) {
        if (box->isChecked()) {
            sections.insert(section);
        }
    }
    if (sections.isEmpty()) {
        ShowPlainMessage(this, kNoSection);
        return;
    }
    // The previous result is gone at once, and the rows come when the search ends (searchEnded); a
    // search still running from an earlier click is replaced.
    m_searching = true;
    setCursor(Qt::BusyCursor);
    searchDataset().start(phrase, RadioButton1->isChecked() ? smTitle : smText, sections);
}

void Tfaxtar::searchEnded(const SearchOutcome<int> &rows) {
    if (!m_searching) {
        return; // another window's search
    }
    m_searching = false;
    unsetCursor();
    if (const auto *failure = std::get_if<SearchFailure>(&rows)) {
        // The list keeps its visibility and shows no rows; the error's own text is reported. A search
        // the user stopped needs no word.
        if (failure->kind != SearchFailure::Kind::Stopped) {
            ReportError(failure->message);
        }
        return;
    }
    if (std::get<int>(rows) >= 1) {
        DBCtrlGrid1->show();
    } else {
        DBCtrlGrid1->hide();
        ShowPlainMessage(this, kNothingFound);
    }
}

void Tfaxtar::closeByKey() {
    if (m_searching) {
        searchDataset().stop();
        return;
    }
    KarvenikWindow::closeByKey();
}

void Tfaxtar::closeEvent(QCloseEvent *event) {
    // A closed window says nothing more of its search.
    if (m_searching) {
        m_searching = false;
        unsetCursor();
        searchDataset().stop();
    }
    KarvenikWindow::closeEvent(event);
}

void Tfaxtar::DBText1Click(int row) {
    searchDataset().setCurrentRow(row);
    OpenCurrentHit();
}

bool Tfaxtar::DBCtrlGrid1KeyDown(QKeyEvent *event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        return false;
    }
    OpenCurrentHit();
    return true;
}

void Tfaxtar::OpenCurrentHit() {
    SearchDataset &dataset = searchDataset();
    const int row = dataset.currentRow();
    if (row < 0) {
        return; // no rows after a failed search: nothing to open
    }
    navState().DocKind = dkSearchHit;
    navState().setDocUrl(dataset.field(row, SearchDataset::Url));
    // The viewer marks the phrase in the page as the search matched it, wildcards and all.
    RequestHighlight(dataset.phrase());
    Navigator::open(WindowKind::Viewer, this);
}
