#pragma once

#include "catalogue/SectionScreenDesign.h"
#include "shell/KarvenikWindow.h"
#include "shell/core/WheelSteps.h"

#include "shell/Navigator.h"

#include <QVector>
#include <array>
#include <functional>

class CategoryPanel;
class CategoryPanelGroup;
class ActionLabel;
class EventLabel;
class FocusGroup;
class NavigationControl;
class QLabel;
class TitleList;

/// The frame of the three section screens: background picture, tool icons, header label, the
/// navigation panel with its two category panels (section switchers and catalogue links; the liability
/// measures and search entries), the developer logo, and the title list(s). It carries the hover and
/// reset rules, wheel scrolling and section switching; the screens differ only in their design data
/// and, on TFMenu3, in the groups.
class SectionScreen : public KarvenikWindow {
    Q_OBJECT
public:
    const SectionScreenDesign &design() const { return m_design; }

protected:
    SectionScreen(const SectionScreenDesign &design, QWidget *parent);

    /// Adds a list box of titles: their hover look, their reset, their keyboard focus. `open` runs for
    /// a click (or Enter) on one of them with the title clicked.
    void addTitleList(TitleList *list, std::function<void(QWidget *title)> open);
    /// Opens a window modally over this screen, unguarded: errors reach the general error report.
    void open(WindowKind target);

    /// Shows the group on the screen itself (TFMenu3); the other screens never call it.
    virtual void showGroup(int group);
    /// The group whose catalogue link keeps its mark (TFMenu3's current group), or 0.
    int markedGroup() const;

    QLabel *header() const { return m_header; }
    NavigationControl *link(int group) const { return m_links[size_t(group - 1)]; }

private:
    void buildNavigation();
    void buildSingleList();
    void orderTabStops();
    void showEvent(QShowEvent *event) override;
    void installWheel();

    // Clicks.
    void Label1Click(QWidget *title);
    void Panel3Click();
    void switchTo(Section target);
    void linkClick(int group);

    // Hover and reset.
    void ScrollBox1MouseMove();
    void CategoryPanel2MouseMove();
    void menuMouseMove(int switcher);
    void Panel3MouseMove();
    void Panel4MouseMove();
    void linkMouseMove(int group);
    void Label1MouseMove(NavigationControl *title);
    void restLinkLook(int group);

    // Wheel.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void FormMouseWheelDown();
    void FormMouseWheelUp();

    const SectionScreenDesign &m_design;
    WheelSteps m_wheel;

    EventLabel *Image1 = nullptr;
    ActionLabel *m_about = nullptr;
    ActionLabel *m_search = nullptr;
    ActionLabel *m_contact = nullptr;
    ActionLabel *m_logo = nullptr;
    bool m_tabOrdered = false;
    QLabel *m_header = nullptr;
    CategoryPanelGroup *CategoryPanelGroup1 = nullptr;
    CategoryPanel *CategoryPanel1 = nullptr;
    CategoryPanel *CategoryPanel2 = nullptr;
    std::array<NavigationControl *, 3> m_switchers{};
    std::array<NavigationControl *, 4> m_links{};
    NavigationControl *Panel3 = nullptr;
    NavigationControl *Panel4 = nullptr;
    FocusGroup *m_catalogueEntries = nullptr; ///< the switchers that lead away and the catalogue links
    TitleList *ScrollBox1 = nullptr;          ///< the one list of TFMenu1 and TFMenu2
    QVector<TitleList *> m_lists;
};
