#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

/// Items 0 .. total-1 made on worker threads and taken by one consumer in index order, while the
/// workers go on with the next ones: at most `window` items are begun but not yet taken, and an item
/// is begun only while the items begun and not taken, itself included, cost at most `budget` (by
/// `cost(index)`, known before the item is made), or when it is the next to be taken. So memory
/// stays bounded whatever the total and however large the items: by the budget, or by one item
/// larger than it. The consumer's order never depends on the workers' timing.
///   OrderedWork<Page> work(total, threads, 64, [&](size_t i) { return prepare(i); });
///   for (size_t i = 0; i < total; ++i) write(work.take());
/// The destructor stops the workers after the item each is making, taken or not.
template <typename T> class OrderedWork {
public:
    OrderedWork(size_t total, unsigned threads, size_t window, std::function<T(size_t)> make, size_t budget = SIZE_MAX,
                std::function<size_t(size_t index)> cost = {})
        : m_total(total), m_slots(std::max<size_t>(1, window)), m_make(std::move(make)), m_cost(std::move(cost)),
          m_budget(budget), m_costs(m_slots.size(), 0), m_free(m_slots.size()) {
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
        m_belowBudget.notify_all();
    }
    OrderedWork(const OrderedWork &) = delete;
    OrderedWork &operator=(const OrderedWork &) = delete;

    /// The next item in index order, once made.
    T take() {
        std::unique_lock lock(m_mutex);
        const size_t n = m_taken % m_slots.size();
        m_made.wait(lock, [&] { return m_slots[n].has_value(); });
        T item = std::move(*m_slots[n]);
        m_slots[n].reset();
        m_held -= m_costs[n];
        m_costs[n] = 0;
        ++m_taken;
        const bool someWait = m_waiting > 0;
        lock.unlock();
        m_free[n].notify_all();
        if (someWait) {
            m_belowBudget.notify_all(); // the budget, or the next item's turn, may let a worker go on
        }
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
                lock.unlock();
                const size_t cost = m_cost ? m_cost(i) : 0;
                lock.lock();
                m_free[i % m_slots.size()].wait(lock, [&] { return m_stopping || i < m_taken + m_slots.size(); });
                ++m_waiting;
                m_belowBudget.wait(lock, [&] {
                    return m_stopping || i == m_taken || (m_held <= m_budget && cost <= m_budget - m_held);
                });
                --m_waiting;
                if (m_stopping) {
                    return;
                }
                m_costs[i % m_slots.size()] = cost;
                m_held += cost;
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
    std::function<size_t(size_t)> m_cost;
    const size_t m_budget;
    std::vector<size_t> m_costs; // of the item begun for each slot
    std::mutex m_mutex;
    // Each waits only on what it needs, so that a step wakes one thread and not all of them.
    std::condition_variable m_made;              // an item was put in its slot
    std::vector<std::condition_variable> m_free; // slot n was freed: the item waiting for it may go
    std::condition_variable m_belowBudget;       // an item was taken while a worker waited for the budget
    size_t m_held = 0;                           // the costs of the items begun and not taken
    int m_waiting = 0;                           // workers waiting for the budget
    size_t m_next = 0;                           // the next index a worker takes on
    size_t m_taken = 0;                          // items the consumer has taken
    bool m_stopping = false;
    std::vector<std::jthread> m_workers; // last, so that they are joined before the rest goes
};
