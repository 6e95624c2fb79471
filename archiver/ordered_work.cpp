/*
 * Runs items on a pool of threads, or inline when there is only one, and hands them back strictly
 * in the order they were given. Give appends a shared slot to the deque under the mutex and wakes
 * one worker. Serve claims the slot at next_, runs it without the lock and marks it done. Take and
 * TakeReady remove only the front slot, so a later item that finishes first still waits its turn.
 * An item's exception is kept in its slot and rethrown when the item is taken back; Give does not
 * check the window, so the caller consults Full first.
 */
#include "ordered_work.h"

#include "interrupt.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace qzm {

// QZM_THREADS counts only when it is all decimal digits and above zero: "8" gives 8 and "1000"
// gives 256, while "8x" or "0" fall back to the cores, and a count of 0 cores becomes 1.
unsigned WorkerThreads() {
    if (const char* text = std::getenv("QZM_THREADS")) {
        char* end = nullptr;
        const unsigned long n = std::strtoul(text, &end, 10);
        if (end != text && *end == '\0' && n > 0)
            return static_cast<unsigned>(std::min<unsigned long>(n, 256));
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? cores : 1;
}

// A window of 0 becomes 1; with 0 or 1 threads no thread starts, and Give runs each item inline.
OrderedWork::OrderedWork(unsigned threads, std::size_t window) : window_(window < 1 ? 1 : window) {
    if (threads <= 1)
        return;
    // Signals go to the thread that reads and writes, so an interruption
    // also ends a console question it waits on.
    const InterruptsStayOnThisThread blocked;
    for (unsigned i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Serve(); });
}

OrderedWork::~OrderedWork() {
    {
        // stop_ is set under the mutex so that a worker waiting on its predicate sees it once
        // woken.
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    work_.notify_all();
    for (auto& t : threads_)
        t.join();
}

void OrderedWork::Give(std::unique_ptr<Item> item) {
    auto slot = std::make_shared<Slot>();
    slot->item = std::move(item);
    ++given_;
    // Inline path: the slot is done at once and next_ advances, so Pop's bookkeeping is the same
    // as with threads.
    if (threads_.empty()) {
        try {
            slot->item->Run();
        } catch (...) {
            slot->error = std::current_exception();
        }
        slot->started = slot->done = true;
        slots_.push_back(std::move(slot));
        ++next_;
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        slots_.push_back(std::move(slot));
    }
    work_.notify_one();
}

void OrderedWork::Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stop_ || next_ < slots_.size(); });
        // Stop wins over queued work: slots not yet started are left unrun.
        if (stop_)
            return;
        // The slot is held through its own pointer, so the item stays reachable while it runs
        // unlocked and the deque changes.
        const std::shared_ptr<Slot> slot = slots_[next_++];
        slot->started = true;
        lock.unlock();
        std::exception_ptr error;
        try {
            slot->item->Run();
        } catch (...) {
            error = std::current_exception();
        }
        // The error and done flag are written under the mutex because Take's predicate reads them
        // under it.
        lock.lock();
        slot->error = error;
        slot->done = true;
        done_.notify_all();
    }
}

std::unique_ptr<OrderedWork::Item> OrderedWork::Pop(std::unique_lock<std::mutex>& lock) {
    const std::shared_ptr<Slot> slot = slots_.front();
    slots_.pop_front();
    // next_ indexes slots_, so dropping the front shifts it by one: with three slots and next_ 2,
    // it becomes 1 and still names the third slot.
    --next_;
    --given_;
    lock.unlock();
    // The exception is rethrown after unlocking; the item is dropped with its slot.
    if (slot->error)
        std::rethrow_exception(slot->error);
    return std::move(slot->item);
}

std::unique_ptr<OrderedWork::Item> OrderedWork::Take() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (slots_.empty())
        return nullptr;
    // The wait is only on the front slot, which keeps results in the order given.
    done_.wait(lock, [this] { return slots_.front()->done; });
    return Pop(lock);
}

std::unique_ptr<OrderedWork::Item> OrderedWork::TakeReady() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Never waits: null when nothing is queued or the oldest is still running.
    if (slots_.empty() || !slots_.front()->done)
        return nullptr;
    return Pop(lock);
}

} // namespace qzm
