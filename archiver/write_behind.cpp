#include "write_behind.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <system_error>

namespace qzm {

namespace {

// The system's words for an errno value, safe on any thread.
std::string SystemWords(int error) { return std::generic_category().message(error); }

} // namespace

WriteBehind::WriteBehind(std::size_t mostQueued) : mostQueued_(mostQueued), thread_([this] { Serve(); }) {}

WriteBehind::~WriteBehind() { Abandon(); }

std::shared_ptr<WriteBehind::File> WriteBehind::Open(std::FILE* stream) {
    auto file = std::make_shared<File>(stream);
    const std::lock_guard<std::mutex> lock(mutex_);
    open_.push_back(file);
    return file;
}

void WriteBehind::Write(const std::shared_ptr<File>& file, const std::uint8_t* data, std::size_t size,
                        std::shared_ptr<const void> holder) {
    Step step;
    step.file = file;
    step.size = size;
    if (holder) {
        step.data = data;
        step.holder = std::move(holder);
    } else {
        Append(step.copy, data, size);
        step.data = step.copy.data();
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // One write larger than the bound waits for an empty queue only.
    room_.wait(lock, [&] { return stop_ || steps_.empty() || queued_ + size <= mostQueued_; });
    if (stop_)
        return;
    queued_ += size;
    steps_.push_back(std::move(step));
    work_.notify_one();
}

void WriteBehind::Close(const std::shared_ptr<File>& file, std::function<void(std::FILE*)> finish) {
    Step step;
    step.file = file;
    step.close = true;
    step.finish = std::move(finish);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (stop_)
        return;
    steps_.push_back(std::move(step));
    work_.notify_one();
}

bool WriteBehind::Done(const File& file) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return file.done_;
}

std::string WriteBehind::Failure(const File& file) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return file.failure_;
}

void WriteBehind::WaitAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [&] { return stop_ || (steps_.empty() && !busy_); });
}

void WriteBehind::Abandon() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (stop_ && !thread_.joinable())
            return;
        stop_ = true;
        steps_.clear(); // the holders go: their frames return to the pool
        queued_ = 0;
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
        lock.unlock();
        errno = 0;
        if (step.close) {
            if (failure.empty() && step.finish) {
                try {
                    step.finish(file->stream_);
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
        const std::size_t size = closed ? 0 : step.size;
        step = Step{}; // the holder goes here, outside the lock
        lock.lock();
        file->failure_ = std::move(failure);
        if (closed) {
            file->done_ = true;
            open_.erase(std::find(open_.begin(), open_.end(), file));
        }
        busy_ = false;
        queued_ -= size;
        room_.notify_all();
    }
}

} // namespace qzm
