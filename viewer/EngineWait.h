#pragma once

#include <QEventLoop>
#include <QPointer>

class QWidget;

/// Waiting for the engine (a page to load, a page laid out for print) in a local event loop that the
/// user can end. The first moments pass without a word and without user input; after that a small
/// modal box says what is awaited and offers to stop. The engine's answer may come long after the user
/// stopped, so an answer is handed to a wait held in shared ownership, never to a stack frame.
///
///   auto wait = std::make_shared<EngineWait>(window);
///   page->printToPdf([wait](const QByteArray &pdf) { wait->finish(); ... }, layout);
///   if (!wait->run()) { /* the user stopped waiting */ }
class EngineWait {
public:
    explicit EngineWait(QWidget *window) : m_window(window) {}

    /// Runs until finish() or until the user stops waiting; true when finished.
    bool run();
    /// The awaited answer has come; ends a run under way.
    void finish();
    bool finished() const { return m_finished; }

    /// How long a wait runs before it offers to stop.
    static constexpr int QuietMs = 400;

private:
    QPointer<QWidget> m_window;
    QPointer<QEventLoop> m_loop;
    bool m_finished = false;
};
