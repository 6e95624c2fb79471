// Files written on a thread of their own while the caller reads on, so
// that copying the bytes into the system's files runs beside reading,
// decoding and checking the archive. Each write's bytes stay alive until
// written through a holder the caller gives (a share of the frame they
// lie in), or are copied when there is none. Files are written, closed
// and finished in the order they were given.
#pragma once

#include "frame_pipeline.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qzm {

class WriteBehind {
public:
    // One file's writes.
    class File {
    public:
        explicit File(std::FILE* stream) : stream_(stream) {}

    private:
        friend class WriteBehind;
        std::FILE* stream_;
        std::string failure_; // why the first step that failed did, empty when none did
        bool done_ = false;   // closed and finished, or given up
    };

    // At most `mostQueued` bytes wait to be written: Write() waits for
    // room, so memory stays bounded when the disk is slower than reading.
    explicit WriteBehind(std::size_t mostQueued);
    // Drops what was not written yet (Abandon()).
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // Takes the stream; it is closed on this class's thread.
    std::shared_ptr<File> Open(std::FILE* stream);
    // Once a write of the file failed, its later writes are skipped.
    void Write(const std::shared_ptr<File>& file, const std::uint8_t* data, std::size_t size,
               std::shared_ptr<const void> holder);
    // Closes the file after its writes. If all of them succeeded,
    // `finish` runs first, on this class's thread, with the stream still
    // open (permissions, times); what it throws is the file's failure.
    void Close(const std::shared_ptr<File>& file, std::function<void(std::FILE*)> finish);

    // Whether the file is closed and finished; once it is, why it failed
    // (the system's words), empty when it did not.
    bool Done(const File& file);
    std::string Failure(const File& file);
    // Waits until everything given is done.
    void WaitAll();
    // Drops what is queued, waits for the step under way, and closes
    // every file still open, each marked failed. Nothing runs after it.
    void Abandon();

private:
    struct Step {
        std::shared_ptr<File> file;
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
        std::shared_ptr<const void> holder;
        Bytes copy; // the bytes, when there was no holder
        bool close = false;
        std::function<void(std::FILE*)> finish; // with close
    };
    void Serve();

    std::size_t mostQueued_;
    std::size_t queued_ = 0; // bytes in steps_
    std::mutex mutex_;
    std::condition_variable work_; // a step was queued, or stop
    std::condition_variable room_; // a step was done
    std::deque<Step> steps_;
    bool busy_ = false; // a step is under way
    bool stop_ = false;
    std::vector<std::shared_ptr<File>> open_; // given and not yet done
    std::thread thread_;
};

} // namespace qzm
