#include "search/core/ReadGuard.h"

#include <chrono>
#include <sqlite3.h>
#include <thread>

void ReadGuard::begin(std::stop_token stop, qint64 steps) {
    m_onStop.reset();
    m_stop = std::move(stop);
    m_left.store(steps, std::memory_order_relaxed);
    m_end.store(End::Running, std::memory_order_relaxed);
    // Runs at once when the stop was asked already; the statements see it at their first call then.
    m_onStop.emplace(m_stop, Interrupt{this});
}

void ReadGuard::watch(sqlite3 *db) {
    sqlite3_progress_handler(db, StepsPerCall, &ReadGuard::onProgress, this);
    sqlite3_busy_handler(db, &ReadGuard::onBusy, this);
    const std::lock_guard lock(m_lock);
    m_watched.push_back(db);
}

void ReadGuard::unwatch(sqlite3 *db) {
    const std::lock_guard lock(m_lock);
    std::erase(m_watched, db);
}

void ReadGuard::interruptAll() {
    m_end.store(End::Stopped, std::memory_order_relaxed);
    const std::lock_guard lock(m_lock);
    for (sqlite3 *db : m_watched) {
        sqlite3_interrupt(db);
    }
}

bool ReadGuard::stopRequested() {
    if (m_stop.stop_requested()) {
        m_end.store(End::Stopped, std::memory_order_relaxed);
        return true;
    }
    return false;
}

int ReadGuard::onProgress(void *context) {
    auto *guard = static_cast<ReadGuard *>(context);
    if (guard->stopRequested()) {
        return 1;
    }
    if (guard->m_left.fetch_sub(StepsPerCall, std::memory_order_relaxed) <= StepsPerCall) {
        // Once spent, every connection of the operation ends its statement at its next call.
        guard->m_left.store(0, std::memory_order_relaxed);
        End running = End::Running;
        guard->m_end.compare_exchange_strong(running, End::OverBudget, std::memory_order_relaxed);
        return 1;
    }
    return 0;
}

int ReadGuard::onBusy(void *context, int attempts) {
    // SQLite's own busy timeout, in steps that look at the stop between them.
    constexpr int kStepMs = 10;
    auto *guard = static_cast<ReadGuard *>(context);
    if (guard->stopRequested() || attempts * kStepMs >= BusyTimeoutMs) {
        return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
    return 1;
}
