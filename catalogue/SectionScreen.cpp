/*
 * Builds and runs the frame shared by the section screens: background, tool icons, header,
 * navigation panel, lists of titles and developer logo, all placed by a SectionScreenDesign.
 * Clicks store the choice in the shared navigation state and then open a window over the screen or
 * close it and enter another section. Hovering works without leave events: each control's mouse
 * move sets its own look, and moves over neutral surfaces put the others back to rest. Keyboard
 * focus goes through the same hover handlers. Lists come from buildSingleList or from a derived
 * class through addTitleList.
 */
#include "catalogue/SectionScreen.h"

#include "catalogue/CategoryPanelGroup.h"
#include "catalogue/NavigationControl.h"
#include "catalogue/SectionLooks.h"
#include "catalogue/TitleList.h"
#include "shell/DesignLook.h"
#include "shell/DesignPicture.h"
#include "shell/FocusGroup.h"
#include "shell/FocusRing.h"
#include "shell/SlotGuard.h"
#include "shell/ToolIcons.h"
#include "shell/core/NavState.h"

#include <QShowEvent>

#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int kIconTop = 32;
constexpr QSize kClientSize(1018, 718);
constexpr QSize kSwitcherSize(297, 30);
constexpr int kLinkLeft = 23;
// The tops of links 1 to 3, so link g is found at index g - 1.
constexpr int kLinkTops[] = {96, 120, 144}; // Label29's top is the screen's

// A switcher or auxiliary entry: left-aligned caption on a soft bevel, Arial 13 px bold.
NavigationControl *createEntry(const QString &name, const QString &caption, QPoint place, QWidget *parent) {
    auto *entry = new NavigationControl(name, QAccessible::Button, parent);
    entry->setGeometry(QRect(place, kSwitcherSize));
    entry->setFont(Fonts::design(Fonts::Arial, 13, true));
    entry->setFrameStyle(QFrame::Panel | QFrame::Raised);
    entry->setLineWidth(1);
    entry->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    entry->setCaption(caption);
    entry->setClickable();
    entry->setLook(Look::Normal);
    FocusRing::setInside(entry); // the entries stand edge to edge
    return entry;
}

} // namespace

SectionScreen::SectionScreen(const SectionScreenDesign &design, QWidget *parent)
    : KarvenikWindow(QLatin1String(design.className), design.caption.toString(), kClientSize, parent),
      m_design(design) {
    // The window itself holds the first focus, so no control looks hovered until the user presses Tab;
    // it is no Tab stop of its own, so Tab from the developer logo comes round to the first icon.
    setFocus();

    // Created first, so it lies beneath every control created after it. It fills the whole client
    // area, which makes a move over any bare spot run the reset.
    Image1 = new EventLabel(QStringLiteral("Image1"), this);
    Image1->setGeometry(QRect(QPoint(0, 0), kClientSize));
    Image1->setPicture(DesignPicture(QLatin1String(design.background)), false);
    connect(Image1, &EventLabel::mouseMoved, this, &SectionScreen::ScrollBox1MouseMove);

    m_about = CreateToolIcon(ToolIcon::About, QStringLiteral("Image101"), {design.aboutLeft, kIconTop}, this);
    m_search = CreateToolIcon(ToolIcon::Search, QStringLiteral("Image104"), {design.searchLeft, kIconTop}, this);
    m_contact = CreateToolIcon(ToolIcon::Contact, QStringLiteral("Image103"), {design.contactLeft, kIconTop}, this);
    connect(m_about, &EventLabel::clicked, this, [this] { open(WindowKind::About); });
    connect(m_search, &EventLabel::clicked, this, [this] { open(WindowKind::Search); });
    connect(m_contact, &EventLabel::clicked, this, [this] { open(WindowKind::Contact); });
    if (design.calculator) {
        ActionLabel *calculator =
            CreateToolIcon(ToolIcon::Calculator, QStringLiteral("Image102"), *design.calculator, this);
        calculator->hide(); // nothing in the program shows it
        connect(calculator, &EventLabel::clicked, this, [this] { open(WindowKind::Calculator); });
    }

    m_header = new QLabel(this);
    m_header->setObjectName(QLatin1String(design.header));
    m_header->setFont(Fonts::design(Fonts::Tahoma, 17, true));
    SetTextColour(m_header, Colours::White);
    m_header->setText(design.headerText.toString());
    m_header->move(design.headerPlace);
    // The width is fitted to the text, since the caption differs from design to design.
    m_header->resize(m_header->sizeHint().width(), 21);

    m_logo = new ActionLabel(QStringLiteral("Image2"), QAccessible::Button, this);
    m_logo->setGeometry(900, 672, 103, 33);
    m_logo->setPicture(DesignPicture(QStringLiteral(":/catalogue/developer_logo.png")), false);
    m_logo->setClickable();
    m_logo->setAccessibleName(SectionScreens::makerInfoName());
    connect(m_logo, &EventLabel::clicked, this, [this] { open(WindowKind::MakerInfo); });

    buildNavigation();
    if (design.list) {
        buildSingleList();
    }
    // Must follow the building steps, because it puts the filter on the children that exist at
    // this moment.
    installWheel();
}

