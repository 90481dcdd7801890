#pragma once

#include "SectionEntries.h"

#include <QWidget>
#include <array>
#include <functional>

class EventLabel;

/// TForm1: the main window, the hub of the program. A picture with the three section entries and the
/// tool icons; it lives from start-up to the end, and closing it ends the program.
class TForm1 : public QWidget, public SectionEntries {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    /// What each entry of the main window opens. The program's windows are set at creation; tests put
    /// their own in to watch the guard.
    enum class Entry { LabourCode, OtherDocuments, CabinetDecisions, About, Contact, Search, Calculator, Count };
    using Opener = std::function<void(QWidget *opener)>;
    void setOpener(Entry entry, Opener opener);

    // Section entries, also called by the section screens to switch sections.
    void Label1Click() override;
    void Label2Click() override;
    void Label3Click() override;

    void Image101Click();
    void Image102Click();
    void Image103Click();
    void Image104Click();

    /// The section entry captions; lines are separated by line feed then carriage return.
    static QString sectionCaption(int entry);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void Image0MouseMove();
    void Label1MouseMove(EventLabel *entry);
    void openGuarded(Entry entry, bool resetsGroup);

    EventLabel *Image0 = nullptr;
    EventLabel *Image101 = nullptr;
    EventLabel *Image102 = nullptr;
    EventLabel *Image103 = nullptr;
    EventLabel *Image104 = nullptr;
    EventLabel *Label1 = nullptr;
    EventLabel *Label2 = nullptr;
    EventLabel *Label3 = nullptr;
    std::array<Opener, size_t(Entry::Count)> m_openers;
};
