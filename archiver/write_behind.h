// Files written on a thread of their own while the caller reads on, so
// that copying the bytes into the system's files runs beside reading,
// decoding and checking the archive. Each write's bytes stay alive until
// written through a holder the caller gives (a share of the frame they
// lie in), or are copied. Files are written, closed and finished in the
// order they were given.
//
// What waits is bounded twice, whatever the archive and however slow the
// disk: by the memory it keeps (a held frame counts whole, however few of
// its bytes wait; a small piece of a frame is copied rather than keeping
// the frame), and by the files it keeps open.
#pragma once

#include "archiver/frame_pipeline.h"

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
        std::string note_;    // what the finishing step could not do, the file being whole
        bool done_ = false;   // closed and finished, or given up
    };

    // What waits keeps at most `mostHeld` bytes of memory (Write() waits
    // for room) and `mostOpen` files open (WaitForFileRoom()). Every wait
    // ends early once `giveUp` says so (an interruption): a write is then
    // dropped, and the caller is to stop.
    WriteBehind(std::size_t mostHeld, std::size_t mostOpen, std::function<bool()> giveUp = {});
    // Drops what was not written yet (Abandon()).
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // Waits until fewer than `mostOpen` files given are still open, so
    // that one more may be opened.
    void WaitForFileRoom();
    // After opening a file failed for want of descriptors: waits until
    // one of the files given is closed; false when none is open.
    bool WaitForAClose();
    // Takes the stream; it is closed on this class's thread.
    std::shared_ptr<File> Open(std::FILE* stream);
    // Once a write of the file failed, its later writes are skipped.
    // `holder` keeps the bytes alive, and with them `heldBytes` of memory.
    void Write(const std::shared_ptr<File>& file, const std::uint8_t* data, std::size_t size,
               std::shared_ptr<const void> holder, std::size_t heldBytes = 0);
    // Closes the file after its writes. If all of them succeeded,
    // `finish` runs first, on this class's thread, with the stream still
    // open (permissions, times): what it throws is the file's failure,
    // what it returns the file's note (what it could not do to a file
    // whose bytes are whole).
    void Close(const std::shared_ptr<File>& file, std::function<std::string(std::FILE*)> finish);

    // Whether the file is closed and finished; once it is, why it failed
    // (the system's words), empty when it did not.
    bool Done(const File& file);
    std::string Failure(const File& file);
    std::string Note(const File& file);
    // Waits until everything given is done (or given up).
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
        Bytes copy; // the bytes, when they are not held
        bool close = false;
        std::function<std::string(std::FILE*)> finish; // with close
        std::size_t cost = 0;                          // memory counted for it until it is done
    };
    // A step's own bookkeeping, counted with the bytes it keeps: a million
    // steps of one byte are not free either.
    static constexpr std::size_t kStepCost = 256;
    // Steps that wake the writer's thread when it waits for work.
    static constexpr std::size_t kWakeSteps = 64;
    // Adds the step, waking the writer once there is enough to do.
    void Queue(Step step);
    void Serve();
    // Waits until `ready`; false when stopped or given up.
    bool WaitForRoom(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready);

    std::size_t mostHeld_;
    std::size_t mostOpen_;
    std::function<bool()> giveUp_;
    std::size_t held_ = 0;     // memory kept by steps_ and the step under way
    std::uint64_t closed_ = 0; // files closed so far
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