void SectionScreen::orderTabStops() {
    // As the screen reads: the tool icons left to right, then the navigation panel on the left, each
    // panel's header and its entries (one stop, the arrows move between them), the list of titles on
    // the right (one stop too), and last the developer logo at the foot.
    QList<QWidget *> stops{m_about, m_search, m_contact, CategoryPanel1->header()};
    // The group's entries already leave out the current switcher, which takes no focus.
    for (ActionLabel *entry : m_catalogueEntries->entries()) {
        stops << entry;
    }
    stops << CategoryPanel2->header() << Panel3 << Panel4;
    // Lists are taken in the order they were added and their titles in list order.
    for (TitleList *list : m_lists) {
        for (NavigationControl *title : list->titles()) {
            stops << title;
        }
    }
    stops << m_logo;
    OrderTabStops(stops);
}

void SectionScreen::showEvent(QShowEvent *event) {
    // TFMenu3 adds its lists after the frame; by the first show every stop is there.
    if (!m_tabOrdered) {
        // Done on the first show only; later shows keep the order.
        orderTabStops();
        m_tabOrdered = true;
    }
    KarvenikWindow::showEvent(event);
}

// Builds the two collapsible panels and fills their client areas: the switchers and catalogue
// links in the first, Panel3 and Panel4 in the second. The handlers for pointer and keyboard are
// connected as each control is made.
void SectionScreen::buildNavigation() {
    auto *panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setGeometry(22, 243, 300, 413);
    SetBackgroundColour(panel1, Colours::ButtonFace);

    CategoryPanelGroup1 = new CategoryPanelGroup(QStringLiteral("CategoryPanelGroup1"), panel1);
    CategoryPanelGroup1->setGeometry(0, 0, 300, m_design.groupHeight);
    CategoryPanel1 =
        CategoryPanelGroup1->addPanel(QStringLiteral("CategoryPanel1"), SectionScreens::catalogueCaption(), 220);
    CategoryPanel2 = CategoryPanelGroup1->addPanel(QStringLiteral("CategoryPanel2"), SectionScreens::auxiliaryCaption(),
                                                   m_design.panel2Height);
    // The design decides the starting colour alone; from the first collapse or expansion on, the
    // handlers connected below decide it.
    SetBackgroundColour(CategoryPanel2, m_design.panel2StartsWhite ? Colours::White : Colours::ButtonFace);
    // The two backgrounds reset differently: a move over the first panel puts the whole screen to
    // rest, one over the second only Panel4.
    connect(CategoryPanel1, &CategoryPanel::mouseMoved, this, &SectionScreen::ScrollBox1MouseMove);
    connect(CategoryPanel2, &CategoryPanel::mouseMoved, this, &SectionScreen::CategoryPanel2MouseMove);
    // Collapsed panels turn button face, expanded ones white.
    for (CategoryPanel *panel : {CategoryPanel1, CategoryPanel2}) {
        connect(panel, &CategoryPanel::collapsed, this, [panel] { SetBackgroundColour(panel, Colours::ButtonFace); });
        connect(panel, &CategoryPanel::expanded, this, [panel] { SetBackgroundColour(panel, Colours::White); });
    }

    const auto switchers = SectionScreens::switchers();
    for (int i = 0; i < 3; ++i) {
        // The first two switchers stand at 1 and 30. They are 30 pixels high but 29 apart, so
        // their edges share one row of pixels. The third takes its top from the design.
        const int top = i == 2 ? m_design.menu3Top : i * 29 + 1;
        NavigationControl *entry = createEntry(QLatin1String(switchers[i].name), switchers[i].caption.toString(),
                                               {0, top}, CategoryPanel1->client());
        m_switchers[size_t(i)] = entry;
        // Connected before the test for the current switcher, so that pointing at the current one
        // still puts the other two to rest.
        connect(entry, &NavigationControl::mouseMoved, this, [this, i] { menuMouseMove(i + 1); });
        if (i + 1 == m_design.currentSwitcher) {
            entry->setLook(Look::Marked); // the current section, always marked and without a click
            // This also keeps it out of the keyboard group, which is filled further down by
            // testing the focus policy.
            entry->setFocusPolicy(Qt::NoFocus);
            continue;
        }
        const Section target = switchers[i].leadsTo;
        // Captures the target by value, as the handler outlives the loop.
        connect(entry, &NavigationControl::clicked, this, Reported([this, target] { switchTo(target); }));
        connect(entry, &NavigationControl::keyboardEntered, this, [this, i] { menuMouseMove(i + 1); });
        // Only the entry that loses the focus goes back to rest; the one gaining it is marked by
        // its own handler.
        connect(entry, &NavigationControl::keyboardLeft, this, [entry] { entry->setLook(Look::Normal); });
    }

    for (const OtherDocumentsGroup &group : Catalogue::otherGroups()) {
        const int g = group.group;
        auto *link = new NavigationControl(QLatin1String(group.link), QAccessible::Link, CategoryPanel1->client());
        link->setFont(Fonts::design(Fonts::Arial, 13, true));
        link->setCaption(group.linkText.toString());
        link->setClickable();
        // Links 1 to 3 take their tops from the table, the fourth from the design.
        link->move(kLinkLeft, g <= 3 ? kLinkTops[g - 1] : m_design.label29Top);
        link->resize(link->sizeHint().width(), 16);
        // Holds until the first hover or reset, which uses LinkNormal and LinkMarked and does not
        // come back to this look.
        link->setLook(Look::LinkDesigned);
        m_links[size_t(g - 1)] = link;
        connect(link, &NavigationControl::clicked, this, Reported([this, g] { linkClick(g); }));
        connect(link, &NavigationControl::mouseMoved, this, [this, g] { linkMouseMove(g); });
        connect(link, &NavigationControl::keyboardEntered, this, [this, g] { linkMouseMove(g); });
        // Goes through restLinkLook and not straight to LinkNormal, so that the link of the group
        // on show keeps its mark.
        connect(link, &NavigationControl::keyboardLeft, this, [this, g] { restLinkLook(g); });
    }

    Panel3 = createEntry(QStringLiteral("Panel3"), SectionScreens::liabilityMeasuresCaption(), {0, m_design.panel3Top},
                         CategoryPanel2->client());
    Panel4 =
        createEntry(QStringLiteral("Panel4"), SectionScreens::searchEntryCaption(), {0, 29}, CategoryPanel2->client());
    // Each panel's entries are one list for the keyboard, top to bottom: the switchers that lead away,
    // then the catalogue links; the liability measures and the search.
    m_catalogueEntries = new FocusGroup(CategoryPanel1);
    for (NavigationControl *entry : m_switchers) {
        // The current switcher was set to take no focus above and is passed over here.
        if (entry->focusPolicy() != Qt::NoFocus) {
            m_catalogueEntries->add(entry);
        }
    }
    for (NavigationControl *link : m_links) {
        m_catalogueEntries->add(link);
    }
    auto *auxiliaryEntries = new FocusGroup(CategoryPanel2);
    auxiliaryEntries->add(Panel3);
    auxiliaryEntries->add(Panel4);
    connect(Panel3, &NavigationControl::clicked, this, &SectionScreen::Panel3Click);
    connect(Panel4, &NavigationControl::clicked, this, [this] { open(WindowKind::Search); });
    connect(Panel3, &NavigationControl::mouseMoved, this, &SectionScreen::Panel3MouseMove);
    connect(Panel4, &NavigationControl::mouseMoved, this, &SectionScreen::Panel4MouseMove);
    connect(Panel3, &NavigationControl::keyboardEntered, this, &SectionScreen::Panel3MouseMove);
    connect(Panel4, &NavigationControl::keyboardEntered, this, &SectionScreen::Panel4MouseMove);
    for (NavigationControl *entry : {Panel3, Panel4}) {
        connect(entry, &NavigationControl::keyboardLeft, this, [entry] { entry->setLook(Look::Normal); });
    }
}

