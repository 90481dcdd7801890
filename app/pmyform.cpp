#include "app/pmyform.h"

#include "shell/ActionLabel.h"
#include "shell/DesignLook.h"
#include "shell/DesignPicture.h"
#include "shell/EventLabel.h"
#include "shell/FocusGroup.h"
#include "shell/KarvenikWindow.h"
#include "shell/ToolIcons.h"
#include "shell/core/ActiveCollection.h"
#include "shell/core/NavState.h"

#include <QAccessibleWidget>
#include <QShortcut>
#include <QShowEvent>

namespace {

// Section entries: name, place, font height, caption lines, and the section a screen reader names.
struct SectionEntryDesign {
    const char *name;
    QPoint place;
    int fontHeight;
    QStringList lines;
    Section section;
};

// Entries count from 1 to match Label1 to Label3, so entry 3 reads designs[2]; the caller must
// pass 1 to 3. The table is static, so the returned reference stays valid after the call.
const SectionEntryDesign &entryDesign(int entry) {
    static const SectionEntryDesign designs[] = {
        {"Label1", {460, 178}, 17, {QStringLiteral("     ƏMƏK"), QStringLiteral("MƏCƏLLƏSİ")}, Section::LabourCode},
        {"Label2",
         {312, 310},
         15,
         {QStringLiteral("    DİGƏR"), QStringLiteral("NORMATİV"), QStringLiteral("        VƏ"),
          QStringLiteral("  DİREKTİV"), QStringLiteral("SƏNƏDLƏR")},
         Section::OtherDocuments},
        {"Label3",
         {624, 328},
         16,
         {QStringLiteral("    NAZİLƏR"), QStringLiteral("KABİNETİNİN"), QStringLiteral(" QƏRARLARI")},
         Section::CabinetDecisions},
    };
    return designs[entry - 1];
}

// The main window's icons: name, place, the shared icon they show.
struct IconPlace {
    const char *name;
    ToolIcon icon;
    QPoint place;
};
// The order must match the icons array in the TForm1 constructor, which pairs the two by index.
const IconPlace kIcons[] = {
    {"Image101", ToolIcon::About, {286, 116}},
    {"Image104", ToolIcon::Search, {337, 116}},
    {"Image103", ToolIcon::Contact, {388, 116}},
    {"Image102", ToolIcon::Calculator, {270, 8}},
};

/// The main window is a plain widget, which Qt shows screen readers as a pane ("filler"); it is the
/// program's frame, announced by its title when it takes the focus.
QAccessibleInterface *accessibleMainWindow(const QString &className, QObject *object) {
    if (className == QLatin1String("TForm1") && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

QString TForm1::sectionCaption(int entry) {
    return entryDesign(entry).lines.join(QStringLiteral("\n\r"));
}

TForm1::TForm1(QWidget *parent, MainWindowLayout layout) : QWidget(parent) {
    static const bool roleRegistered = [] {
        QAccessible::installFactory(accessibleMainWindow);
        return true;
    }();
    Q_UNUSED(roleRegistered);
    setObjectName(QStringLiteral("Form1"));
    ApplyDesignFrame(this, QStringLiteral(" Karvenik"), QSize(1018, 718));
    setWindowIcon(QIcon(QStringLiteral(":/app/karvenik.png")));
    // The window holds the first focus, so no entry looks chosen until the user presses Tab; it is no
    // Tab stop of its own, so Tab from the last entry comes round to the first icon.
    setFocus();

    Image0 = new EventLabel(QStringLiteral("Image0"), this);
    Image0->setGeometry(0, 0, 1018, 718);
    Image0->setPicture(DesignPicture(QStringLiteral(":/app/main.jpg")), false);
    connect(Image0, &EventLabel::mouseMoved, this, &TForm1::Image0MouseMove);

    ActionLabel **icons[] = {&Image101, &Image104, &Image103, &Image102};
    for (size_t i = 0; i < std::size(kIcons); ++i) {
        *icons[i] = CreateToolIcon(kIcons[i].icon, QLatin1String(kIcons[i].name), kIcons[i].place, this);
    }
    Image102->setVisible(layout.calculatorIcon);
    connect(Image101, &EventLabel::clicked, this, &TForm1::Image101Click);
    connect(Image102, &EventLabel::clicked, this, &TForm1::Image102Click);
    connect(Image103, &EventLabel::clicked, this, &TForm1::Image103Click);
    connect(Image104, &EventLabel::clicked, this, &TForm1::Image104Click);

    ActionLabel **labels[] = {&Label1, &Label2, &Label3};
    for (int entry = 1; entry <= 3; ++entry) {
        const SectionEntryDesign &design = entryDesign(entry);
        auto *label = new ActionLabel(QLatin1String(design.name), QAccessible::Button, this);
        label->move(design.place);
        label->setFont(Fonts::design(Fonts::Arial, design.fontHeight, true));
        label->setClickable();
        label->setAccessibleName(Sections::of(design.section).name.toString());
        SetTextColour(label, Colours::White);
        connect(label, &EventLabel::mouseMoved, this, [this, label] { Label1MouseMove(label); });
        // The focused entry wears the hover look; the keyboard moving on puts it back to white.
        connect(label, &ActionLabel::keyboardEntered, this, [this, label] { Label1MouseMove(label); });
        connect(label, &ActionLabel::keyboardLeft, this, [label] { SetTextColour(label, Colours::White); });
        *labels[entry - 1] = label;
    }
    connect(Label1, &EventLabel::clicked, this, &TForm1::Label1Click);
    connect(Label2, &EventLabel::clicked, this, &TForm1::Label2Click);
    connect(Label3, &EventLabel::clicked, this, &TForm1::Label3Click);

    // As the window reads: the icons left to right, then the section entries top, left, right.
    OrderTabStops({Image101, Image104, Image103, Label1, Label2, Label3});
    // Ctrl+Q ends the program from here; Esc and Ctrl+W close the other windows, never this one.
    auto *quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    quit->setContext(Qt::WindowShortcut);
    connect(quit, &QShortcut::activated, this, &QWidget::close);

    FormCreate();
    Navigator::setSectionEntry([this](Section section) { openSection(section); });
}

TForm1::~TForm1() {
    Navigator::setSectionEntry({});
}

void TForm1::showEvent(QShowEvent *event) {
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Centring only on the program's own show leaves the window where the user moved it.
    if (!event->spontaneous()) {
        CentreOnScreen(this);
    }
    QWidget::showEvent(event);
}

void TForm1::FormCreate() {
    // The folder the active collection's tree lies in: the program's own folder for a tree kept by hand.
    navState().AppDir = RunningCollection().appDir;
    navState().SelectedGroup = 1;
    // Each line feed and carriage return pair is one line break; a label would draw two.
    ActionLabel *labels[] = {Label1, Label2, Label3};
    for (int entry = 1; entry <= 3; ++entry) {
        labels[entry - 1]->setText(sectionCaption(entry).replace(QStringLiteral("\n\r"), QStringLiteral("\n")));
    }
    for (ActionLabel *label : {Label1, Label2, Label3}) {
        label->adjustSize();
    }
}

void TForm1::Image0MouseMove() {
    // Resets all three entries, so no record of which one is yellow has to be kept.
    for (ActionLabel *label : {Label1, Label2, Label3}) {
        SetTextColour(label, Colours::White);
    }
}

void TForm1::Label1MouseMove(ActionLabel *entry) {
    SetTextColour(entry, Colours::Yellow);
}

// Section entries pass true for resetsGroup, the icons false. The reset runs after open returns,
// so the opened window still sees the earlier group while open runs, and an exception from open
// skips the reset.
void TForm1::openGuarded(WindowKind window, bool resetsGroup) {
    GuardedOpen([&] {
        Navigator::open(window, this);
        if (resetsGroup) {
            navState().SelectedGroup = 1;
        }
    });
}

void TForm1::openSection(Section section) {
    openGuarded(SectionScreenOf(section), true);
}

void TForm1::Label1Click() {
    openSection(entryDesign(1).section);
}

void TForm1::Label2Click() {
    openSection(entryDesign(2).section);
}

void TForm1::Label3Click() {
    openSection(entryDesign(3).section);
}

void TForm1::Image101Click() {
    openGuarded(WindowKind::About, false);
}

void TForm1::Image102Click() {
    openGuarded(WindowKind::Calculator, false);
}

void TForm1::Image103Click() {
    openGuarded(WindowKind::Contact, false);
}

void TForm1::Image104Click() {
    openGuarded(WindowKind::Search, false);
}
