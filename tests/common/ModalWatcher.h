#pragma once
// One way for every test to meet the modal windows that the program opens: a window shown with exec()
// blocks the test until it closes, so the test acts on it from a timer.

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <type_traits>

/// What happens to a modal window once the test has acted on it.
enum class AfterModal { Close, Keep };

/// Once a modal window of the kind `Wanted`, other than `below`, is the active one, runs `act` on it,
/// then closes it unless `after` is Keep (when `act` closes it, or opens the next window from it). Looks
/// every 10 ms; a window that has not come within `timeoutMs` is given up with a warning, and the test's
/// own checks then fail. Any window will do by default, except a progress box: that is the program
/// waiting (for the engine, an export) on the way to the window the test waits for; on a loaded machine
/// it comes first, and closing it would stop the command under test. A test of the wait itself asks for
/// it by name: WhenModal<QProgressDialog>(...).
///   WhenModal([&](QWidget *w) { seen = w->objectName(); });   // then click what opens it
template <typename Wanted = QWidget>
inline void WhenModal(std::function<void(QWidget *)> act, QWidget *below = nullptr,
                      AfterModal after = AfterModal::Close, int timeoutMs = 30000) {
    auto *timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QPointer<QWidget> under(below);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        const bool wanted = std::is_same_v<Wanted, QWidget> ? !qobject_cast<QProgressDialog *>(modal)
                                                            : qobject_cast<Wanted *>(modal) != nullptr;
        if (!modal || modal == under || !wanted) {
            if (clock->elapsed() > timeoutMs) {
                qWarning("WhenModal: no modal window came up within %d ms", timeoutMs);
                timer->deleteLater();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        QPointer<QWidget> window(modal);
        act(modal);
        if (after == AfterModal::Close && window && window->isVisible()) {
            window->close();
        }
    });
    timer->start(10);
}

/// For as long as it lives, closes every modal window that comes up, except the windows under test
/// (named in `staying` by objectName), and records each one in `seen`: a message box by its text, any
/// other window by its objectName. `onWindow` sees a window that is not a message box before it closes.
class ModalWatcher : public QObject {
public:
    explicit ModalWatcher(QStringList staying = {}) : m_staying(std::move(staying)) {
        connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::poll);
        m_timer.start(10);
    }

    QStringList seen;     ///< every window closed, in order
    QStringList messages; ///< the texts of the message boxes among them
    std::function<void(QWidget *)> onWindow;

    /// How many windows of that objectName were closed.
    int count(const QString &objectName) const { return int(m_names.count(objectName)); }

private:
    void poll() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || m_staying.contains(modal->objectName())) {
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen << box->text();
            messages << box->text();
            m_names << box->objectName();
        } else {
            const QString name = modal->objectName().isEmpty() ? QString::fromLatin1(modal->metaObject()->className())
                                                               : modal->objectName();
            seen << name;
            m_names << name;
            if (onWindow) {
                onWindow(modal);
            }
        }
        modal->close();
    }

    QStringList m_staying;
    QStringList m_names;
    QTimer m_timer;
};