// Called only when the design has a list, as the pointer is followed without a test.
void SectionScreen::buildSingleList() {
    const TitleListDesign &list = *m_design.list;
    ScrollBox1 = new TitleList(QStringLiteral("ScrollBox1"), list.place, Catalogue::titles(m_design.section), this);
    // The step of the scroll bar's arrows; the wheel has its own step, applied in the wheel
    // handlers.
    ScrollBox1->verticalScrollBar()->setSingleStep(list.arrowStep);
    // Decides whether the list moves while the thumb is dragged or only once it is released.
    ScrollBox1->verticalScrollBar()->setTracking(list.tracking);
    addTitleList(ScrollBox1, [this](QWidget *title) { Label1Click(title); });
}

// Connects a list to the screen's reset, hover and tab order; every list must come through here,
// since ScrollBox1MouseMove and orderTabStops go by m_lists. The parameter open hides the member
// function of that name, so a click runs what the caller passed in.
void SectionScreen::addTitleList(TitleList *list, std::function<void(QWidget *title)> open) {
    m_lists.append(list);
    connect(list->background(), &EventLabel::mouseMoved, this, &SectionScreen::ScrollBox1MouseMove);
    for (NavigationControl *title : list->titles()) {
        // Each title keeps its own copy of the callback, because the parameter is gone when the
        // click comes.
        connect(title, &NavigationControl::clicked, this, [open, title] { open(title); });
        connect(title, &NavigationControl::mouseMoved, this, [this, title] { Label1MouseMove(title); });
        connect(title, &NavigationControl::keyboardEntered, this, [this, list, title] {
            // Arrow keys can reach a title that is scrolled out of sight, so it is brought into
            // view first. Margins of 0 scroll no further than needed.
            list->ensureWidgetVisible(title, 0, 0);
            Label1MouseMove(title);
        });
        connect(title, &NavigationControl::keyboardLeft, this, [title] { title->setLook(Look::TitleNormal); });
    }
}

