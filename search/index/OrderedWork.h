#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

/// Items 0 .. total-1 made on worker threads and taken by one consumer in index order, while the
/// workers go on with the next ones: at most `window` items are made but not yet taken, so memory
/// stays bounded whatever the total. The consumer's order never depends on the workers' timing.
///   OrderedWork<Page> work(total, threads, 64, [&](size_t i) { return prepare(i); });
///   for (size_t i = 0; i < total; ++i) write(work.take());
/// The destructor stops the workers after the item each is making, taken or not.
template <typename T> class OrderedWork {
public:
    OrderedWork(size_t total, unsigned threads, size_t window, std::function<T(size_t)> make)
        : m_total(total), m_slots(std::max<size_t>(1, window)), m_make(std::move(make)), m_free(m_slots.size()) {
        for (unsigned t = 0; t < std::max(1u, threads) && t < total; ++t) {
            m_workers.emplace_back([this] { work(); });
        }
    }
    ~OrderedWork() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        for (std::condition_variable &free : m_free) {
            free.notify_all();
        }
    }
    OrderedWork(const OrderedWork &) = delete;
    OrderedWork &operator=(const OrderedWork &) = delete;

    /// The next item in index order, once made.
    T take() {
        std::unique_lock lock(m_mutex);
        std::optional<T> &slot = m_slots[m_taken % m_slots.size()];
        m_made.wait(lock, [&] { return slot.has_value(); });
        T item = std::move(*slot);
        slot.reset();
        std::condition_variable &free = m_free[m_taken % m_slots.size()];
        ++m_taken;
        lock.unlock();
        free.notify_all();
        return item;
    }

private:
    void work() {
        while (true) {
            size_t i = 0;
            {
                std::unique_lock lock(m_mutex);
                if (m_stopping || m_next >= m_total) {
                    return;
                }
                i = m_next++;
                m_free[i % m_slots.size()].wait(lock, [&] { return m_stopping || i < m_taken + m_slots.size(); });
                if (m_stopping) {
                    return;
                }
            }
            T item = m_make(i);
            {
                std::lock_guard lock(m_mutex);
                m_slots[i % m_slots.size()] = std::move(item);
            }
            m_made.notify_one(); // only the consumer waits for it
        }
    }

    const size_t m_total;
    std::vector<std::optional<T>> m_slots; // item i waits in slot i % window
    std::function<T(size_t)> m_make;
    std::mutex m_mutex;
    // Each waits only on what it needs, so that a step wakes one thread and not all of them.
    std::condition_variable m_made;              // an item was put in its slot
    std::vector<std::condition_variable> m_free; // slot n was freed: the item waiting for it may go
    size_t m_next = 0;                           // the next index a worker takes on
    size_t m_taken = 0;                          // items the consumer has taken
    bool m_stopping = false;
    std::vector<std::jthread> m_workers; // last, so that they are joined before the rest goes
};
