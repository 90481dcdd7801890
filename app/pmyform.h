#pragma once

#include "app/MainWindowLayout.h"
#include "shell/Navigator.h"

#include <QWidget>

class ActionLabel;
class EventLabel;

/// TForm1: the main window, the hub of the program. A picture with the three section entries and the
/// tool icons; it lives from start-up to the end, and closing it ends the program. `layout` says whether
/// the calculator's icon is shown (the shipped layout hides it).
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr, MainWindowLayout layout = MainWindowLayout());
    ~TForm1() override;

    // Section entries, also run by the section screens to switch sections (Navigator::enterSection).
    void Label1Click();
    void Label2Click();
    void Label3Click();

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
    void Label1MouseMove(ActionLabel *entry);
    void openGuarded(WindowKind window, bool resetsGroup);
    /// A section entry's click: the section's screen, and the Other documents screen's first group after it.
    void openSection(Section section);

    EventLabel *Image0 = nullptr;
    ActionLabel *Image101 = nullptr;
    ActionLabel *Image102 = nullptr;
    ActionLabel *Image103 = nullptr;
    ActionLabel *Image104 = nullptr;
    ActionLabel *Label1 = nullptr;
    ActionLabel *Label2 = nullptr;
    ActionLabel *Label3 = nullptr;
};
