// Work handed to a fixed set of threads and taken back in the order it
// was given, so that what the items produce is written in that order.
// The archive's frames and sealed chunks are compressed, sealed, opened
// and decompressed this way while one thread reads and writes files.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qzm {

// The threads to use: QZM_THREADS when it holds a positive number, else
// every core.
unsigned WorkerThreads();

class OrderedWork {
public:
    class Item {
    public:
        virtual ~Item() = default;
        // May throw; the exception reaches whoever takes the item back.
        virtual void Run() = 0;
    };

    // With one thread every item runs at once on the caller's thread, at
    // no cost over plain sequential work. `window` items at most are given
    // and not yet taken back.
    OrderedWork(unsigned threads, std::size_t window);
    // Items not yet begun are dropped; running ones are waited for.
    ~OrderedWork();
    OrderedWork(const OrderedWork&) = delete;
    OrderedWork& operator=(const OrderedWork&) = delete;

    // Whether the window is full: take the oldest back before giving more.
    bool Full() const { return given_ >= window_; }
    bool Empty() const { return given_ == 0; }
    void Give(std::unique_ptr<Item> item);
    // The oldest item not yet taken back, waited for; null when none. An
    // exception the item threw is rethrown here, in order.
    std::unique_ptr<Item> Take();
    // The same, but only when the oldest item has already run.
    std::unique_ptr<Item> TakeReady();

private:
    struct Slot {
        std::unique_ptr<Item> item;
        bool started = false;
        bool done = false;
        std::exception_ptr error;
    };
    void Serve();
    std::unique_ptr<Item> Pop(std::unique_lock<std::mutex>& lock);

    std::size_t window_;
    std::size_t given_ = 0;
    std::mutex mutex_;
    std::condition_variable work_; // a slot was queued, or stop
    std::condition_variable done_; // a slot finished
    std::deque<std::shared_ptr<Slot>> slots_;
    std::size_t next_ = 0; // index in slots_ of the first slot not started
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

} // namespace qzm
