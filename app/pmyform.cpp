#include "pmyform.h"

#include "AppPaths.h"
#include "DesignLook.h"
#include "EventLabel.h"
#include "KarvenikWindow.h"
#include "ModalOpen.h"
#include "NavState.h"
#include "PMenu1.h"
#include "PMenu2.h"
#include "PMenu3.h"
#include "POpen_calc.h"
#include "ToolIcons.h"
#include "paxtar.h"
#include "pelaqe.h"
#include "phome.h"
#include <QShowEvent>

namespace {

// Section entries: name, place, font height, caption lines.
struct SectionEntryDesign {
    const char *name;
    QPoint place;
    int fontHeight;
    QStringList lines;
};

const SectionEntryDesign &entryDesign(int entry) {
    static const SectionEntryDesign designs[] = {
        {"Label1", {460, 178}, 17, {QStringLiteral("     ƏMƏK"), QStringLiteral("MƏCƏLLƏSİ")}},
        {"Label2",
         {312, 310},
         15,
         {QStringLiteral("    DİGƏR"), QStringLiteral("NORMATİV"), QStringLiteral("        VƏ"),
          QStringLiteral("  DİREKTİV"), QStringLiteral("SƏNƏDLƏR")}},
        {"Label3",
         {624, 328},
         16,
         {QStringLiteral("    NAZİLƏR"), QStringLiteral("KABİNETİNİN"), QStringLiteral(" QƏRARLARI")}},
    };
    return designs[entry - 1];
}

// The main window's icons: name, place, the shared icon they show.
struct IconPlace {
    const char *name;
    ToolIcon icon;
    QPoint place;
};
const IconPlace kIcons[] = {
    {"Image101", ToolIcon::About, {286, 116}},
    {"Image104", ToolIcon::Search, {337, 116}},
    {"Image103", ToolIcon::Contact, {388, 116}},
    {"Image102", ToolIcon::Calculator, {270, 8}},
};

} // namespace

QString TForm1::sectionCaption(int entry) {
    return entryDesign(entry).lines.join(QStringLiteral("\n\r"));
}

TForm1::TForm1(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    ApplyDesignFrame(this, QStringLiteral(" Karvenik"), QSize(1018, 718));
    setWindowIcon(QIcon(QStringLiteral(":/app/karvenik.png")));

    Image0 = new EventLabel(QStringLiteral("Image0"), this);
    Image0->setGeometry(0, 0, 1018, 718);
    Image0->setPicture(QPixmap(QStringLiteral(":/app/main.jpg")), false);
    connect(Image0, &EventLabel::mouseMoved, this, &TForm1::Image0MouseMove);

    EventLabel **icons[] = {&Image101, &Image104, &Image103, &Image102};
    for (size_t i = 0; i < std::size(kIcons); ++i) {
        *icons[i] = CreateToolIcon(kIcons[i].icon, QLatin1String(kIcons[i].name), kIcons[i].place, this);
    }
    Image102->hide();
    connect(Image101, &EventLabel::clicked, this, &TForm1::Image101Click);
    connect(Image102, &EventLabel::clicked, this, &TForm1::Image102Click);
    connect(Image103, &EventLabel::clicked, this, &TForm1::Image103Click);
    connect(Image104, &EventLabel::clicked, this, &TForm1::Image104Click);

    EventLabel **labels[] = {&Label1, &Label2, &Label3};
    for (int entry = 1; entry <= 3; ++entry) {
        const SectionEntryDesign &design = entryDesign(entry);
        auto *label = new EventLabel(QLatin1String(design.name), this);
        label->move(design.place);
        label->setFont(Fonts::design(Fonts::Arial, design.fontHeight, true));
        label->setClickable();
        SetTextColour(label, Colours::White);
        connect(label, &EventLabel::mouseMoved, this, [this, label] { Label1MouseMove(label); });
        *labels[entry - 1] = label;
    }
    connect(Label1, &EventLabel::clicked, this, &TForm1::Label1Click);
    connect(Label2, &EventLabel::clicked, this, &TForm1::Label2Click);
    connect(Label3, &EventLabel::clicked, this, &TForm1::Label3Click);

    m_openers[size_t(Entry::LabourCode)] = [](QWidget *w) { OpenModal<TFMenu1>(w); };
    m_openers[size_t(Entry::OtherDocuments)] = [](QWidget *w) { OpenModal<TFMenu3>(w); };
    m_openers[size_t(Entry::CabinetDecisions)] = [](QWidget *w) { OpenModal<TFMenu2>(w); };
    m_openers[size_t(Entry::About)] = [](QWidget *w) { OpenModal<Tfhome>(w); };
    m_openers[size_t(Entry::Contact)] = [](QWidget *w) { OpenModal<Tfelaqe>(w); };
    m_openers[size_t(Entry::Search)] = [](QWidget *w) { OpenModal<Tfaxtar>(w); };
    m_openers[size_t(Entry::Calculator)] = [](QWidget *w) { OpenModal<TFOpen_calc>(w); };

    FormCreate();
    SectionEntries::setInstance(this);
}

TForm1::~TForm1() {
    if (SectionEntries::instance() == this) {
        SectionEntries::setInstance(nullptr);
    }
}

void TForm1::showEvent(QShowEvent *event) {
    if (!event->spontaneous()) {
        CentreOnScreen(this);
    }
    QWidget::showEvent(event);
}

void TForm1::setOpener(Entry entry, Opener opener) {
    m_openers[size_t(entry)] = std::move(opener);
}

void TForm1::FormCreate() {
    navState().AppDir = RunningAppDir();
    navState().SelectedGroup = 1;
    Label1->setText(sectionCaption(1));
    Label2->setText(sectionCaption(2));
    Label3->setText(sectionCaption(3));
    for (EventLabel *label : {Label1, Label2, Label3}) {
        label->adjustSize();
    }
}

void TForm1::Image0MouseMove() {
    for (EventLabel *label : {Label1, Label2, Label3}) {
        SetTextColour(label, Colours::White);
    }
}

void TForm1::Label1MouseMove(EventLabel *entry) {
    SetTextColour(entry, Colours::Yellow);
}

void TForm1::openGuarded(Entry entry, bool resetsGroup) {
    GuardedOpen([&] {
        if (const Opener &open = m_openers[size_t(entry)]) {
            open(this);
        }
        if (resetsGroup) {
            navState().SelectedGroup = 1;
        }
    });
}

void TForm1::Label1Click() {
    openGuarded(Entry::LabourCode, true);
}

void TForm1::Label2Click() {
    openGuarded(Entry::OtherDocuments, true);
}

void TForm1::Label3Click() {
    openGuarded(Entry::CabinetDecisions, true);
}

void TForm1::Image101Click() {
    openGuarded(Entry::About, false);
}

void TForm1::Image102Click() {
    openGuarded(Entry::Calculator, false);
}

void TForm1::Image103Click() {
    openGuarded(Entry::Contact, false);
}

void TForm1::Image104Click() {
    openGuarded(Entry::Search, false);
}