// A design with no positive step gets no filter, and the wheel then works as each control handles
// it.
void SectionScreen::installWheel() {
    if (m_design.wheelStep <= 0) {
        return;
    }
    // The window's wheel handler sees the wheel before any of its controls, whichever is under the
    // pointer, so the list scrolls by its own step and never by a control's.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>()) {
        child->installEventFilter(this);
    }
}

void SectionScreen::open(WindowKind target) {
    // A window that cannot be opened is reported over the screen, which stays as it was: nothing a
    // window throws leaves the click for Qt.
    RunReported([&] { Navigator::open(target, this); });
}

// Does nothing by default: linkClick calls it only for a design that shows groups in place, and
// such a screen overrides it.
void SectionScreen::showGroup(int) {}

// Gives the group whose link must keep its mark, or 0 for none. Callers compare it with the
// numbers 1 to 4, so 0 matches no link and none is spared. A SelectedGroup outside that range,
// such as 5, counts as none.
int SectionScreen::markedGroup() const {
    if (m_design.linkHoverReset != LinkHoverReset::AllButCurrentGroup) {
        return 0;
    }
    const int group = navState().SelectedGroup;
    return group >= 1 && group <= 4 ? group : 0;
}

// Clicks ---------------------------------------------------------------------------------------------

void SectionScreen::Label1Click(QWidget *title) {
    // open is given only the kind of window, so the chosen document travels through the navigation
    // state and has to be stored first.
    navState().DocKind = DocKindOf(m_design.section);
    navState().DocNumber = TitleList::documentNumber(title);
    open(WindowKind::Viewer);
}

void SectionScreen::Panel3Click() {
    // The kind alone is set here; DocNumber keeps whatever it held.
    navState().DocKind = dkPenalties;
    open(WindowKind::Viewer);
}

void SectionScreen::switchTo(Section target) {
    if (target == Section::OtherDocuments) {
        // TFMenu3 reached through its switcher starts at the first group, as from the main window.
        navState().SelectedGroup = 1;
    }
    // This screen is taken away before the next one is entered, so the two are not seen together.
    hide();
    close();
    Navigator::enterSection(target);
}

// On a screen that shows the groups itself the link swaps the list in place. On the others it
// leaves for the other documents section.
void SectionScreen::linkClick(int group) {
    if (m_design.linkClick == LinkClick::ShowGroupInPlace) {
        showGroup(group);
        return;
    }
    hide();
    close();
    // Stored before the section is entered, because TFMenu3 reads it while it is being built. Set
    // afterwards, it would open at the group chosen before.
    navState().SelectedGroup = quint16(group);
    Navigator::enterSection(Section::OtherDocuments);
}

// Hover and reset --------------------------------------------------------------------------------------

