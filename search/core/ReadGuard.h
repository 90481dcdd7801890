#pragma once

#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

struct sqlite3;

/// What bounds one operation of the search on its read connections: a budget of the engine's steps,
/// and a stop that another thread may ask for (Esc in the search window). Each read connection calls it
/// from its progress handler every StepsPerCall steps, and from its busy handler while another program
/// holds the file; the connections of the scanning threads share the engine's guard. A statement that
/// spends the budget, or is asked to stop, ends in SQLITE_INTERRUPT, and end() says which it was. A stop
/// interrupts the running statements at once (sqlite3_interrupt), as a step of the engine may take long
/// (a match over a long text), and StepsPerCall of them far longer.
///
/// The budget grows with the file: every statement of the search reads each row a bounded number of
/// times, for a few dozen steps, and a row takes at least a few bytes of the file. So a sound file of
/// any size stays far below it, while what no table can explain (a recursive view, say) stops after a
/// fraction of a second on a small file.
///   ReadGuard guard;
///   guard.begin(stop.get_token(), ReadGuard::budgetFor(QFileInfo(file).size()));
///   ... a statement stepped past the budget ends ...  guard.end() #=> ReadGuard::End::OverBudget
class ReadGuard {
public:
    enum class End {
        Running,    ///< neither: the statement ended by itself
        Stopped,    ///< the stop was asked for
        OverBudget, ///< the steps were spent
    };

    static constexpr int StepsPerCall = 1000;
    /// Steps any file may take, whatever its size, and the steps for each byte of it.
    static constexpr qint64 StepsFloor = 10'000'000;
    static constexpr qint64 StepsPerByte = 2;
    /// How long a read waits for another program's write lock before it gives up.
    static constexpr int BusyTimeoutMs = 2000;

    static qint64 budgetFor(qint64 fileBytes) { return StepsFloor + StepsPerByte * std::max<qint64>(0, fileBytes); }

    /// Starts an operation of `steps` steps that stops early when `stop` is asked. No statement of the
    /// guard's connections may be running.
    void begin(std::stop_token stop, qint64 steps);
    End end() const { return m_end.load(std::memory_order_relaxed); }

    /// Makes the guard the progress and busy handler of `db`, and the one that interrupts it on a stop,
    /// until unwatch(db), which must come before `db` is closed.
    void watch(sqlite3 *db);
    void unwatch(sqlite3 *db);

    /// Whether the stop was asked (and end() says so from then on). A statement of a watched connection
    /// asks before it starts: an interrupt reaches only the statements running when it comes, and the
    /// progress handler sees nothing of a statement of fewer than StepsPerCall steps.
    bool stopRequested();

    ReadGuard() = default;
    ReadGuard(const ReadGuard &) = delete;
    ReadGuard &operator=(const ReadGuard &) = delete;

private:
    static int onProgress(void *guard);
    static int onBusy(void *guard, int attempts);
    void interruptAll();

    struct Interrupt {
        ReadGuard *guard;
        void operator()() const noexcept { guard->interruptAll(); }
    };

    std::stop_token m_stop;
    std::atomic<qint64> m_left{StepsFloor};
    std::atomic<End> m_end{End::Running};
    std::mutex m_lock; // the watched connections, against a stop asked on another thread
    std::vector<sqlite3 *> m_watched;
    /// Last, so that it goes first: its destruction waits for a stop being handled on another thread.
    std::optional<std::stop_callback<Interrupt>> m_onStop;
};
