#include "archiver/write_behind.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <exception>
#include <system_error>

namespace qzm {

namespace {

// The system's words for an errno value, safe on any thread.
std::string SystemWords(int error) { return std::generic_category().message(error); }

} // namespace

WriteBehind::WriteBehind(std::size_t mostHeld, std::size_t mostOpen, std::function<bool()> giveUp)
    : mostHeld_(mostHeld),
      mostOpen_(mostOpen < 1 ? 1 : mostOpen),
      giveUp_(std::move(giveUp)),
      thread_([this] { Serve(); }) {}

bool WriteBehind::WaitForRoom(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready) {
    // A signal wakes no waiting thread: whether to give up is looked at
    // every few milliseconds.
    constexpr auto kLook = std::chrono::milliseconds(20);
    while (!stop_ && !ready()) {
        if (giveUp_ && giveUp_())
            return false;
        // Whatever waits is what makes room: the writer starts on it now.
        work_.notify_one();
        room_.wait_for(lock, kLook);
    }
    return !stop_;
}

void WriteBehind::Queue(Step step) {
    held_ += step.cost;
    steps_.push_back(std::move(step));
    // Woken for a batch, not for every step: a wake-up costs a switch
    // between threads, dearer than writing a small file. Whoever waits
    // for room wakes it too (WaitForRoom()).
    if (steps_.size() >= kWakeSteps || held_ >= mostHeld_ / 4 || open_.size() * 2 >= mostOpen_)
        work_.notify_one();
}

WriteBehind::~WriteBehind() { Abandon(); }

void WriteBehind::WaitForFileRoom() {
    std::unique_lock<std::mutex> lock(mutex_);
    WaitForRoom(lock, [&] { return open_.size() < mostOpen_; });
}

bool WriteBehind::WaitForAClose() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (open_.empty() || stop_)
        return false;
    const std::uint64_t seen = closed_;
    return WaitForRoom(lock, [&] { return closed_ != seen; });
}

std::shared_ptr<WriteBehind::File> WriteBehind::Open(std::FILE* stream) {
    auto file = std::make_shared<File>(stream);
    const std::lock_guard<std::mutex> lock(mutex_);
    open_.push_back(file);
    return file;
}

void WriteBehind::Write(const std::shared_ptr<File>& file, const std::uint8_t* data, std::size_t size,
                        std::shared_ptr<const void> holder, std::size_t heldBytes) {
    Step step;
    step.file = file;
    step.size = size;
    step.cost = kStepCost;
    std::unique_lock<std::mutex> lock(mutex_);
    // The frame is kept already by a step just before (the file before
    // may have ended in it): this one keeps it longer, and counts it from
    // now on.
    Step* keeping = nullptr;
    if (holder)
        for (std::size_t back = 1; back <= std::min<std::size_t>(steps_.size(), 3) && !keeping; ++back)
            if (steps_[steps_.size() - back].holder == holder)
                keeping = &steps_[steps_.size() - back];
    if (keeping) {
        step.cost += keeping->cost - kStepCost;
        held_ -= keeping->cost - kStepCost;
        keeping->cost = kStepCost;
    } else if (holder && (size >= heldBytes / 8 || held_ + heldBytes <= mostHeld_ / 2)) {
        // Kept whole while the queue is short; a small piece is copied
        // only once frames would pile up (a disk slower than reading).
        step.cost += heldBytes;
    } else {
        // A small piece of a large frame: copied, so the frame goes.
        holder.reset();
        lock.unlock();
        Append(step.copy, data, size);
        lock.lock();
        step.cost += step.copy.capacity();
    }
    if (holder) {
        step.data = data;
        step.holder = std::move(holder);
    } else {
        step.data = step.copy.data();
    }
    // One step larger than the bound waits for an empty queue only.
    if (!WaitForRoom(lock, [&] { return (steps_.empty() && !busy_) || held_ + step.cost <= mostHeld_; }))
        return;
    Queue(std::move(step));
}

void WriteBehind::Close(const std::shared_ptr<File>& file, std::function<std::string(std::FILE*)> finish) {
    Step step;
    step.file = file;
    step.close = true;
    step.finish = std::move(finish);
    step.cost = kStepCost;
    std::unique_lock<std::mutex> lock(mutex_);
    if (!WaitForRoom(lock, [&] { return (steps_.empty() && !busy_) || held_ + step.cost <= mostHeld_; }))
        return;
    Queue(std::move(step));
}

bool WriteBehind::Done(const File& file) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return file.done_;
}

std::string WriteBehind::Failure(const File& file) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return file.failure_;
}

std::string WriteBehind::Note(const File& file) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return file.note_;
}

void WriteBehind::WaitAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    WaitForRoom(lock, [&] { return steps_.empty() && !busy_; });
}

void WriteBehind::Abandon() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (stop_ && !thread_.joinable())
            return;
        stop_ = true;
        steps_.clear(); // the holders go: their frames return to the pool
        held_ = 0;
    }
    work_.notify_all();
    room_.notify_all();
    if (thread_.joinable())
        thread_.join();
    for (const auto& file : open_) {
        if (file->done_)
            continue;
        std::fclose(file->stream_);
        file->failure_ = SystemWords(ECANCELED);
        file->done_ = true;
    }
    open_.clear();
}

void WriteBehind::Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return stop_ || !steps_.empty(); });
        if (stop_)
            return;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        busy_ = true;
        const std::shared_ptr<File> file = step.file;
        std::string failure = file->failure_;
        std::string note;
        lock.unlock();
        errno = 0;
        if (step.close) {
            if (failure.empty() && step.finish) {
                try {
                    note = step.finish(file->stream_);
                } catch (const std::exception& e) {
                    failure = e.what();
                }
            }
            errno = 0;
            if (std::fclose(file->stream_) != 0 && failure.empty())
                failure = SystemWords(errno != 0 ? errno : EIO);
        } else if (failure.empty() && std::fwrite(step.data, 1, step.size, file->stream_) != step.size) {
            failure = SystemWords(errno != 0 ? errno : EIO);
        }
        const bool closed = step.close;
        const std::size_t cost = step.cost;
        step = Step{}; // the holder goes here, outside the lock
        lock.lock();
        file->failure_ = std::move(failure);
        if (closed) {
            file->note_ = std::move(note);
            file->done_ = true;
            open_.erase(std::find(open_.begin(), open_.end(), file));
            ++closed_;
        }
        busy_ = false;
        // Abandon() may have counted it out already.
        held_ -= std::min(held_, cost);
        room_.notify_all();
    }
}

} // namespace qzm
