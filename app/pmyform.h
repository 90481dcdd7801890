#pragma once

#include "Navigator.h"

#include <QWidget>

class EventLabel;

/// TForm1: the main window, the hub of the program. A picture with the three section entries and the
/// tool icons; it lives from start-up to the end, and closing it ends the program.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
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
    void Label1MouseMove(EventLabel *entry);
    void openGuarded(WindowKind window, bool resetsGroup);

    EventLabel *Image0 = nullptr;
    EventLabel *Image101 = nullptr;
    EventLabel *Image102 = nullptr;
    EventLabel *Image103 = nullptr;
    EventLabel *Image104 = nullptr;
    EventLabel *Label1 = nullptr;
    EventLabel *Label2 = nullptr;
    EventLabel *Label3 = nullptr;
};
