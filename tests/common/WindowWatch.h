#pragma once
// Which of the program's windows came up and which of them have gone, as the user sees them: every
// window shown while the watch lives, by objectName, held through a QPointer, which is null once the
// window has been destroyed; and the windows that exist right now, shown or not.

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

/// Records each top-level window shown (a window shown again, hidden in between, is the same window).
///   WindowWatch watch;
///   form->Label1Click();                          // TFMenu1 opens modally and is closed
///   QCOMPARE(watch.shown(u"TFMenu1"_s), 1);
///   QCOMPARE(watch.gone(u"TFMenu1"_s), 1);        // destroyed by its opener
///   QCOMPARE(WindowWatch::alive(u"TFMenu1"_s), 0); // and none left behind, shown or hidden
class WindowWatch : public QObject {
public:
    WindowWatch() { qApp->installEventFilter(this); }
    ~WindowWatch() override { qApp->removeEventFilter(this); }
    WindowWatch(const WindowWatch &) = delete;
    WindowWatch &operator=(const WindowWatch &) = delete;

    /// The windows of that objectName shown so far.
    int shown(const QString &name) const {
        int n = 0;
        for (const Seen &s : m_seen) {
            n += s.name == name;
        }
        return n;
    }

    /// Those of them that have been destroyed.
    int gone(const QString &name) const {
        int n = 0;
        for (const Seen &s : m_seen) {
            n += s.name == name && !s.window;
        }
        return n;
    }

    /// The windows of that objectName that exist now, shown or hidden, whenever they were made: a
    /// window left behind is one of them.
    static int alive(const QString &name) {
        int n = 0;
        for (const QWidget *w : QApplication::allWidgets()) {
            n += w->isWindow() && w->objectName() == name;
        }
        return n;
    }

    /// The last window of that objectName shown, or null when it is gone or never came.
    QWidget *last(const QString &name) const {
        for (auto s = m_seen.rbegin(); s != m_seen.rend(); ++s) {
            if (s->name == name) {
                return s->window;
            }
        }
        return nullptr;
    }

    /// Forgets what was seen, as if the watch began now.
    void reset() { m_seen.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && !known(widget)) {
                m_seen.push_back({widget->objectName(), widget});
            }
        }
        return false;
    }

private:
    struct Seen {
        QString name;
        QPointer<QWidget> window;
    };

    // A destroyed window's place may be taken by a new one: only a live pointer is the same window.
    bool known(const QWidget *widget) const {
        for (const Seen &s : m_seen) {
            if (s.window == widget) {
                return true;
            }
        }
        return false;
    }

    std::vector<Seen> m_seen;
};
