#pragma once
// Work made in order on a thread of its own, a few items ahead of the thread that takes it:
// a report's pages are shaped while the PDF writer takes the ones before.
//
//   Ahead<ShapedPage> shaped(doc.pageCount(), [&](int i) { return shapePage(doc.pages[i]); });
//   for (int i = 0; i < doc.pageCount(); ++i) paint(shaped.take());
//
// take() hands the items over in order, waiting for the next when it is not made yet, and
// throws again what making it threw (the items before it are handed over first). Destroying
// it before every item is taken stops the thread after the item it is making.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace report {

template <class T>
class Ahead {
public:
    Ahead(int count, std::function<T(int)> make, int depth = 4) : m_count(count), m_depth(depth), m_make(std::move(make))
    {
        m_thread = std::thread([this] { run(); });
    }

    ~Ahead()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    Ahead(const Ahead&) = delete;
    Ahead& operator=(const Ahead&) = delete;

    // The next item; throws what making it threw, and std::out_of_range past the last.
    T take()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_made.empty() || m_failure || m_taken + static_cast<int>(m_made.size()) >= m_count; });
        if (m_made.empty()) {
            if (m_failure) std::rethrow_exception(m_failure);
            throw std::out_of_range("Ahead::take: no item left");
        }
        T item = std::move(m_made.front());
        m_made.pop_front();
        ++m_taken;
        lock.unlock();
        m_changed.notify_all();
        return item;
    }

private:
    void run()
    {
        for (int i = 0; i < m_count; ++i) {
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [&] { return m_stop || static_cast<int>(m_made.size()) < m_depth; });
                if (m_stop) return;
            }
            try {
                T item = m_make(i);
                std::lock_guard lock(m_mutex);
                m_made.push_back(std::move(item));
            } catch (...) {
                std::lock_guard lock(m_mutex);
                m_failure = std::current_exception();
                m_changed.notify_all();
                return;
            }
            m_changed.notify_all();
        }
    }

    const int m_count;
    const int m_depth;
    std::function<T(int)> m_make;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<T> m_made;
    int m_taken = 0;
    bool m_stop = false;
    std::exception_ptr m_failure;
    std::thread m_thread;
};

}  // namespace report