void SectionScreen::ScrollBox1MouseMove() {
    for (TitleList *list : m_lists) {
        for (NavigationControl *title : list->titles()) {
            title->setLook(Look::TitleNormal);
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (i + 1 != m_design.currentSwitcher) {
            m_switchers[size_t(i)]->setLook(Look::Normal);
        }
    }
    const int marked = markedGroup();
    for (int g = 1; g <= 4; ++g) {
        // With marked at 0 the test holds for all four links and each is reset.
        if (g != marked) {
            link(g)->setLook(Look::LinkNormal);
        }
    }
    Panel3->setLook(Look::Normal);
    Panel4->setLook(Look::Normal);
}

void SectionScreen::CategoryPanel2MouseMove() {
    // Panel3 is left as it is; it goes back to rest when Panel4 is pointed at, when it loses the
    // keyboard's focus, or with the full reset.
    Panel4->setLook(Look::Normal);
}

// Switchers count from 1 here. With 2 the current one, pointing at 3 marks 3, puts 1 to rest and
// leaves 2 alone; pointing at 2 puts both others to rest.
void SectionScreen::menuMouseMove(int switcher) {
    const int current = m_design.currentSwitcher;
    for (int i = 1; i <= 3; ++i) {
        if (i == current) {
            continue; // the current switcher keeps the marked look
        }
        m_switchers[size_t(i - 1)]->setLook(i == switcher ? Look::Marked : Look::Normal);
    }
    // menu3 leads to the groups, so pointing at it clears the first group's link, except where that
    // link marks the group shown.
    if (switcher == 3 && markedGroup() != 1) {
        link(1)->setLook(Look::LinkNormal);
    }
}

void SectionScreen::Panel3MouseMove() {
    // The two entries clear each other directly, as the pointer can pass from one to the other
    // without crossing a neutral surface.
    Panel3->setLook(Look::Marked);
    Panel4->setLook(Look::Normal);
}

void SectionScreen::Panel4MouseMove() {
    Panel4->setLook(Look::Marked);
    Panel3->setLook(Look::Normal);
}

// Marks the link under the pointer and puts others to rest by the design's rule, either the links
// next to it or all but the marked group's.
void SectionScreen::linkMouseMove(int group) {
    if (m_design.linkHoverReset == LinkHoverReset::Neighbours) {
        for (int neighbour : {group - 1, group + 1}) {
            // The outer links have one neighbour: for link 1 the candidates are 0 and 2, and 0 is
            // passed over.
            if (neighbour >= 1 && neighbour <= 4) {
                link(neighbour)->setLook(Look::LinkNormal);
            }
        }
    } else {
        const int marked = markedGroup();
        for (int g = 1; g <= 4; ++g) {
            // With group 2 on show and the pointer on link 3, links 1 and 4 are reset, while 2
            // keeps its mark and 3 gains one.
            if (g != group && g != marked) {
                link(g)->setLook(Look::LinkNormal);
            }
        }
    }
    link(group)->setLook(Look::LinkMarked);
}

void SectionScreen::restLinkLook(int group) {
    // The marked group is asked for anew each time, since a click may have changed it while the
    // link had the focus.
    if (group != markedGroup()) {
        link(group)->setLook(Look::LinkNormal);
    }
}

void SectionScreen::Label1MouseMove(NavigationControl *title) {
    // Touches this title only; the others are put to rest by the full reset or by losing the
    // keyboard's focus.
    title->setLook(Look::TitleHover);
}

// Wheel ---------------------------------------------------------------------------------------------------

bool SectionScreen::eventFilter(QObject *watched, QEvent *event) {
    // Everything but the wheel goes to the base class, and so does the wheel on a screen without a
    // ScrollBox1 to scroll.
    if (event->type() != QEvent::Wheel || !ScrollBox1) {
        return KarvenikWindow::eventFilter(watched, event);
    }
    // The sign gives the direction and the size the number of steps: -2 runs FormMouseWheelDown
    // twice, and 0 scrolls nothing though the event is still used up.
    const int steps = m_wheel.take(static_cast<QWheelEvent *>(event)->angleDelta().y());
    for (int i = 0; i < std::abs(steps); ++i) {
        if (steps < 0) {
            FormMouseWheelDown();
        } else {
            FormMouseWheelUp();
        }
    }
    // Both the accept and the return value are needed. Returning true keeps the event from the
    // watched control; accepting it stops Qt from offering it to the parent, which can have this
    // filter too and would scroll the list again for the same turn.
    event->accept();
    return true;
}

void SectionScreen::FormMouseWheelDown() {
    QScrollBar *bar = ScrollBox1->verticalScrollBar();
    bar->setValue(bar->value() + m_design.wheelStep); // the bar clamps to its range
}

void SectionScreen::FormMouseWheelUp() {
    QScrollBar *bar = ScrollBox1->verticalScrollBar();
    // The bar stops at its minimum: with a step of 40, a bar at 30 is asked for -10 and goes to 0.
    bar->setValue(bar->value() - m_design.wheelStep);
}
